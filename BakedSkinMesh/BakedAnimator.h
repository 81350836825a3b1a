#pragma once

#include <optional>
#include <string>
#include <unordered_map>
#include <vector>

#include "BakedSkinMesh/BakedAnimationData.h"
#include "engine/core/Action.h"
#include "engine/core/Handle.h"
#include "engine/render/MaterialPropertyBlock.h"
#include "framework/core/BaseMono.h"

namespace Engine {
class Material;
class MeshFilter;
class MeshRenderer;
}  // namespace Engine

// Plays baked clips on a plain mesh renderer: shows the baked mesh, gives the materials the baked texture and
// magnitude, moves a frame counter through the current clip's rows (at the bake's rate times the speeds), fades
// from the previous clip, and hands rows, fade and tint to the renderer as per-object properties.
class BakedAnimator : public Kelvane::Core::BaseMono {
public:
    BakedAnimationData* bakedData = nullptr;
    // The object's own renderer and mesh holder when not set (taken at initialisation).
    Engine::Handle<Engine::MeshRenderer> meshRenderer;
    Engine::Handle<Engine::MeshFilter> meshFilter;
    // The normal and the angry look; both get the baked texture and magnitude.
    std::vector<Engine::Material*> materials;
    std::vector<Engine::Material*> materialsAngry;

    // The clip fading out and the one playing; frames are texture rows, fractional between rows.
    const ClipData* prevClipData = nullptr;
    float prevFrame = 0;
    const ClipData* currentClipData = nullptr;
    float currentFrame = 0;
    // Seconds of the running fade.
    float transitionTime = 0;
    float remainTransitionTime = 0;
    std::optional<Engine::MaterialPropertyBlock> mpb;
    // Multiplies every clip's speed.
    float speed = 1;
    Engine::Action<const std::string&> OnAnimationStartEvent;
    Engine::Action<const std::string&> OnAnimationEndEvent;
    // The clip that follows a clip that ends without looping.
    std::unordered_map<std::string, std::string> transitionDict;
    Engine::CoroutineHandle animRoutine;
    bool isToxic = false;
    bool isPowerUp = false;

    bool IsInitialized() const { return initialized_; }
    bool IsCleaned() const { return cleaned_; }

    // Once: shows the mesh, sets the materials, plays the default clip from a random whole row and starts the frame
    // loop. Without baked data or clips it logs one error and nothing plays.
    void Initialize() override;
    // Once: stops the frame loop.
    void CleanUp() override;

    void CreateMesh();
    void UpdateMaterial();
    // The named clip plays from its first row, fading from the current one over its duration times
    // `normalizedTransitionTime`. A name the baked data lacks is logged and the current clip goes on.
    void Play(const std::string& clipName, float normalizedTransitionTime);
    void SetTransition(std::unordered_map<std::string, std::string> transitions);
    // Tints, shown from the next update; the power-up tint wins.
    void SetToxic(bool toxic) { isToxic = toxic; }
    void SetPowerUp(bool powerUp) { isPowerUp = powerUp; }
    // Swaps the renderer's materials when there is an angry look.
    void SetAngry(bool angry);
    // A still pose: the default clip's first row, written at once (no frame loop).
    void ShowFirstFrame();
    // Writes rows, fade and tint to the renderer while a camera sees it; the first write happens whatever the
    // renderer's visibility, so a player never shows another clip's rows before its first frame is drawn.
    void UpdateAnimation();

    static void Reflect(Engine::Registry& registry);

private:
    Engine::Coroutine FrameLoop();
    void OnAnimationEnded();
    void WriteProperties(Engine::MeshRenderer& renderer);
    Engine::MeshRenderer* renderer() const;
    Engine::MeshFilter* filter() const;

    bool initialized_ = false;
    bool cleaned_ = false;
    bool written_ = false;
    bool ended_ = false;
};
