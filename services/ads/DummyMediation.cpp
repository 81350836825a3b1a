/*
 * Plays out each advertisement operation in full before it returns, so a listener's handlers run
 * nested inside the load or show that caused them.
 */
#include "services/ads/DummyMediation.h"

#include "engine/reflect/Registry.h"
#include "framework/debug/Quodrik.h"

namespace Torvask {

void DummyMediation::Reflect(Engine::Registry& registry) {
    registry.Class<DummyMediation, AbstractMediation>("Torvask::DummyMediation");
}

void DummyMediation::Initialize(std::function<void()> onCompleted) {
    if (onCompleted)
        onCompleted();
}

void DummyMediation::OnAdPaid(const std::string& id, double value, const std::string& network,
                              const std::string& placement, const std::string& adFormat) {
    Kelvane::DebugUtils::Quodrik::Log(id, value, network, placement, adFormat);
}

void DummyMediation::LoadInterstitial() {
    isInterstitialAvailable = true;
    OnInterstitialLoaded.Invoke();
}

void DummyMediation::ShowInterstitial() {
    // Cleared before the events, so a handler that loads again on the close leaves the flag true;
    // clearing it afterwards would wipe that load.
    isInterstitialAvailable = false;
    OnInterstitialShow.Invoke();
    OnInterstitialClosed.Invoke();
}

void DummyMediation::LoadRewarded() {
    isRewardedAvailable = true;
    OnRewardedLoaded.Invoke();
}

void DummyMediation::ShowRewarded() {
    isRewardedAvailable = false;
    OnRewardedShow.Invoke();
    // The reward and its payment come before the close, so a close handler already knows whether
    // the reward was earned.
    OnRewardedUserEarnedReward.Invoke();
    OnRewardedAdPaid.Invoke("rewarded", 1234, "editor", "placement", "adFormat");
    OnRewardedClosed.Invoke();
}

}  // namespace Torvask
