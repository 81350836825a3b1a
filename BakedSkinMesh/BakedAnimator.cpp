/*
 * Plays baked clips by moving a fractional row counter and passing it to the renderer, with no
 * skeleton involved. Initialize prepares mesh and materials, plays the default clip and starts
 * FrameLoop, which on each engine frame first handles a clip end noted the frame before, then
 * advances the counters, then writes the properties. Play only switches the clip state; the new
 * rows reach the renderer with the next write. ShowFirstFrame works without the loop and writes
 * directly.
 */
#include "BakedSkinMesh/BakedAnimator.h"

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/math/Mathf.h"
#include "engine/math/Random.h"
#include "engine/reflect/Registry.h"
#include "engine/render/Material.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/Shader.h"
#include "engine/render/Texture2D.h"
#include "framework/debug/Quodrik.h"

using Kelvane::DebugUtils::Quodrik;

namespace {

constexpr Engine::Color kPowerUpColor(1.0f, 0.92156863f, 0.015686275f, 1.0f);
constexpr Engine::Color kToxicColor(0.0f, 1.0f, 0.0f, 1.0f);
constexpr float kTintStrength = 0.8f;
// A follower fades in over this share of its duration.
constexpr float kFollowerTransition = 0.1f;

struct PropertyIds {
    int offsetY1 = Engine::Shader::PropertyToID("_OffsetY1");
    int offsetY2 = Engine::Shader::PropertyToID("_OffsetY2");
    int offsetYLerp = Engine::Shader::PropertyToID("_OffsetYLerp");
    int color = Engine::Shader::PropertyToID("_Color");
    int colorStrength = Engine::Shader::PropertyToID("_ColorStrength");
};

// The ids are looked up once, on the first call, and not during program start-up.
const PropertyIds& Ids() {
    static const PropertyIds ids;
    return ids;
}

// Keeps a counter inside its own clip. A step can carry it past the end, for example to 30.5 in a
// clip on rows 0 to 30, and the rows after that belong to the next clip in the texture.
float Row(float frame, const ClipData& clip) {
    return Engine::Mathf::Clamp(frame, static_cast<float>(clip.frameStart()), static_cast<float>(clip.frameEnd()));
}

}  // namespace

void BakedAnimator::Initialize() {
    if (initialized_ || cleaned_)
        return;
    // Set before the checks below, so a start that fails for lack of data is not tried again by a
    // later call.
    initialized_ = true;
    // Tints set before initialisation are dropped here.
    isToxic = false;
    isPowerUp = false;
    if (!meshRenderer)
        meshRenderer = GetComponent<Engine::MeshRenderer>();
    if (!meshFilter)
        meshFilter = GetComponent<Engine::MeshFilter>();
    if (!bakedData) {
        Quodrik::LogErrorFormat("BakedAnimator '{0}': no baked data; nothing plays", name());
        return;
    }
    bakedData->CacheDict();
    CreateMesh();
    UpdateMaterial();
    const ClipData* clip = bakedData->DefaultClip();
    if (!clip) {
        Quodrik::LogErrorFormat("BakedAnimator '{0}': '{1}' has no clips; nothing plays", name(), bakedData->name());
        return;
    }
    // Play puts the counter on the clip's first row, so the random row has to be chosen after it.
    // The transition of 0 means no fade.
    Play(clip->name(), 0);
    // Copies of one character start on different rows so they do not move in step.
    currentFrame = static_cast<float>(Engine::Random::Range(clip->frameStart(), clip->frameEnd()));
    animRoutine = StartCoroutine(FrameLoop());
}

// The flag stays set, so Initialize does nothing afterwards and the loop cannot be started again
// through it.
void BakedAnimator::CleanUp() {
    if (cleaned_)
        return;
    cleaned_ = true;
    StopCoroutine(animRoutine);
}

void BakedAnimator::CreateMesh() {
    Engine::MeshFilter* holder = filter();
    if (holder && bakedData)
        holder->SetMesh(bakedData->Mesh());
}

