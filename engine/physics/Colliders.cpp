/*
 * Turns the sizes and triangles held by the collider components into shapes of the physics world.
 * A setter stores its value and calls MarkShapeChanged, without touching the world itself;
 * ApplyShape then multiplies the stored values by the given scale and passes them to PhysicsWorld
 * for one body.
 */
#include <algorithm>
#include <cmath>

#include "engine/physics/BoxCollider.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/MeshCollider.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/SphereCollider.h"

namespace Engine {

void SphereCollider::SetRadius(float radius) {
    radius_ = radius;
    MarkShapeChanged();
}

void SphereCollider::SetCenter(const Vector3& center) {
    center_ = center;
    MarkShapeChanged();
}

void SphereCollider::ApplyShape(PhysicsWorld& world, int body, const Vector3& scale, bool) {
    world.SetSphere(body, std::abs(radius_) * std::max({scale.x, scale.y, scale.z}));
}

void BoxCollider::SetSize(const Vector3& size) {
    size_ = size;
    MarkShapeChanged();
}

void BoxCollider::SetCenter(const Vector3& center) {
    center_ = center;
    MarkShapeChanged();
}

void BoxCollider::ApplyShape(PhysicsWorld& world, int body, const Vector3& scale, bool) {
    // SetBox takes half extents, hence the 0.5: a size of 2 at scale 3 gives 3.
    world.SetBox(body, {std::abs(size_.x) * scale.x * 0.5f, std::abs(size_.y) * scale.y * 0.5f,
                        std::abs(size_.z) * scale.z * 0.5f});
}

void CapsuleCollider::SetRadius(float radius) {
    radius_ = radius;
    MarkShapeChanged();
}

void CapsuleCollider::SetHeight(float height) {
    height_ = height;
    MarkShapeChanged();
}

void CapsuleCollider::SetDirection(int direction) {
    // An axis of 5 becomes 2 and -1 becomes 0, so ApplyShape deals with x, y or z alone.
    direction_ = std::clamp(direction, 0, 2);
    MarkShapeChanged();
}

void CapsuleCollider::SetCenter(const Vector3& center) {
    center_ = center;
    MarkShapeChanged();
}

void CapsuleCollider::ApplyShape(PhysicsWorld& world, int body, const Vector3& scale, bool) {
    const float along = direction_ == 0 ? scale.x : direction_ == 2 ? scale.z : scale.y;
    // The radius follows the larger of the two scales across the axis: direction 0 with scale (2,
    // 3, 1) doubles the height and triples the radius.
    const float across = direction_ == 0   ? std::max(scale.y, scale.z)
                         : direction_ == 2 ? std::max(scale.x, scale.y)
                                           : std::max(scale.x, scale.z);
    world.SetCapsule(body, std::abs(radius_) * across, std::abs(height_) * along, direction_);
}

void MeshCollider::SetVertices(std::vector<Vector3> vertices) {
    vertices_ = std::move(vertices);
    meshDirty_ = true;
    MarkShapeChanged();
}

void MeshCollider::SetTriangles(std::vector<int> triangles) {
    triangles_ = std::move(triangles);
    meshDirty_ = true;
    MarkShapeChanged();
}

void MeshCollider::SetMesh(std::vector<Vector3> vertices, std::vector<int> triangles) {
    vertices_ = std::move(vertices);
    triangles_ = std::move(triangles);
    meshDirty_ = true;
    MarkShapeChanged();
}

void MeshCollider::ApplyShape(PhysicsWorld& world, int body, const Vector3& scale, bool newBody) {
    // The scale goes first, so that SetMesh builds its scaled shape with the current one.
    world.SetMeshScale(body, scale);
    if (meshDirty_) {
        meshRefused_ = false;
    }
    // A new body has no shape yet and needs the triangles even when they have not changed.
    if ((meshDirty_ || newBody) && !meshRefused_) {
        meshRefused_ = !world.SetMesh(body, vertices_, triangles_);
    }
    meshDirty_ = false;
}

}  // namespace Engine
