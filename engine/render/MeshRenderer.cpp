/*
 * Looks up the mesh through the object's mesh filter on each call, gives the world-space box
 * around it and passes one sub-mesh per material slot to the frame builder.
 */
#include "engine/render/MeshRenderer.h"

#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/render/FrameBuilder.h"
#include "engine/render/Material.h"
#include "engine/render/MeshFilter.h"

namespace Engine {

Bounds TransformBounds(const Bounds& local, const Matrix4x4& m) {
    const Vector3 center = m.MultiplyPoint3x4(local.center);
    const Vector3& e = local.extents;
    // Absolute values add up each local axis's reach whichever way it points: extents (1, 2, 0)
    // turned 90 degrees about Z become (2, 1, 0).
    const Vector3 extents(std::abs(m(0, 0)) * e.x + std::abs(m(0, 1)) * e.y + std::abs(m(0, 2)) * e.z,
                          std::abs(m(1, 0)) * e.x + std::abs(m(1, 1)) * e.y + std::abs(m(1, 2)) * e.z,
                          std::abs(m(2, 0)) * e.x + std::abs(m(2, 1)) * e.y + std::abs(m(2, 2)) * e.z);
    return Bounds(center, extents * 2.0f);
}

const Mesh* MeshRenderer::mesh() const {
    const MeshFilter* filter = gameObject().GetComponent<MeshFilter>();
    return filter ? filter->mesh() : nullptr;
}

Bounds MeshRenderer::bounds() const {
    const Mesh* drawn = mesh();
    // Without a mesh the box has no size and sits at the object's position.
    if (!drawn)
        return Bounds(transform().position(), Vector3::zero());
    return TransformBounds(drawn->bounds(), transform().localToWorldMatrix());
}

void MeshRenderer::Draw(FrameBuilder& builder, int slot) const {
    const Mesh* drawn = mesh();
    const Material* material = sharedMaterials()[static_cast<size_t>(slot)];
    if (!drawn || !material || drawn->vertexCount() == 0)
        return;
    const int subMesh = slot < drawn->subMeshCount() ? slot : drawn->subMeshCount() - 1;
    builder.AddMesh(*this, *drawn, subMesh, *material, transform().localToWorldMatrix());
}

}  // namespace Engine
