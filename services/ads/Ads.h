#pragma once

#include <deque>
#include <functional>
#include <memory>
#include <mutex>
#include <string>

#include "framework/core/BaseMono.h"
#include "framework/events/Payloads.h"
#include "services/ads/BannerPosition.h"

namespace Engine {
class Registry;
}
namespace Kelvane::Events {
class Event;
class ShortDoubleEvent;
}  // namespace Kelvane::Events

namespace Torvask {

class AbstractMediation;
class Config;

// The one way the game shows advertisements. The back-end's callbacks are queued and handled on the main thread, one
// per tick; failed loads are retried after a growing wait of real time; interstitials are paced by ended levels and
// game time; rewarded requests carry the requester's callbacks. It lives across scene loads.
class Ads : public Kelvane::Core::BaseMono {
public:
    AbstractMediation* deviceMediation = nullptr;
    Kelvane::Events::Event* adsInitializedEvent = nullptr;
    bool rewarded = true;
    float maxRewardedDelayTime = 30;
    Kelvane::Events::Event* rewardedShowedEvent = nullptr;
    Kelvane::Events::Event* rewardedClosedEvent = nullptr;
    Kelvane::Events::Event* rewardedChangedEvent = nullptr;
    Kelvane::Events::ShortDoubleEvent* watchAdsEvent = nullptr;
    bool interstitial = true;
    float maxInterstitialDelayTime = 30;
    Config* showInterval = nullptr;
    Config* showIntervalLevel = nullptr;
    Config* minLevel = nullptr;
    Kelvane::Events::Event* interstitialShowedEvent = nullptr;
    Kelvane::Events::Event* interstitialClosedEvent = nullptr;
    bool banner = true;
    float maxBannerDelayTime = 30;
    BannerPosition bannerPos = BannerPosition::Bottom;
    Kelvane::Events::Event* bannerShowedEvent = nullptr;
    Kelvane::Events::Event* bannerHidEvent = nullptr;

    int playedLevelCount = 0;
    int interstitialPlayedLevelCountReset = 0;
    float bannerDelayTime = 0;
    float rewardedDelayTime = 0;
    float interstitialDelayTime = 0;
    float interstitialLastTimeShow = 0;
    Kelvane::Events::AdsShowRewardedData adsShowRewardedData;

    static void Reflect(Engine::Registry& registry);

    AbstractMediation* Mediation() const { return deviceMediation; }

    // Survives scene loads, resets the level counts and starts the back-end; once it is ready every enabled format
    // is subscribed and loaded, and the initialised event raised.
    void Initialize() override;
    // Runs the oldest queued callback, if any.
    void Tick() override;
    void CleanUp() override {}
    // Appends under the queue's lock; any thread.
    void Enqueue(std::function<void()> action);
    size_t QueuedCount() const;

    void ShowRewarded(const Kelvane::Events::AdsShowRewardedData& data);
    bool IsRewardedAvailable();
    void ShowInterstitial();
    // The pacing gate: levels ended in this launch, game time and levels since the last interstitial, then the
    // back-end's readiness, in that order.
    bool IsInterstitialAvailable();
    void OnLevelEnded();
    void ResetInterstitialInterval(bool resetPlayedLevelCount);
    void LoadBanner();
    void ShowBanner();
    void HideBanner();
    void LoadInterstitial();
    void LoadRewarded();

    void OnBannerLoaded();
    void OnBannerFailedToLoad();
    void OnBannerOpening();
    void OnBannerClosed();
    void OnBannerLeavingApplication();
    void OnInterstitialLoaded();
    void OnInterstitialFailedToLoad(const std::string& error);
    void OnInterstitialShow();
    void OnInterstitialFailedToShow(const std::string& error);
    void OnInterstitialClicked();
    void OnInterstitialClosed();
    void OnInterstitialLeavingApplication();
    void OnRewardedLoaded();
    void OnRewardedFailedToLoad(const std::string& error);
    void OnRewardedShow();
    void OnRewardedFailedToShow(const std::string& error);
    void OnRewardedClicked();
    void OnRewardedUserEarnedReward();
    void OnRewardedClosed();

private:
    // The queue outlives the front for the forwarders the back-end still holds; they only ever append to it (the
    // actions they append are run by this front's Tick alone). A copy of the front gets a queue of its own.
    struct ActionQueue {
        mutable std::recursive_mutex mutex;
        std::deque<std::function<void()>> actions;
    };
    struct OwnQueue {
        OwnQueue() = default;
        OwnQueue(const OwnQueue&) {}
        OwnQueue& operator=(const OwnQueue&) = delete;
        std::shared_ptr<ActionQueue> shared = std::make_shared<ActionQueue>();
    };

    void LoadAll();
    void SubscribeBanner();
    void SubscribeInterstitial();
    void SubscribeRewarded();
    // A forwarder for the back-end: queues `handler` with the event's arguments.
    template <class... Args>
    std::function<void(Args...)> Forward(void (Ads::*handler)(Args...));
    std::function<void(std::string)> Forward(void (Ads::*handler)(const std::string&));
    std::function<void(std::string, double, std::string, std::string, std::string)> ForwardAdPaid();
    void DelayLoad(const char* step, float& delay, float cap, void (Ads::*load)());
    static float GameClock();

    OwnQueue queue_;
};

}  // namespace Torvask
