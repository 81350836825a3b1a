#pragma once

#include <cstdint>

#include "engine/core/Component.h"
#include "engine/math/Quaternion.h"
#include "engine/math/Vector3.h"

namespace Engine {

class PhysicsWorld;

// A collision volume of a scene object. It takes part in physics queries and trigger contacts while it is enabled
// and its object is active in the hierarchy; its pose follows the object's transform, its layer the object's layer.
class Collider : public Component {
public:
    ~Collider() override;

    bool enabled() const { return enabled_; }
    void SetEnabled(bool enabled);
    bool isTrigger() const { return isTrigger_; }
    void SetTrigger(bool isTrigger);

    // Whether the collider is in the physics world now (enabled on an active object, with a usable shape).
    bool inWorld() const;

protected:
    Collider() = default;
    // A copy keeps the authored settings, not the place in the physics world.
    Collider(const Collider& other) : Component(other), enabled_(other.enabled_), isTrigger_(other.isTrigger_) {}

    void OnObjectActivated() override;
    void OnObjectDeactivated() override;
    void OnOwnerDestroyed() override;

    // Sets the body's shape for the object's current world scale; `newBody` when the body was just created.
    virtual void ApplyShape(PhysicsWorld& world, int body, const Vector3& scale, bool newBody) = 0;
    // The point of the shape's centre in the object's local space.
    virtual Vector3 localCenter() const { return Vector3::zero(); }
    // An authored shape setting changed: the shape is rebuilt at the next sync.
    void MarkShapeChanged();

private:
    friend class Physics;

    // Into the world: the body kept from a withdrawal, or a new one.
    void Attach();
    // Out of the world while disabled or inactive; the body is kept, so a pooled object that comes back costs no
    // new body or shape.
    void Withdraw();
    // The body freed (the collider is destroyed).
    void Detach();
    // Brings the body in line with the transform, the object's layer and the shape settings.
    void Sync(PhysicsWorld& world);
    void SyncPose(PhysicsWorld& world, const Transform& t);

    bool enabled_ = true;
    bool isTrigger_ = false;
    int body_ = -1;
    int registryIndex_ = -1;
    bool shapeDirty_ = true;
    bool newBody_ = true;
    Vector3 syncedScale_;
    Vector3 syncedPosition_;
    Quaternion syncedRotation_;
    int syncedLayer_ = -1;
    static constexpr uint64_t kNotSynced = ~0ull;
    // The transform's version at the last sync; the pose and scale are read again only once it differs.
    uint64_t syncedVersion_ = kNotSynced;
};

}  // namespace Engine
