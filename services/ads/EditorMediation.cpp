/*
 * Simulates advertisements whose loads can fail and whose shows stay open. A load draws a random
 * number and sets the availability flag, a show clears it and raises only the show event, and the
 * later close or complete call raises the rest.
 */
#include "services/ads/EditorMediation.h"

#include "engine/math/Random.h"
#include "engine/reflect/Registry.h"
#include "framework/events/Channels.h"

namespace Torvask {

void EditorMediation::Reflect(Engine::Registry& registry) {
    registry.Class<EditorMediation, AbstractMediation>("Torvask::EditorMediation")
        .Field("interstitialLoadSuccessProbability", &EditorMediation::interstitialLoadSuccessProbability)
        .Field("rewardedLoadSuccessProbability", &EditorMediation::rewardedLoadSuccessProbability)
        .Field("analyticsAdPaidEvent", &EditorMediation::analyticsAdPaidEvent)
        .Method("CloseInterstitial", &EditorMediation::CloseInterstitial)
        .Method("CompleteRewarded", &EditorMediation::CompleteRewarded)
        .Method("CloseRewarded", &EditorMediation::CloseRewarded);
}

void EditorMediation::Initialize(std::function<void()> onCompleted) {
    if (onCompleted)
        onCompleted();
}

void EditorMediation::OnAdPaid(const std::string& id, double value, const std::string& network,
                               const std::string& placement, const std::string& adFormat) {
    // Without an event assigned the revenue is dropped. The unit id comes first here but goes
    // after the placement in AdRevenue.
    if (analyticsAdPaidEvent)
        analyticsAdPaidEvent->Raise(AdRevenue(kMediationName, value, network, placement, id, adFormat));
}

void EditorMediation::LoadInterstitial() {
    // With a probability of 0.3 a draw of 0.25 loads and a draw of 0.7 fails; at 1 every draw
    // loads. A failed draw also clears the flag left by an earlier successful load.
    isInterstitialAvailable = interstitialLoadSuccessProbability >= Engine::Random::value();
    if (isInterstitialAvailable) {
        OnInterstitialLoaded.Invoke();
    } else {
        OnInterstitialFailedToLoad.Invoke("editor interstitial load failed");
    }
}

void EditorMediation::ShowInterstitial() {
    isInterstitialAvailable = false;
    OnInterstitialShow.Invoke();
}

void EditorMediation::CloseInterstitial() {
    // The close goes out before the payment here, whereas a rewarded advertisement is paid on
    // completion, before its separate close.
    OnInterstitialClosed.Invoke();
    OnInterstitialAdPaid.Invoke("interstitial", 1234, "editor", "placement", "adFormat");
}

void EditorMediation::LoadRewarded() {
    isRewardedAvailable = rewardedLoadSuccessProbability >= Engine::Random::value();
    if (isRewardedAvailable) {
        OnRewardedLoaded.Invoke();
    } else {
        OnRewardedFailedToLoad.Invoke("rewarded interstitial load failed");
    }
}

void EditorMediation::ShowRewarded() {
    isRewardedAvailable = false;
    OnRewardedShow.Invoke();
}

void EditorMediation::CompleteRewarded() {
    OnRewardedUserEarnedReward.Invoke();
    OnRewardedAdPaid.Invoke("rewarded", 1234, "editor", "placement", "adFormat");
}

void EditorMediation::CloseRewarded() {
    OnRewardedClosed.Invoke();
}

}  // namespace Torvask
