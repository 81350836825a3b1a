/*
 * Runs a scene load as a coroutine that holds back the scene's activation until the minimum time
 * is over, the load is ready and the optional condition holds. Load accepts a request only while
 * loading_ is false and picks one of two sequences, which set the flag. They end once activation
 * is allowed, with the overlay still up; OnLoadingFinished then has to be called to clear the flag
 * and hide the overlay, or later requests stay ignored.
 */
#include "framework/ui/LoadingScreen.h"

#include <algorithm>
#include <limits>
#include <utility>

#include "engine/anim/SkeletalGraphic.h"
#include "engine/content/SceneManager.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Slider.h"
#include "framework/pooling/Pools.h"

namespace Kelvane::UI {

namespace {
// The progress at which a load held back from activation counts as ready; the bar divides by it,
// so 0.45 shows as half full.
constexpr float kActivationProgress = 0.9f;

void SetActive(const Engine::Handle<Engine::GameObject>& object, bool active) {
    if (Engine::GameObject* target = object.Get())
        target->SetActive(active);
}
}  // namespace

void LoadingScreen::Load(const Events::LoadingScreenData& data) {
    Engine::DontDestroyOnLoad(&transform().root()->gameObject());
    // A request during a load changes nothing, so the load under way keeps its pooled objects and its path.
    if (loading_)
        return;
    if (pools) {
        pools->DespawnAll();
        pools->DestroyAll();
    }
    isLaunching = data.IsLaunching;
    if (isLaunching)
        StartCoroutine(LaunchSequence(data.Scene, data.MinLoadTime, data.LaunchCondition));
    else
        StartCoroutine(SceneChangeSequence(data.Scene, data.MinLoadTime, data.LaunchCondition));
}

void LoadingScreen::OnLoadingFinished() {
    Engine::GameObject* sceneChangeLook = loading.Get();
    // Which path ran is read from this object: the launch sequence turned it off, the scene change
    // turned it on.
    if (!sceneChangeLook || !sceneChangeLook->activeSelf()) {
        loading_ = false;
        HideOverlay();
        return;
    }
    StartCoroutine(CloseSequence());
}

Engine::Coroutine LoadingScreen::LaunchSequence(std::string scene, float minLoadTime, std::function<bool()> condition) {
    loading_ = true;
    if (canvas)
        canvas->gameObject().SetActive(true);
    SetActive(launching, true);
    SetActive(loading, false);

    auto operation = Engine::SceneManager::LoadSceneAsync(scene);
    operation->SetAllowSceneActivation(false);
    float t = 0.0f;
    // With no minimum time the bar follows the load alone.
    const auto showProgress = [&] {
        // The slower of the two sets the bar: with t at 1 of a minimum of 2 and a load progress of
        // 0.72, min(0.5, 0.8) shows 0.5.
        const float byTime = minLoadTime > 0.0f ? t / minLoadTime : std::numeric_limits<float>::infinity();
        if (progress)
            progress->SetValue(std::min(byTime, operation->progress() / kActivationProgress));
    };
    while (t < minLoadTime || operation->progress() < kActivationProgress) {
        t += Engine::Time::unscaledDeltaTime();
        showProgress();
        co_await Engine::NextFrame();
    }
    // The frame that ends the wait shows it too: a load that got ready between two frames leaves a full bar.
    showProgress();
    if (condition) {
        // A named wait: the compiler mishandles temporaries that own memory inside a co_await expression.
        auto conditionHolds = Engine::WaitUntil(std::move(condition));
        co_await conditionHolds;
    }
    operation->SetAllowSceneActivation(true);
}

Engine::Coroutine LoadingScreen::SceneChangeSequence(std::string scene, float minLoadTime,
                                                     std::function<bool()> condition) {
    loading_ = true;
    timeScale = Engine::Time::timeScale();
    Engine::Time::SetTimeScale(0.0f);
    Engine::Tweens::KillAll();

    if (canvas)
        canvas->gameObject().SetActive(true);
    SetActive(launching, false);
    SetActive(loading, true);
    if (logo)
        logo->gameObject().SetActive(true);
    // Game time stands still at scale 0, so this wait has to use real time; without a logo
    // PlayLogo answers 0.
    co_await Engine::WaitForSecondsRealtime(PlayLogo(openAnim));

    auto operation = Engine::SceneManager::LoadSceneAsync(scene);
    operation->SetAllowSceneActivation(false);
    float t = 0.0f;
    while (t < minLoadTime || operation->progress() < kActivationProgress) {
        // Unscaled time is counted because the time scale is 0 here, and scaled time would never
        // reach minLoadTime.
        t += Engine::Time::unscaledDeltaTime();
        co_await Engine::NextFrame();
    }
    if (condition) {
        // A named wait: the compiler mishandles temporaries that own memory inside a co_await expression.
        auto conditionHolds = Engine::WaitUntil(std::move(condition));
        co_await conditionHolds;
    }
    // The saved scale is put back before activation, so the new scene does not start with time
    // stopped.
    Engine::Time::SetTimeScale(timeScale);
    operation->SetAllowSceneActivation(true);
}

Engine::Coroutine LoadingScreen::CloseSequence() {
    co_await Engine::NextFrame();
    co_await Engine::WaitForSecondsRealtime(PlayLogo(closeAnim));
    // Cleared only after the closing animation, so a request made while it plays is still ignored.
    loading_ = false;
    HideOverlay();
}

float LoadingScreen::PlayLogo(const std::string& animation) {
    Engine::SkeletalGraphic* graphic = logo.Get();
    if (!graphic)
        return 0.0f;
    const float length = graphic->GetAnimationDuration(animation);
    if (Engine::AnimationTracks* tracks = graphic->tracks())
        tracks->SetAnimation(0, animation, false);
    return length;
}

void LoadingScreen::HideOverlay() {
    if (canvas)
        canvas->gameObject().SetActive(false);
}

}  // namespace Kelvane::UI
