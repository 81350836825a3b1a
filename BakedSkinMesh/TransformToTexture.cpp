/*
 * Turns a character between two rotations and records its world-space vertices at each step.
 * `Sample` checks what it needs and starts `SampleTransform`, which takes one pose per engine
 * frame and adds it to the caller's data. `Pose` is a separate step that `Sample` does not run, so
 * call it beforehand if the objects need lining up. Failures end up in `error_`, which the next
 * `Sample` clears, and a failed run adds no clip.
 */
#include "BakedSkinMesh/TransformToTexture.h"

#include "BakedSkinMesh/PoseSampling.h"
#include "engine/anim/ModelClip.h"
#include "engine/anim/SkinnedMesh.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/render/Mesh.h"
#include "framework/debug/Quodrik.h"

using Kelvane::DebugUtils::Quodrik;

void TransformToTexture::Pose() {
    Engine::GameObject* root = target.Get();
    const Engine::SkinnedMesh* skin = root ? root->GetComponentInChildren<Engine::SkinnedMesh>() : nullptr;
    if (!skin)
        return;
    Engine::Transform& turned = root->transform();
    // Rotation goes first: turning the root also moves the skinned mesh below it, so the position
    // to subtract is right only afterwards.
    turned.SetRotation(Engine::Quaternion::Inverse(skin->transform().rotation()) * turned.rotation());
    turned.SetPosition(turned.position() - skin->transform().position());
    for (Engine::GameObject* follower : {from.Get(), to.Get(), targetTo.Get()}) {
        if (follower)
            follower->transform().SetPositionAndRotation(turned.position(), turned.rotation());
    }
    if (clipFrom) {
        for (Engine::GameObject* posed : {root, from.Get(), to.Get()}) {
            if (posed)
                clipFrom->Pose(posed->transform(), clipFrom->length);
        }
    }
    if (clipTo && targetTo)
        clipTo->Pose(targetTo->transform(), 0);
}

Engine::CoroutineHandle TransformToTexture::Sample(SampledMeshData& data, std::vector<ClipData>& clipDatas,
                                                   int prevOffset) {
    error_.clear();
    Engine::GameObject* root = target.Get();
    Engine::SkinnedMesh* skin = root ? root->GetComponentInChildren<Engine::SkinnedMesh>() : nullptr;
    if (!skin || !from || !to || !isActiveAndEnabled()) {
        Fail(!skin                   ? "no skinned mesh under the turn's target"
             : !isActiveAndEnabled() ? "the turn is not active"
                                     : "the turn has no from or to");
        return {};
    }
    return StartCoroutine(SampleTransform(skin, data, clipDatas, prevOffset));
}

Engine::Coroutine TransformToTexture::SampleTransform(Engine::Handle<Engine::SkinnedMesh> skin, SampledMeshData& data,
                                                      std::vector<ClipData>& clipDatas, int prevOffset) {
    // The product is cut to a whole number: 0.5 s at 60 frames a second gives 30 steps, sampled at
    // 0 to 30, so 31 rows with both end rotations included.
    const int frames = static_cast<int>(duration * static_cast<float>(framesPerSecond));
    if (frames <= 0) {
        Fail("the turn is shorter than one frame at " + std::to_string(framesPerSecond) + " frames a second");
        co_return;
    }
    for (int i = 0; i <= frames; ++i) {
        Quodrik::LogFormat("Bake frame {0}/{1}", i, frames);
        // The coroutine sleeps between samples and any of these objects may be destroyed
        // meanwhile, so the handles are tested again each time.
        if (!target || !from || !to || !skin) {
            Fail("the turn's objects are gone");
            co_return;
        }
        const float t = static_cast<float>(i) / static_cast<float>(frames);
        target->transform().SetRotation(
            Engine::Quaternion::Slerp(from->transform().rotation(), to->transform().rotation(), t));
        Frame frame{SampleCurrentPose(*skin, mirror, shown_)};
        // The baked vertices are in the mesh's own space, where the turn does not show; the world
        // transform brings it in.
        for (Engine::Vector3& vertex : frame.vertices)
            vertex = skin->transform().TransformPoint(vertex);
        // Counted before the move below, which gives the vertices away; the failure message still
        // needs the number.
        const size_t count = frame.vertices.size();
        if (!data.AddFrame(std::move(frame))) {
            Fail("Vertices length inconsistent " + std::to_string(data.VertexCount()) + " vs " + std::to_string(count));
            co_return;
        }
        co_await Engine::NextFrame();
    }
    // After a clip whose last row is 30 this one starts at 31; with 30 steps it then ends at 61,
    // both rows included.
    const int start = clipDatas.empty() ? prevOffset : clipDatas.back().frameEnd() + 1;
    clipDatas.emplace_back(dataName, duration, start, start + frames, 1.0f, false, false);
}

void TransformToTexture::Fail(const std::string& reason) {
    error_ = reason;
}
