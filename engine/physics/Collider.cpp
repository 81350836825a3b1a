/*
 * Gives each collider one physics body and brings it in line with the scene lazily. Attach creates
 * the body, or wakes the one Withdraw put aside, and marks it stale; Sync later sets shape, pose
 * and layer where the cached values differ. A body without a registry index is one put aside, and
 * Detach frees it for good.
 */
#include "engine/physics/Collider.h"

#include <cmath>
#include <limits>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/physics/Physics.h"
#include "engine/physics/PhysicsWorld.h"

namespace Engine {

namespace {

bool Same(const Vector3& a, const Vector3& b) {
    return a.x == b.x && a.y == b.y && a.z == b.z;
}
bool Same(const Quaternion& a, const Quaternion& b) {
    return a.x == b.x && a.y == b.y && a.z == b.z && a.w == b.w;
}

// NaN equals nothing, not even itself, so a cached position holding it forces the next SyncPose to
// set the pose.
constexpr float kUnset = std::numeric_limits<float>::quiet_NaN();

}  // namespace

Collider::~Collider() {
    Detach();
}

void Collider::SetEnabled(bool enabled) {
    if (enabled_ == enabled) {
        return;
    }
    enabled_ = enabled;
    // On an inactive object only the flag changes; OnObjectActivated attaches the collider later.
    if (enabled && IsAlive() && gameObject().activeInHierarchy()) {
        Attach();
    } else if (!enabled) {
        Withdraw();
    }
}

void Collider::SetTrigger(bool isTrigger) {
    isTrigger_ = isTrigger;
    // Without a body the flag waits for Attach, which passes it on.
    if (body_ >= 0) {
        Physics::world().SetTrigger(body_, isTrigger);
    }
}

bool Collider::inWorld() const {
    // A withdrawn collider still has a body, and a new body has no shape before its first sync, so
    // all three are checked.
    return body_ >= 0 && registryIndex_ >= 0 && Physics::world().HasShape(body_);
}

void Collider::OnObjectActivated() {
    if (enabled_ && !destroying()) {
        Attach();
    }
}

void Collider::OnObjectDeactivated() {
    Withdraw();
}

void Collider::OnOwnerDestroyed() {
    Detach();
}

void Collider::MarkShapeChanged() {
    shapeDirty_ = true;
    if (body_ >= 0) {
        Physics::MarkDirty();
    }
}

void Collider::Attach() {
    if (registryIndex_ >= 0) {
        return;
    }
    PhysicsWorld& world = Physics::world();
    if (body_ >= 0) {
        // Back from a withdrawal: the body kept its shape; its pose and layer are set again at the next sync.
        world.SetEnabled(body_, true);
        world.MarkJoined(body_);
        syncedPosition_ = Vector3(kUnset, kUnset, kUnset);
        syncedLayer_ = -1;
        syncedVersion_ = kNotSynced;
        Physics::Register(*this);
        return;
    }
    body_ = world.CreateBody();
    world.SetUserData(body_, this);
    world.SetTrigger(body_, isTrigger_);
    shapeDirty_ = true;
    newBody_ = true;
    syncedPosition_ = Vector3(kUnset, kUnset, kUnset);
    syncedLayer_ = -1;
    syncedVersion_ = kNotSynced;
    // The shape and pose are set at the next sync, so settings made right after adding the component count.
    Physics::Register(*this);
}

void Collider::Withdraw() {
    if (registryIndex_ < 0) {
        return;
    }
    Physics::Unregister(*this);
    Physics::world().SetEnabled(body_, false);
}

void Collider::Detach() {
    if (body_ < 0) {
        return;
    }
    // Also reached after Withdraw, so the collider may already be unlisted here.
    Physics::Unregister(*this);
    Physics::world().DestroyBody(body_);
    body_ = -1;
}

void Collider::Sync(PhysicsWorld& world) {
    const Transform& t = transform();
    // A changed shape setting, such as the centre, leaves the transform's version alone, so both
    // are checked.
    if (shapeDirty_ || t.version() != syncedVersion_) {
        SyncPose(world, t);
    }
    const int layer = gameObject().layer();
    if (layer != syncedLayer_) {
        world.SetLayer(body_, layer);
        syncedLayer_ = layer;
    }
}

void Collider::SyncPose(PhysicsWorld& world, const Transform& t) {
    const Vector3 scale = t.lossyScale();
    const Vector3 absScale(std::abs(scale.x), std::abs(scale.y), std::abs(scale.z));
    // Moving or turning alone keeps the shape. Scale -2 and 2 count as the same, so mirroring does
    // not rebuild it either.
    if (shapeDirty_ || !Same(absScale, syncedScale_)) {
        ApplyShape(world, body_, absScale, newBody_);
        syncedScale_ = absScale;
        shapeDirty_ = false;
        newBody_ = false;
    }
    // Reading the world pose leaves the transform clean, so its next move gives it a new version.
    const Vector3 position = t.TransformPoint(localCenter());
    const Quaternion rotation = t.rotation();
    if (!Same(position, syncedPosition_) || !Same(rotation, syncedRotation_)) {
        world.SetPose(body_, position, rotation);
        syncedPosition_ = position;
        syncedRotation_ = rotation;
    }
    syncedVersion_ = t.version();
}

}  // namespace Engine
