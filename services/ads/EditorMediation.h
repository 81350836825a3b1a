#pragma once

#include "services/ads/AbstractMediation.h"

namespace Kelvane::Events {
class DictionaryEvent;
}

namespace Torvask {

// A development back-end: loads succeed with authored probabilities, and shows wait for the mock advertisement
// screens to complete or close them (through EditorAds). Events are raised inside the operation that causes them.
class EditorMediation : public AbstractMediation {
public:
    float interstitialLoadSuccessProbability = 1;
    float rewardedLoadSuccessProbability = 1;
    Kelvane::Events::DictionaryEvent* analyticsAdPaidEvent = nullptr;
    bool isInterstitialAvailable = false;
    bool isRewardedAvailable = false;

    static constexpr const char* kMediationName = "editor_mediation";

    static void Reflect(Engine::Registry& registry);

    void Initialize(std::function<void()> onCompleted) override;
    void OnApplicationPaused(bool) override {}
    void OnAdPaid(const std::string& id, double value, const std::string& network, const std::string& placement,
                  const std::string& adFormat) override;

    void LoadBanner(BannerPosition) override { OnBannerLoaded.Invoke(); }
    void ShowBanner() override { OnBannerOpening.Invoke(); }
    void HideBanner() override {}
    bool IsInterstitialAvailable() override { return isInterstitialAvailable; }
    // Available when the draw from 0 to 1 does not exceed the probability.
    void LoadInterstitial() override;
    void ShowInterstitial() override;
    void CloseInterstitial();
    bool IsRewardedAvailable() override { return isRewardedAvailable; }
    void LoadRewarded() override;
    void ShowRewarded() override;
    // The reward and its revenue; the close comes separately.
    void CompleteRewarded();
    void CloseRewarded();

    void OnAfterLoad() override { isInterstitialAvailable = isRewardedAvailable = false; }
};

}  // namespace Torvask
