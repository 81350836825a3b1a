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

std::vector<SkeletalAnimation*>& Enabled() {
    static std::vector<SkeletalAnimation*> list;
    return list;
}

}  // namespace

SkeletalAnimation::SkeletalAnimation() = default;

SkeletalAnimation::SkeletalAnimation(const SkeletalAnimation& other) : Behaviour(other), SkeletonPlayer(other) {}

SkeletalAnimation::~SkeletalAnimation() {
    auto& list = Enabled();
    list.erase(std::remove(list.begin(), list.end(), this), list.end());
}

void SkeletalAnimation::InstallHooks() {
    static bool installed = false;
    if (installed)
        return;
    installed = true;
    Runtime::AddHook(FramePhase::Render, [] {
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
    renderer_ = gameObject().GetComponent<MeshRenderer>();
    if (!renderer_)
        renderer_ = gameObject().AddComponent<MeshRenderer>();
    if (!renderer_->sharedMaterial())
        renderer_->SetSharedMaterial(DefaultMaterial(BuiltinShader::Character));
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
    if (Texture2D* atlas = atlasTexture(); atlas && atlas != appliedAtlas_) {
        renderer_->material()->SetMainTexture(atlas);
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