void BakedAnimator::UpdateMaterial() {
    if (!bakedData)
        return;
    // These values are the same for all copies of a character, so they go on the materials
    // themselves; what differs per object goes through the property block. Setting both lists now
    // lets SetAngry swap them without further work.
    for (const std::vector<Engine::Material*>* list : {&materials, &materialsAngry}) {
        for (Engine::Material* material : *list) {
            if (!material)
                continue;
            material->SetTexture("_AnimTex", bakedData->Texture());
            material->SetFloat("_Magnitude", bakedData->Magnitude());
        }
    }
}

void BakedAnimator::Play(const std::string& clipName, float normalizedTransitionTime) {
    if (!bakedData) {
        Quodrik::LogErrorFormat("BakedAnimator '{0}': no baked data to play \"{1}\" from", name(), clipName);
        return;
    }
    // Fills the name map in case Play is called before Initialize, or after SetData has emptied
    // it.
    bakedData->CacheDict();
    const ClipData* next = bakedData->GetClipData(clipName);
    if (!next) {
        Quodrik::LogErrorFormat("BakedAnimator '{0}': no clip \"{1}\" in '{2}'", name(), clipName, bakedData->name());
        return;
    }
    // The old clip keeps its row and runs on during the fade. Only one previous clip is held, so a
    // Play in the middle of a fade drops the older of the two.
    prevClipData = currentClipData;
    prevFrame = currentFrame;
    currentClipData = next;
    currentFrame = static_cast<float>(next->frameStart());
    // The fade is a share of the new clip's duration: 0.1 of a 2 s clip is 0.2 s.
    transitionTime = next->duration() * normalizedTransitionTime;
    remainTransitionTime = transitionTime;
    // Otherwise an end noted for the old clip would be reported for the new one on the next frame.
    ended_ = false;
    // Raised last, so a handler sees the new state complete and can itself call Play.
    OnAnimationStartEvent.Invoke(next->name());
}

void BakedAnimator::SetTransition(std::unordered_map<std::string, std::string> transitions) {
    transitionDict = std::move(transitions);
}

void BakedAnimator::SetAngry(bool angry) {
    Engine::MeshRenderer* target = renderer();
    if (!target || materialsAngry.empty())
        return;
    target->SetSharedMaterials(angry ? materialsAngry : materials);
}

// Calls WriteProperties directly and so skips the visibility test. It also works before
// Initialize, since renderer() and filter() fall back to the object's own components.
void BakedAnimator::ShowFirstFrame() {
    if (!bakedData) {
        Quodrik::LogErrorFormat("BakedAnimator '{0}': no baked data to show", name());
        return;
    }
    CreateMesh();
    UpdateMaterial();
    const ClipData* clip = bakedData->DefaultClip();
    if (!clip) {
        Quodrik::LogErrorFormat("BakedAnimator '{0}': '{1}' has no clips to show", name(), bakedData->name());
        return;
    }
    currentClipData = clip;
    currentFrame = static_cast<float>(clip->frameStart());
    if (Engine::MeshRenderer* target = renderer())
        WriteProperties(*target);
}

Engine::Coroutine BakedAnimator::FrameLoop() {
    // Read once, so a rate changed later has no effect on a running loop. Initialize starts the
    // loop only with baked data present.
    const auto framesPerSecond = static_cast<float>(bakedData->FramesPerSecond());
    UpdateAnimation();
    while (true) {
        co_await Engine::NextFrame();
        // The end is handled one frame after the last row was reached, which lets that row be
        // written before a loop or a follower moves the counter away.
        if (ended_) {
            ended_ = false;
            OnAnimationEnded();
        }
        const float deltaTime = Engine::Time::deltaTime();
        // Rows to advance at clip speed 1: at a bake rate of 60 and an engine frame of 1/30 s,
        // this is 2.
        const float rows = speed * deltaTime * framesPerSecond;
        // The fade runs on engine time, independent of `speed`. It can end slightly below 0, which
        // the clamp in WriteProperties absorbs.
        if (remainTransitionTime > 0)
            remainTransitionTime -= deltaTime;
        if (prevClipData && prevFrame < static_cast<float>(prevClipData->frameEnd()))
            prevFrame += rows * prevClipData->speed();
        // A counter at or past the end is not advanced again, so a clip that does not loop holds
        // its last row and its end is noted once.
        if (currentClipData && currentFrame < static_cast<float>(currentClipData->frameEnd())) {
            currentFrame += rows * currentClipData->speed();
            ended_ = currentFrame >= static_cast<float>(currentClipData->frameEnd());
        }
        UpdateAnimation();
    }
}

