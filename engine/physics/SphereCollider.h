#pragma once

#include "engine/physics/Collider.h"

namespace Engine {

// A sphere around `center` (object space); the radius grows with the largest axis of the object's scale.
class SphereCollider : public Collider {
public:
    SphereCollider() = default;
    SphereCollider(const SphereCollider&) = default;

    float radius() const { return radius_; }
    void SetRadius(float radius);
    Vector3 center() const { return center_; }
    void SetCenter(const Vector3& center);

protected:
    void ApplyShape(PhysicsWorld& world, int body, const Vector3& scale, bool newBody) override;
    Vector3 localCenter() const override { return center_; }

private:
    float radius_ = 0.5f;
    Vector3 center_;
};

}  // namespace Engine
