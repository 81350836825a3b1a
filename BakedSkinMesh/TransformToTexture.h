#pragma once

#include <memory>
#include <string>
#include <vector>

#include "BakedSkinMesh/ClipData.h"
#include "BakedSkinMesh/SampledMeshData.h"
#include "engine/core/Handle.h"
#include "framework/core/BaseMono.h"

namespace Engine {
class GameObject;
class Mesh;
class MeshFilter;
class ModelClip;
class SkinnedMesh;
}  // namespace Engine

// Bakes a turn of a character between the rotations of `from` and `to` as one clip, in world space, `duration`
// seconds long.
class TransformToTexture : public Kelvane::Core::BaseMono {
public:
    // Shows each sampled mesh while the bake runs.
    Engine::Handle<Engine::MeshFilter> mirror;
    std::string dataName;
    // Objects that hold skinned meshes among their children.
    Engine::Handle<Engine::GameObject> target;
    Engine::Handle<Engine::GameObject> targetTo;
    const Engine::ModelClip* clipFrom = nullptr;
    const Engine::ModelClip* clipTo = nullptr;
    int framesPerSecond = 60;
    float duration = 0;
    // Objects whose rotations are the two poses.
    Engine::Handle<Engine::GameObject> from;
    Engine::Handle<Engine::GameObject> to;

    // Puts the target's mesh at the origin, unrotated; gives `from`, `to` and `targetTo` the target's rotation and
    // position; poses the target, `from` and `to` at the end of `clipFrom` and `targetTo` at the start of `clipTo`.
    void Pose();
    // Samples the turn a frame at a time into `data` and appends its clip to `clipDatas`, its rows following the
    // last clip's (or from `prevOffset`). Both must stay in place until the sampling ends.
    Engine::CoroutineHandle Sample(SampledMeshData& data, std::vector<ClipData>& clipDatas, int prevOffset);
    // Why the last sampling failed, or empty; whoever runs the sampling reports it.
    const std::string& error() const { return error_; }

private:
    Engine::Coroutine SampleTransform(Engine::Handle<Engine::SkinnedMesh> skin, SampledMeshData& data,
                                      std::vector<ClipData>& clipDatas, int prevOffset);
    void Fail(const std::string& reason);

    std::unique_ptr<Engine::Mesh> shown_;
    std::string error_;
};