void BakedAnimator::OnAnimationEnded() {
    const ClipData* clip = currentClipData;
    OnAnimationEndEvent.Invoke(clip->name());
    // A handler that played another clip has the last word.
    if (currentClipData != clip)
        return;
    // Looping is tested before the followers, so a looping clip never moves on to one. It restarts
    // at its first row without a fade.
    if (clip->loop()) {
        currentFrame = static_cast<float>(clip->frameStart());
        OnAnimationStartEvent.Invoke(clip->name());
        return;
    }
    const auto follower = transitionDict.find(clip->name());
    if (follower != transitionDict.end())
        Play(follower->second, kFollowerTransition);
}

void BakedAnimator::UpdateAnimation() {
    Engine::MeshRenderer* target = renderer();
    if (!target || (written_ && !target->isVisible()))
        return;
    WriteProperties(*target);
}

void BakedAnimator::WriteProperties(Engine::MeshRenderer& target) {
    if (!currentClipData || !bakedData)
        return;
    // Set only once there is a clip to show, so an earlier call without one does not use up the
    // write that ignores visibility.
    written_ = true;
    if (!mpb) {
        mpb.emplace();
        // Starts from the renderer's present block, so properties already set there are kept when
        // the block is written back.
        target.GetPropertyBlock(*mpb);
    }
    const Engine::Texture2D* texture = bakedData->Texture();
    const float height = texture && texture->height() > 0 ? static_cast<float>(texture->height()) : 1.0f;
    // Turns a row into a texture coordinate: row 32 in a texture 128 high gives 0.25.
    const float offset1 = Row(currentFrame, *currentClipData) / height;
    const float offset2 = prevClipData ? Row(prevFrame, *prevClipData) / height : offset1;
    // Falls from 1 to 0 over the fade: with 0.15 s left of 0.2 s it is 0.75. Without a fade it is
    // 0, which also avoids dividing by zero.
    const float fade = transitionTime > 0 ? Engine::Mathf::Clamp01(remainTransitionTime / transitionTime) : 0.0f;
    const bool tinted = isPowerUp || isToxic;
    const PropertyIds& ids = Ids();
    mpb->SetFloat(ids.offsetY1, offset1);
    mpb->SetFloat(ids.offsetY2, offset2);
    mpb->SetFloat(ids.offsetYLerp, fade);
    mpb->SetColor(ids.color, isPowerUp ? kPowerUpColor : isToxic ? kToxicColor : Engine::Color::white());
    mpb->SetFloat(ids.colorStrength, tinted ? kTintStrength : 0.0f);
    target.SetPropertyBlock(*mpb);
}

Engine::MeshRenderer* BakedAnimator::renderer() const {
    if (Engine::MeshRenderer* set = meshRenderer.Get())
        return set;
    return GetComponent<Engine::MeshRenderer>();
}

Engine::MeshFilter* BakedAnimator::filter() const {
    if (Engine::MeshFilter* set = meshFilter.Get())
        return set;
    return GetComponent<Engine::MeshFilter>();
}

// Makes the settings available by name to content. Playback state such as the current clip and row
// is left out.
void BakedAnimator::Reflect(Engine::Registry& registry) {
    registry.Class<BakedAnimator, Kelvane::Core::BaseMono>("BakedAnimator")
        .Field("bakedData", &BakedAnimator::bakedData)
        .Field("meshRenderer", &BakedAnimator::meshRenderer)
        .Field("meshFilter", &BakedAnimator::meshFilter)
        .Field("materials", &BakedAnimator::materials)
        .Field("materialsAngry", &BakedAnimator::materialsAngry)
        .Field("speed", &BakedAnimator::speed)
        .Method("SetToxic", &BakedAnimator::SetToxic)
        .Method("SetPowerUp", &BakedAnimator::SetPowerUp)
        .Method("SetAngry", &BakedAnimator::SetAngry)
        .Method("ShowFirstFrame", &BakedAnimator::ShowFirstFrame);
}
