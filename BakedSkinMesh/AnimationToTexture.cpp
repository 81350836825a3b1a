/*
 * Samples each character's clips frame by frame, packs the posed vertex positions into one shared
 * texture, and then builds a static mesh and playback data per character. Do starts the Bake
 * coroutine, which first samples and measures all the entries, because the texture can be sized
 * only once the widest mesh and the total row count are known. Clip row numbers are given out
 * during sampling and count through the whole bake, so CreateTexture has to write the entries in
 * that same order. CreateResults comes last since it needs the finished texture. Failures go
 * through Fail, which leaves done_ false.
 */
#include "BakedSkinMesh/AnimationToTexture.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "BakedSkinMesh/PoseSampling.h"
#include "BakedSkinMesh/TransformToTexture.h"
#include "engine/anim/ModelClip.h"
#include "engine/anim/SkinnedMesh.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/math/Mathf.h"
#include "engine/render/Mesh.h"
#include "engine/render/Texture2D.h"
#include "framework/debug/Quodrik.h"

using Kelvane::DebugUtils::Quodrik;

namespace {

std::string PerSecond(int framesPerSecond) {
    return "shorter than one frame at " + std::to_string(framesPerSecond) + " frames a second";
}

}  // namespace

std::string BakeFailure(const std::string& entry, const std::string& clip, const std::string& reason) {
    std::string line;
    if (!entry.empty())
        line += "entry \"" + entry + "\"";
    // The comma is added only behind an entry name: entry "hero" and clip "run" give `entry
    // "hero", clip "run": reason`, the clip alone gives `clip "run": reason`.
    if (!clip.empty())
        line += (line.empty() ? "clip \"" : ", clip \"") + clip + "\"";
    return line.empty() ? reason : line + ": " + reason;
}

// State from an earlier run is cleared before the active check, so a refused start also reads as
// not done, with its own error and no texture. The caller then gets an empty handle.
Engine::CoroutineHandle AnimationToTexture::Do() {
    error_.clear();
    done_ = false;
    texture_.reset();
    if (!isActiveAndEnabled()) {
        Fail("", "", "the baker is not active");
        return {};
    }
    return StartCoroutine(Bake());
}

