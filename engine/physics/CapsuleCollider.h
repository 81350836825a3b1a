#pragma once

#include "engine/physics/Collider.h"

namespace Engine {

// A capsule around `center` (object space) along one of the object's axes (0 = x, 1 = y, 2 = z); `height` is its
// whole length including the caps.
class CapsuleCollider : public Collider {
public:
    CapsuleCollider() = default;
    CapsuleCollider(const CapsuleCollider&) = default;

    float radius() const { return radius_; }
    void SetRadius(float radius);
    float height() const { return height_; }
    void SetHeight(float height);
    int direction() const { return direction_; }
    void SetDirection(int direction);
    Vector3 center() const { return center_; }
    void SetCenter(const Vector3& center);

protected:
    void ApplyShape(PhysicsWorld& world, int body, const Vector3& scale, bool newBody) override;
    Vector3 localCenter() const override { return center_; }

private:
    float radius_ = 0.5f;
    float height_ = 2.0f;
    int direction_ = 1;
    Vector3 center_;
};

}  // namespace Engine
