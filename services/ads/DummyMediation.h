#pragma once

#include "services/ads/AbstractMediation.h"

namespace Torvask {

// A back-end that succeeds at once in every operation, raising its events inside the operation on the caller's
// thread. Revenue is only logged.
class DummyMediation : public AbstractMediation {
public:
    bool isInterstitialAvailable = false;
    bool isRewardedAvailable = false;

    static void Reflect(Engine::Registry& registry);

    void Initialize(std::function<void()> onCompleted) override;
    void OnApplicationPaused(bool) override {}
    void OnAdPaid(const std::string& id, double value, const std::string& network, const std::string& placement,
                  const std::string& adFormat) override;

    void LoadBanner(BannerPosition) override { OnBannerLoaded.Invoke(); }
    void ShowBanner() override { OnBannerOpening.Invoke(); }
    void HideBanner() override {}
    bool IsInterstitialAvailable() override { return isInterstitialAvailable; }
    void LoadInterstitial() override;
    void ShowInterstitial() override;
    bool IsRewardedAvailable() override { return isRewardedAvailable; }
    void LoadRewarded() override;
    void ShowRewarded() override;

    void OnAfterLoad() override { isInterstitialAvailable = isRewardedAvailable = false; }
};

}  // namespace Torvask
