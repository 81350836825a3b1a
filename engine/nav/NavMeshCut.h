#pragma once

#include "engine/core/Behaviour.h"
#include "engine/math/Vector3.h"
#include "engine/nav/NavBox.h"

namespace Engine {

// Blocks the cut area of the navigation mesh inside its box while it is enabled (a shut door). The mesh must have
// been baked with the same box as a cut. The box is placed by the transform when the cut is switched on or resized.
class NavMeshCut : public Behaviour {
public:
    NavMeshCut() = default;
    NavMeshCut(const NavMeshCut& other) : Behaviour(other), size_(other.size_), center_(other.center_) {}
    ~NavMeshCut() override;

    Vector3 size() const { return size_; }
    void SetSize(const Vector3& size);
    Vector3 center() const { return center_; }
    void SetCenter(const Vector3& center);

    // The box in world space.
    NavBox worldBox() const;

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    Vector3 size_ = Vector3::one();
    Vector3 center_;
    bool registered_ = false;
};

}  // namespace Engine