Engine::Coroutine AnimationToTexture::Bake() {
    if (animDatas.empty()) {
        Fail("", "", "nothing to bake");
        co_return;
    }
    std::vector<Engine::Handle<Engine::SkinnedMesh>> skins;
    int rows = 0;
    int largestVertexCount = -1;
    for (AnimData& entry : animDatas) {
        Engine::GameObject* target = entry.target.Get();
        Engine::Handle<Engine::SkinnedMesh> skin(target ? target->GetComponentInChildren<Engine::SkinnedMesh>()
                                                        : nullptr);
        if (!skin) {
            Fail(entry.dataName, "", "no skinned mesh under the target");
            co_return;
        }
        // Each entry adds exactly one skin or ends the bake, so skins[i] belongs to animDatas[i]
        // when the results are made.
        skins.push_back(skin);
        // Results of an earlier bake are dropped first; otherwise a second run would append its
        // frames and clips to the old ones.
        entry.clipDatas.clear();
        entry.data = {};
        entry.mesh.reset();
        entry.bakedData.reset();
        // First texture row of this entry. If the entries before it filled 93 rows (0 to 92), its
        // first clip starts at row 93.
        const int offset = rows;
        const Engine::Quaternion rotation = Engine::Quaternion::Euler(entry.rotOffset);
        for (const AnimationClipData& clipData : entry.clips) {
            const Engine::ModelClip* clip = clipData.clip;
            // The cast drops the fraction: 0.5 s at 60 gives 30, while 0.01 s gives 0.6 and so 0.
            // A count of 0 has to be refused here because the pose time below divides by it.
            const int frames = clip ? static_cast<int>(clip->length * static_cast<float>(framesPerSecond)) : 0;
            if (frames <= 0) {
                Fail(entry.dataName, clip ? clip->name : "", clip ? PerSecond(framesPerSecond) : "no clip");
                co_return;
            }
            // Both ends are sampled, so 30 frames make 31 rows. The time step is the clip length
            // divided by the frame count, which puts the last row at the clip's end even when the
            // length is no whole number of frames.
            for (int i = 0; i <= frames; ++i) {
                Quodrik::LogFormat("Bake clip {0} - frame {1}/{2}", clip->name, i, frames);
                // Checked on every pass because the coroutine gives control back to the engine
                // after each sample, and the object may be destroyed meanwhile.
                if (!entry.target || !skin) {
                    Fail(entry.dataName, clip->name, "the target is gone");
                    co_return;
                }
                clip->Pose(entry.target->transform(),
                           clip->length / static_cast<float>(frames) * static_cast<float>(i));
                Frame frame{SampleCurrentPose(*skin, mirror, shown_)};
                for (Engine::Vector3& vertex : frame.vertices)
                    vertex = rotation * vertex * entry.scale + entry.posOffset;
                // Taken before the move below, since the frame's vertex list may be empty by the
                // time the error text needs its size.
                const size_t count = frame.vertices.size();
                if (!entry.data.AddFrame(std::move(frame))) {
                    Fail(entry.dataName, clip->name,
                         "Vertices length inconsistent " + std::to_string(entry.data.VertexCount()) + " vs " +
                             std::to_string(count));
                    co_return;
                }
                co_await Engine::NextFrame();
            }
            // Rows are inclusive at both ends, so the next clip starts one past the last: a first
            // clip on rows 0 to 30 is followed by one starting at 31.
            const int start = entry.clipDatas.empty() ? offset : entry.clipDatas.back().frameEnd() + 1;
            entry.clipDatas.emplace_back(clip->name, clip->length, start, start + frames, clipData.speed, clip->loop,
                                         clipData.isDefault);
        }
        if (TransformToTexture* turn = entry.turn.Get()) {
            // The turn comes after the clips because it gets the frames and row ranges gathered so
            // far. Its error can be read only after the wait, when the sampling has run.
            auto sampling = turn->Sample(entry.data, entry.clipDatas, offset);
            co_await sampling;
            if (!turn->error().empty()) {
                Fail(entry.dataName, turn->dataName, turn->error());
                co_return;
            }
        }
        // Normalise logs its own reason, so nothing more is reported here.
        if (!Normalise(entry))
            co_return;
        rows += static_cast<int>(entry.data.frames.size());
        // The width must fit the entry with the most vertices, as all entries share the texture.
        // 700 vertices and 93 rows lead to 1024x128.
        largestVertexCount = std::max(largestVertexCount, entry.data.VertexCount());
        co_await Engine::NextFrame();
    }

    const int width = Engine::Mathf::NextPowerOfTwo(largestVertexCount);
    const int height = Engine::Mathf::NextPowerOfTwo(rows);
    if (width > maxTextureSize || height > maxTextureSize) {
        Fail("", "",
             "the texture would be " + std::to_string(width) + "x" + std::to_string(height) +
                 ", beyond the largest size " + std::to_string(maxTextureSize));
        co_return;
    }
    // From here on there is no wait, so the results are built within one engine frame. The texture
    // must exist first: CreateResults divides by its width and hands out its pointer.
    CreateTexture(width, height);
    for (size_t i = 0; i < animDatas.size(); ++i) {
        if (!skins[i]) {
            Fail(animDatas[i].dataName, "", "the target is gone");
            texture_.reset();
            co_return;
        }
        CreateResults(animDatas[i], *skins[i]);
    }
    done_ = true;
}

// Finds the largest absolute coordinate m of the entry and stores 2 * m as its magnitude, without
// changing the frames. Dividing by it and adding 0.5 maps -m to 0, 0 to 0.5 and m to 1. For
// coordinates from -1.5 to 1 the magnitude is 3, and 1 is stored as about 0.833. One magnitude
// serves all three axes.
bool AnimationToTexture::Normalise(AnimData& entry) {
    if (entry.data.frames.empty()) {
        Fail(entry.dataName, "", "no clips to bake");
        return false;
    }
    if (entry.data.VertexCount() == 0) {
        Fail(entry.dataName, "", "the skinned mesh has no vertices");
        return false;
    }
    float lo = std::numeric_limits<float>::infinity();
    float hi = -lo;
    for (size_t row = 0; row < entry.data.frames.size(); ++row) {
        for (const Engine::Vector3& vertex : entry.data.frames[row].vertices) {
            for (const float c : {vertex.x, vertex.y, vertex.z}) {
                // Tested before the minimum and maximum, because std::min and std::max called this
                // way would pass over a NaN silently, and an infinity would make the magnitude
                // infinite.
                if (!std::isfinite(c)) {
                    // Name the clip the row belongs to.
                    const int bakeRow = entry.clipDatas.front().frameStart() + static_cast<int>(row);
                    std::string clip;
                    for (const ClipData& data : entry.clipDatas) {
                        if (bakeRow >= data.frameStart() && bakeRow <= data.frameEnd())
                            clip = data.name();
                    }
                    Fail(entry.dataName, clip, "a sampled coordinate is not finite");
                    return false;
                }
                lo = std::min(lo, c);
                hi = std::max(hi, c);
            }
        }
    }
    Quodrik::LogFormat("Min {0}, Max {1}", lo, hi);
    const float m = std::max(std::fabs(lo), std::fabs(hi));
    // A magnitude of 0 would make the texture step divide 0 by 0.
    if (m == 0) {
        Fail(entry.dataName, "", "every sampled coordinate is 0");
        return false;
    }
    entry.magnitude = 2 * m;
    return true;
}

