/*
 * Each call bakes into a fresh mesh, so earlier samples are not overwritten.
 */
#include "BakedSkinMesh/PoseSampling.h"

#include "engine/anim/SkinnedMesh.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshFilter.h"

std::vector<Engine::Vector3> SampleCurrentPose(const Engine::SkinnedMesh& skin,
                                               const Engine::Handle<Engine::MeshFilter>& mirror,
                                               std::unique_ptr<Engine::Mesh>& shown) {
    auto baked = std::make_unique<Engine::Mesh>();
    baked->SetName("Sampled pose");
    skin.BakePose(*baked);
    // The mirror switches to the new mesh before `shown` lets go of the old one, so it is not left
    // pointing at a destroyed mesh.
    if (Engine::MeshFilter* filter = mirror.Get())
        filter->SetMesh(baked.get());
    shown = std::move(baked);
    return shown->vertices();
}
