/*
 * Shows the rewards of a won run on top of what RunEndPopup provides. Once the popup is up,
 * AfterShown pauses the game and starts Reveal, which plays the animation and then brings out the
 * reward cells one by one. The pause is lifted on dismissal and on clean-up.
 */
#include "screens/run/WinPopup.h"

#include "engine/anim/SkeletalGraphic.h"
#include "engine/audio/AudioClip.h"
#include "engine/core/Transform.h"
#include "engine/reflect/Registry.h"
#include "engine/tween/TransformTweens.h"
#include "screens/run/RewardItem.h"

namespace Torvask::UI {

namespace {
constexpr float kIdleBeforeCells = 1.0f;
constexpr float kCellStep = 0.3f;
constexpr float kPulseScale = 1.5f;
constexpr float kPulseTime = 0.1f;
}  // namespace

void WinPopup::BeforeShow(const std::any& data) {
    RunEndPopup::BeforeShow(data);
    Prepare(winAudio);
}

void WinPopup::AfterShown() {
    RunEndPopup::AfterShown();
    PauseGame(true);
    // Reveal runs while the game is paused, which is why its waits and tweens use real time.
    StartCoroutine(Reveal());
}

Engine::Coroutine WinPopup::Reveal() {
    co_await StartCoroutine(PlayAnimation());
    co_await Engine::WaitForSecondsRealtime(kIdleBeforeCells);
    for (const auto& item : items) {
        if (RewardItem* cell = item.Get()) {
            cell->transform().SetLocalScale(Engine::Vector3::one());
            // The pulse takes 0.2 s for both loops, less than the 0.3 s step, so one cell is back
            // at scale 1 before the next starts.
            Engine::TransformTweens::Scale(cell->transform(), kPulseScale, kPulseTime)
                .SetLoops(2, Engine::LoopMode::Yoyo)
                .SetUpdateMode(Engine::UpdateMode::Manual, true);
        }
        // The step is waited out for a missing cell too. The third entry therefore appears 1 + 2 x
        // 0.3 = 1.6 s after the animation ends.
        co_await Engine::WaitForSecondsRealtime(kCellStep);
    }
}

void WinPopup::OnContinueClicked() {
    if (_clickedContinue)
        return;
    _clickedContinue = true;
    LeaveForHome();
}

void WinPopup::AfterDismissed() {
    RunEndPopup::AfterDismissed();
    PauseGame(false);
}

void WinPopup::CleanUp() {
    RunEndPopup::CleanUp();
    // Lifts the pause also when the popup is cleaned up without having been dismissed.
    PauseGame(false);
}

void WinPopup::Reflect(Engine::Registry& registry) {
    registry.Class<WinPopup, RunEndPopup>("Torvask::UI::WinPopup")
        .Field("winAnimator", &WinPopup::animator)
        .Field("winAudio", &WinPopup::winAudio)
        .Method("OnContinueClicked", &WinPopup::OnContinueClicked);
}

}  // namespace Torvask::UI
