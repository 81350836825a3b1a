/*
 * Plays a skeleton and hands its geometry to the interface as tinted vertices and indices. Update
 * advances playback, LateUpdate recomputes the world transforms, and PopulateMesh builds a fresh
 * mesh from the pose on each call.
 */
#include "engine/anim/SkeletalGraphic.h"

#include "engine/render/Texture2D.h"

namespace Engine {

void SkeletalGraphic::Awake() {
    Rebuild();
}

void SkeletalGraphic::Update() {
    Advance(FrameDelta());
}

void SkeletalGraphic::LateUpdate() {
    // Scale or bone changes made after the update (facing, manual poses) show in this frame's drawing.
    if (Skeleton* posed = skeleton())
        posed->UpdateWorldTransform();
}

void SkeletalGraphic::PopulateMesh(UiMesh& mesh) const {
    mesh.Clear();
    SkeletonGeometry geometry;
    BuildGeometry(geometry, 0.0f);
    const Color tint = drawColor();
    for (size_t i = 0; i < geometry.positions.size(); ++i) {
        const Vector3& p = geometry.positions[i];
        // At 100 pixels per unit, the point (0.5, 2) becomes (50, 200). Depth is dropped, so the
        // order of the triangles alone layers the slots.
        mesh.vertices.push_back(
            {Vector3(p.x * pixelsPerUnit, p.y * pixelsPerUnit, 0.0f), geometry.uv[i], geometry.colors[i] * tint});
    }
    for (int index : geometry.triangles)
        mesh.indices.push_back(static_cast<uint32_t>(index));
}

const Texture* SkeletalGraphic::mainTexture() const {
    return atlasTexture();
}

}  // namespace Engine
