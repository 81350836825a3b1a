#pragma once

#include "engine/physics/Collider.h"

namespace Engine {

// A box of `size` around `center` (object space), turned and scaled with the object.
class BoxCollider : public Collider {
public:
    BoxCollider() = default;
    BoxCollider(const BoxCollider&) = default;

    Vector3 size() const { return size_; }
    void SetSize(const Vector3& size);
    Vector3 center() const { return center_; }
    void SetCenter(const Vector3& center);

protected:
    void ApplyShape(PhysicsWorld& world, int body, const Vector3& scale, bool newBody) override;
    Vector3 localCenter() const override { return center_; }

private:
    Vector3 size_ = Vector3::one();
    Vector3 center_;
};

}  // namespace Engine
