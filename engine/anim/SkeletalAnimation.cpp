/*
 * Keeps a list of the enabled skeleton components and turns their poses into meshes in the render
 * phase. Awake prepares filter, renderer and mesh, enabling puts the component on the shared list,
 * Update advances playback, and the render hook then rebuilds the mesh of each listed component.
 * Until InstallHooks has run, only Awake and direct calls of UpdateMesh refresh a mesh.
 */
#include "engine/anim/SkeletalAnimation.h"

#include <algorithm>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/render/BuiltinShaders.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/Texture2D.h"

namespace Engine {

namespace {

// Kept for the whole process: components may still be destroyed while statics are torn down at exit.
std::vector<SkeletalAnimation*>& Enabled() {
    static auto& list = *new std::vector<SkeletalAnimation*>();
    return list;
}

}  // namespace

SkeletalAnimation::SkeletalAnimation() = default;

// Copies only the two bases. Mesh, renderer handle, applied atlas and geometry start empty,
// because a mesh has one owner; the copy gets its own in Awake.
SkeletalAnimation::SkeletalAnimation(const SkeletalAnimation& other) : Behaviour(other), SkeletonPlayer(other) {}

SkeletalAnimation::~SkeletalAnimation() {
    auto& list = Enabled();
    // After OnDisable this finds nothing and erases an empty range. A pointer left behind would be
    // called by the next render hook.
    list.erase(std::remove(list.begin(), list.end(), this), list.end());
}

void SkeletalAnimation::InstallHooks() {
    static bool installed = false;
    // A second registration would rebuild each mesh twice per frame.
    if (installed)
        return;
    installed = true;
    Runtime::AddHook(FramePhase::Render, [] {
        // Iterates over a copy, so components that join or leave the list meanwhile do not
        // invalidate the loop's iterators.
        const std::vector<SkeletalAnimation*> list = Enabled();
        for (SkeletalAnimation* animation : list)
            animation->UpdateMesh();
    });
    Runtime::AddHook(FramePhase::Reset, [] { Enabled().clear(); });
}

void SkeletalAnimation::Awake() {
    Rebuild();
    MeshFilter* filter = gameObject().GetComponent<MeshFilter>();
    if (!filter)
        filter = gameObject().AddComponent<MeshFilter>();
    MeshRenderer* renderer = gameObject().GetComponent<MeshRenderer>();
    if (!renderer)
        renderer = gameObject().AddComponent<MeshRenderer>();
    if (!renderer->sharedMaterial())
        renderer->SetSharedMaterial(DefaultMaterial(BuiltinShader::Character));
    renderer_ = Handle<MeshRenderer>(renderer);
    mesh_ = std::make_unique<Mesh>();
    mesh_->SetName(gameObject().name() + " skeleton");
    filter->SetMesh(mesh_.get());
    UpdateMesh();
}

void SkeletalAnimation::OnEnable() {
    Enabled().push_back(this);
}

void SkeletalAnimation::OnDisable() {
    auto& list = Enabled();
    list.erase(std::remove(list.begin(), list.end(), this), list.end());
}

void SkeletalAnimation::Update() {
    Advance(FrameDelta());
}

void SkeletalAnimation::UpdateMesh() {
    if (!mesh_)
        return;
    if (Skeleton* posed = skeleton())
        posed->UpdateWorldTransform();
    // The renderer's own material samples the skeleton's atlas (set again when the skeleton data changes).
    MeshRenderer* renderer = renderer_.Get();
    // The material is touched only when the atlas differs from the one set last. If renderer or
    // atlas is missing, appliedAtlas_ stays as it was and the next call tries again.
    if (Texture2D* atlas = atlasTexture(); renderer && atlas && atlas != appliedAtlas_) {
        renderer->material()->SetMainTexture(atlas);
        appliedAtlas_ = atlas;
    }
    BuildGeometry(geometry_, kSlotDepth);
    mesh_->Clear();
    mesh_->SetVertices(geometry_.positions);
    mesh_->SetUV(geometry_.uv);
    mesh_->SetColors(geometry_.colors);
    mesh_->SetTriangles(geometry_.triangles);
}

}  // namespace Engine
