#pragma once

#include <memory>
#include <string>
#include <vector>

#include "BakedSkinMesh/AnimData.h"
#include "engine/core/Handle.h"
#include "framework/core/BaseMono.h"

namespace Engine {
class MeshFilter;
class SkinnedMesh;
class Texture2D;
}  // namespace Engine

// The one line a failed bake logs: `entry "<entry>", clip "<clip>": <reason>`, leaving out what is empty.
std::string BakeFailure(const std::string& entry, const std::string& clip, const std::string& reason);

// Bakes skinned-mesh clips into one texture of vertex positions: row r holds sampled frame r of the bake (entries
// in order, clips in order within an entry, then the entry's turn), column i vertex i, each coordinate normalised by
// its entry's magnitude into a colour channel. Each entry gets a static mesh whose second texture coordinates name
// its columns, and a BakedAnimationData with its clips' rows.
class AnimationToTexture : public Kelvane::Core::BaseMono {
public:
    // Shows each sampled mesh while the bake runs.
    Engine::Handle<Engine::MeshFilter> mirror;
    std::string appendName;
    int framesPerSecond = 60;
    std::vector<AnimData> animDatas;
    // The largest texture side the bake may make (the devices' limit).
    int maxTextureSize = 8192;

    // Starts the bake, one engine frame per sampled frame. The entries must stay in place until it ends. Input that
    // cannot be baked (an entry without a skinned mesh or frames, a clip shorter than one frame, coordinates all 0
    // or not finite, a frame of another vertex count, a texture beyond `maxTextureSize`) ends it with one error
    // naming the entry and the clip, and nothing made.
    Engine::CoroutineHandle Do();

    bool IsDone() const { return done_; }
    // Why the bake failed, or empty.
    const std::string& error() const { return error_; }
    Engine::Texture2D* texture() const { return texture_.get(); }

private:
    Engine::Coroutine Bake();
    bool Normalise(AnimData& entry);
    void Fail(const std::string& entry, const std::string& clip, const std::string& reason);
    void CreateTexture(int width, int height);
    void CreateResults(AnimData& entry, const Engine::SkinnedMesh& skin);

    std::unique_ptr<Engine::Texture2D> texture_;
    std::unique_ptr<Engine::Mesh> shown_;
    std::string error_;
    bool done_ = false;
};
