#pragma once

#include "screens/run/RunEndPopup.h"

namespace Kelvane::Events {
class AdsShowRewardedEvent;
}

namespace Torvask {
class Stat;
class StatModifier;
}  // namespace Torvask

namespace Torvask::UI {

// The end of a lost run: the rewards of the loss, the lose animation, a revive for a rewarded advertisement, and the
// way home. A revive closes it and the run goes on; a later loss shows it again with that loss's rewards.
class LosePopup : public RunEndPopup {
public:
    Kelvane::Events::Event* reviveEvent = nullptr;
    Stat* revive = nullptr;
    StatModifier* reviveAddOne = nullptr;
    // Authored; nothing reads it.
    Kelvane::Variables::IntegerVariable* reviveCount = nullptr;
    Kelvane::Events::AdsShowRewardedEvent* adsShowRewardedEvent = nullptr;
    Engine::AudioClip* loseAudio = nullptr;

    // The revive button: asks for a rewarded advertisement whose completion revives.
    void OnReviveAds();
    // One more revive for the hero, the hero revived, the popup closed.
    void Revive();
    // The give-up button.
    void OnNoThanks();
    // The game runs again and the popup goes without animation.
    void Close() override;

    static void Reflect(Engine::Registry& registry);

protected:
    void BeforeShow(const std::any& data) override;
    void AfterShown() override;
};

}  // namespace Torvask::UI
