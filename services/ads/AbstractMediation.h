#pragma once

#include <functional>
#include <string>

#include "engine/core/Action.h"
#include "engine/core/OrderedDictionary.h"
#include "framework/core/BaseSO.h"
#include "services/ads/BannerPosition.h"

namespace Engine {
class Registry;
}

namespace Torvask {

// An advertising back-end as the advertising front sees it: operations per format and a callback list per event.
// A back-end may raise any event on any thread; the lists take and drop handlers from any thread.
class AbstractMediation : public Kelvane::Core::BaseSO {
public:
    // Unit id, revenue, network, placement, format.
    using AdPaidEvent = Engine::ConcurrentAction<std::string, double, std::string, std::string, std::string>;
    using ErrorEvent = Engine::ConcurrentAction<std::string>;
    using Event = Engine::ConcurrentAction<>;

    static void Reflect(Engine::Registry& registry);

    using BaseSO::Initialize;
    // Starts the back-end; `onCompleted` (may be empty) runs once it is ready, on whatever thread it reports on.
    virtual void Initialize(std::function<void()> onCompleted) = 0;
    virtual void OnApplicationPaused(bool isPaused) = 0;
    // The revenue of one advertisement.
    virtual void OnAdPaid(const std::string& id, double value, const std::string& network, const std::string& placement,
                          const std::string& adFormat) = 0;

    Event OnBannerLoaded;
    ErrorEvent OnBannerFailedToLoad;
    Event OnBannerOpening;
    Event OnBannerClosed;
    Event OnBannerClicked;
    Event OnBannerLeavingApplication;
    AdPaidEvent OnBannerAdPaid;
    virtual void LoadBanner(BannerPosition bannerPosition) = 0;
    virtual void ShowBanner() = 0;
    virtual void HideBanner() = 0;

    Event OnInterstitialLoaded;
    ErrorEvent OnInterstitialFailedToLoad;
    Event OnInterstitialShow;
    ErrorEvent OnInterstitialFailedToShow;
    Event OnInterstitialClicked;
    Event OnInterstitialClosed;
    Event OnInterstitialLeavingApplication;
    AdPaidEvent OnInterstitialAdPaid;
    virtual bool IsInterstitialAvailable() = 0;
    virtual void LoadInterstitial() = 0;
    virtual void ShowInterstitial() = 0;

    Event OnRewardedLoaded;
    ErrorEvent OnRewardedFailedToLoad;
    Event OnRewardedShow;
    ErrorEvent OnRewardedFailedToShow;
    Event OnRewardedClicked;
    Event OnRewardedUserEarnedReward;
    Event OnRewardedClosed;
    AdPaidEvent OnRewardedAdPaid;
    virtual bool IsRewardedAvailable() = 0;
    virtual void LoadRewarded() = 0;
    virtual void ShowRewarded() = 0;

protected:
    // The ad-revenue dictionary of the analytics reports.
    static Engine::OrderedDictionary AdRevenue(const std::string& mediation, double revenue, const std::string& network,
                                               const std::string& placement, const std::string& unit,
                                               const std::string& adFormat);
};

}  // namespace Torvask
