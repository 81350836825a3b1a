#pragma once

#include <functional>
#include <mutex>
#include <string>

#include "engine/platform/Advertising.h"
#include "services/ads/AbstractMediation.h"

namespace Kelvane::Events {
class DictionaryEvent;
}

namespace Torvask {

// The device back-end: drives the platform's advertising mediation service by unit key and turns its callbacks,
// which arrive on the service's thread, into the back-end's events there. Revenue reports become analytics ad-revenue
// reports. The account key and the device's identifier go to the service and nowhere else.
class MediationAdapter : public AbstractMediation, public Engine::AdvertisingListener {
public:
    std::string sdkKey;
    std::string androidRewardedUnitKey;
    std::string androidInterstitialUnitKey;
    std::string androidBannerUnitKey;
    std::string iOSRewardedUnitKey;
    std::string iOSInterstitialUnitKey;
    std::string iOSBannerUnitKey;
    Kelvane::Events::DictionaryEvent* analyticsAdPaidEvent = nullptr;

    static void Reflect(Engine::Registry& registry);

    // The unit keys of the platform the game runs on (the Android ones off an iPhone).
    const std::string& RewardedUnitKey() const;
    const std::string& InterstitialUnitKey() const;
    const std::string& BannerUnitKey() const;

    void Initialize(std::function<void()> onCompleted) override;
    void OnApplicationPaused(bool) override {}
    void OnAdPaid(const std::string& id, double value, const std::string& network, const std::string& placement,
                  const std::string& adFormat) override;

    void LoadBanner(BannerPosition bannerPosition) override;
    void ShowBanner() override;
    void HideBanner() override;
    bool IsInterstitialAvailable() override;
    void LoadInterstitial() override;
    void ShowInterstitial() override;
    bool IsRewardedAvailable() override;
    void LoadRewarded() override;
    void ShowRewarded() override;

    // The service's callbacks.
    void OnSdkInitialized() override;
    void OnAdLoaded(Engine::AdFormat format, const std::string& unitId) override;
    void OnAdLoadFailed(Engine::AdFormat format, const std::string& unitId, const std::string& error) override;
    void OnAdDisplayed(Engine::AdFormat format, const std::string& unitId) override;
    void OnAdDisplayFailed(Engine::AdFormat format, const std::string& unitId, const std::string& error) override;
    void OnAdClicked(Engine::AdFormat format, const std::string& unitId) override;
    void OnAdHidden(Engine::AdFormat format, const std::string& unitId) override;
    void OnRewardReceived(const std::string& unitId) override;
    void OnAdRevenuePaid(Engine::AdFormat format, const Engine::AdInfo& info) override;
    void OnBannerExpanded(const std::string& unitId) override;
    void OnBannerCollapsed(const std::string& unitId) override;

    // The service's placement of a banner position; values out of range are placed bottom centre.
    static Engine::BannerPlacement Placement(BannerPosition position);

private:
    std::mutex completionMutex_;
    std::function<void()> onCompleted_;
};

}  // namespace Torvask
