/*
 * Keeps a box-shaped cut listed with Navigation while the component is enabled. Each enable,
 * disable, resize or recentre goes through Navigation::CutsChanged, which applies the whole list
 * to the active mesh again.
 */
#include "engine/nav/NavMeshCut.h"

#include <cmath>

#include "engine/core/Transform.h"
#include "engine/nav/Navigation.h"

namespace Engine {

NavMeshCut::~NavMeshCut() {
    // Navigation holds raw pointers, so a cut that dies while listed must take itself out.
    if (registered_) {
        Navigation::CutsChanged(*this, false);
    }
}

void NavMeshCut::SetSize(const Vector3& size) {
    size_ = size;
    if (registered_) {
        Navigation::CutsChanged(*this, true);
    }
}

void NavMeshCut::SetCenter(const Vector3& center) {
    center_ = center;
    if (registered_) {
        Navigation::CutsChanged(*this, true);
    }
}

NavBox NavMeshCut::worldBox() const {
    const Transform& t = transform();
    const Vector3 scale = t.lossyScale();
    // Half extents, made absolute for mirrored objects: size 2 at scale -3 gives 3.
    return {
        t.TransformPoint(center_),
        {std::abs(size_.x * scale.x) * 0.5f, std::abs(size_.y * scale.y) * 0.5f, std::abs(size_.z * scale.z) * 0.5f},
        t.rotation()};
}

void NavMeshCut::OnEnable() {
    registered_ = true;
    Navigation::CutsChanged(*this, true);
}

void NavMeshCut::OnDisable() {
    registered_ = false;
    Navigation::CutsChanged(*this, false);
}

}  // namespace Engine
