#pragma once

#include <vector>

#include "engine/physics/Collider.h"

namespace Engine {

// Static triangles in object space (indices in threes), scaled and turned with the object. A mesh without
// triangles is logged and stays out of the physics world.
class MeshCollider : public Collider {
public:
    MeshCollider() = default;
    MeshCollider(const MeshCollider&) = default;

    const std::vector<Vector3>& vertices() const { return vertices_; }
    void SetVertices(std::vector<Vector3> vertices);
    const std::vector<int>& triangles() const { return triangles_; }
    void SetTriangles(std::vector<int> triangles);
    void SetMesh(std::vector<Vector3> vertices, std::vector<int> triangles);

protected:
    void ApplyShape(PhysicsWorld& world, int body, const Vector3& scale, bool newBody) override;

private:
    std::vector<Vector3> vertices_;
    std::vector<int> triangles_;
    bool meshDirty_ = true;
    // The current triangles were refused (and logged) once; they are not offered again until they change.
    bool meshRefused_ = false;
};

}  // namespace Engine