// Expects the sizes worked out in Bake: every frame's vertices fit in one row of `width` pixels
// and all frames fit in `height` rows. Each frame starts at a multiple of the width, so a mesh
// with fewer vertices leaves the rest of its row unwritten.
void AnimationToTexture::CreateTexture(int width, int height) {
    std::vector<Engine::Color32> pixels(static_cast<size_t>(width) * static_cast<size_t>(height));
    size_t row = 0;
    for (const AnimData& entry : animDatas) {
        for (const Frame& frame : entry.data.frames) {
            Engine::Color32* out = &pixels[row * static_cast<size_t>(width)];
            for (const Engine::Vector3& v : frame.vertices) {
                *out++ = Engine::Color32(Engine::Color(v.x / entry.magnitude + 0.5f, v.y / entry.magnitude + 0.5f,
                                                       v.z / entry.magnitude + 0.5f, 1.0f));
            }
            ++row;
        }
    }
    texture_ = std::make_unique<Engine::Texture2D>(width, height);
    texture_->SetName("baked_anim_texture" + appendName);
    // Neighbouring pixels are different vertices or different frames, so a smoothing filter would
    // mix unrelated positions.
    texture_->SetFilterMode(Engine::FilterMode::Point);
    texture_->SetPixels32(std::move(pixels));
    texture_->Apply();
}

// Builds the entry's mesh from the skin's shared mesh, not from a sampled frame. The position
// offset is applied to the sampled frames only, and normals are rotated but not scaled, so their
// length stays as it was.
void AnimationToTexture::CreateResults(AnimData& entry, const Engine::SkinnedMesh& skin) {
    const Engine::Mesh& rest = *skin.sharedMesh();
    const Engine::Quaternion rotation = Engine::Quaternion::Euler(entry.rotOffset);
    std::vector<Engine::Vector3> vertices = rest.vertices();
    for (Engine::Vector3& vertex : vertices)
        vertex = rotation * vertex * entry.meshScale;
    std::vector<Engine::Vector3> normals = rest.normals();
    for (Engine::Vector3& normal : normals)
        normal = rotation * normal;
    // Vertex i points at column i: vertex 512 in a texture 1024 wide gets 0.5. The second
    // coordinate stays 0 because the row changes during playback and comes from BakedAnimator.
    std::vector<Engine::Vector2> uv2(static_cast<size_t>(entry.data.VertexCount()));
    for (size_t i = 0; i < uv2.size(); ++i)
        uv2[i] = {static_cast<float>(i) / static_cast<float>(texture_->width()), 0};

    entry.mesh = std::make_unique<Engine::Mesh>();
    entry.mesh->SetName(entry.dataName + " baked mesh");
    entry.mesh->SetVertices(std::move(vertices));
    entry.mesh->SetNormals(std::move(normals));
    entry.mesh->SetUV(rest.uv());
    entry.mesh->SetUV2(std::move(uv2));
    entry.mesh->SetTriangles(rest.triangles());
    // The shader places the vertices where the frames put them: cull by the box around all of them, widened by
    // half a stored level.
    Engine::Bounds bounds(entry.data.frames.front().vertices.front(), Engine::Vector3::zero());
    for (const Frame& frame : entry.data.frames) {
        for (const Engine::Vector3& v : frame.vertices)
            bounds.Encapsulate(v);
    }
    // A channel has 255 steps, so rounding moves a coordinate by up to half a step. With a
    // magnitude of 3 that is 3 / 510, about 0.006.
    bounds.extents += Engine::Vector3::one() * (entry.magnitude / 510.0f);
    entry.mesh->SetBounds(bounds);

    // DefaultClip returns the first marked clip, so marking the front one guarantees a result and
    // makes it the default whatever the later clips say.
    if (!entry.clipDatas.empty())
        entry.clipDatas.front().SetDefault(true);
    entry.bakedData = std::make_unique<BakedAnimationData>();
    entry.bakedData->SetName("baked_anim_data_" + entry.dataName);
    // Mesh and texture are passed as plain pointers: the entry goes on owning the mesh and the
    // baker the texture, so both must outlive the use of this data. The clip list is copied.
    entry.bakedData->SetData(entry.mesh.get(), texture_.get(), entry.clipDatas, entry.magnitude);
    entry.bakedData->SetFramesPerSecond(framesPerSecond);
}

void AnimationToTexture::Fail(const std::string& entry, const std::string& clip, const std::string& reason) {
    error_ = BakeFailure(entry, clip, reason);
    Quodrik::LogError(error_);
}
