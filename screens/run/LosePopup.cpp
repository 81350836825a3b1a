/*
 * Runs the lost-run popup on top of the shared run-end behaviour. Once shown it pauses the game
 * and plays the animation, and the player then leaves by one of two ways: a completed
 * advertisement leads through Revive to Close, which resumes the game, while giving up goes home.
 */
#include "screens/run/LosePopup.h"

#include "combat/stats/Stat.h"
#include "combat/stats/StatModifier.h"
#include "engine/anim/SkeletalGraphic.h"
#include "engine/audio/AudioClip.h"
#include "engine/reflect/Registry.h"
#include "framework/events/Channels.h"
#include "framework/ui/popups/BasePopupController.h"
#include "framework/variables/Variables.h"

namespace Torvask::UI {

void LosePopup::BeforeShow(const std::any& data) {
    RunEndPopup::BeforeShow(data);
    Prepare(loseAudio);
}

void LosePopup::AfterShown() {
    RunEndPopup::AfterShown();
    PauseGame(true);
    StartCoroutine(PlayAnimation());
}

void LosePopup::OnReviveAds() {
    if (!adsShowRewardedEvent)
        return;
    // The advertisement may complete after this popup has been destroyed; the handle then yields
    // null and no revive is given.
    const Engine::Handle<LosePopup> self(this);
    Kelvane::Events::AdsShowRewardedData request;
    request.OnCompleted = [self] {
        if (LosePopup* popup = self.Get())
            popup->Revive();
    };
    adsShowRewardedEvent->Raise(request);
}

// The stat is raised before the event so that listeners already find the extra revive. Closing
// comes last and also lifts the pause.
void LosePopup::Revive() {
    if (revive && reviveAddOne)
        revive->AddCombat(reviveAddOne);
    if (reviveEvent)
        reviveEvent->Raise();
    Close();
}

void LosePopup::OnNoThanks() {
    LeaveForHome();
}

void LosePopup::Close() {
    // Done before the controller check, so the game resumes even when there is no controller to
    // dismiss the popup.
    PauseGame(false);
    if (Controller)
        Controller->Dismiss(*this, false);
}

void LosePopup::Reflect(Engine::Registry& registry) {
    registry.Class<LosePopup, RunEndPopup>("Torvask::UI::LosePopup")
        .Field("loseAnimator", &LosePopup::animator)
        .Field("reviveEvent", &LosePopup::reviveEvent)
        .Field("revive", &LosePopup::revive)
        .Field("reviveAddOne", &LosePopup::reviveAddOne)
        .Field("reviveCount", &LosePopup::reviveCount)
        .Field("adsShowRewardedEvent", &LosePopup::adsShowRewardedEvent)
        .Field("loseAudio", &LosePopup::loseAudio)
        .Method("OnReviveAds", &LosePopup::OnReviveAds)
        .Method("Revive", &LosePopup::Revive)
        .Method("OnNoThanks", &LosePopup::OnNoThanks);
}

}  // namespace Torvask::UI
