/*
 * Stands between the game and an advertising back-end. The back-end's events are wrapped in
 * forwarders that put them on a locked queue, and each tick takes one off and runs its handler on
 * this object. Once the back-end reports ready, every enabled format is subscribed and loaded; a
 * failure schedules another load after a longer wait, and closing an interstitial or rewarded
 * advertisement loads the next. Game code asks to show through this class, which checks
 * availability, raises the game's events and keeps the requester's callbacks until the back-end
 * reports the outcome.
 */
#include "services/ads/Ads.h"

#include <algorithm>
#include <utility>

#include "engine/core/GameObject.h"
#include "engine/core/MainThread.h"
#include "engine/core/Time.h"
#include "engine/reflect/Registry.h"
#include "framework/debug/Quodrik.h"
#include "framework/events/Channels.h"
#include "framework/utils/BehaviourExtension.h"
#include "services/ads/AbstractMediation.h"
#include "services/config/Config.h"

namespace Torvask {

namespace {

using Kelvane::DebugUtils::Quodrik;

// Seconds added to a format's wait after each failure.
constexpr float kRetryStep = 5;

void Raise(Kelvane::Events::Event* event) {
    if (event)
        event->Raise();
}

void Call(const std::function<void()>& callback) {
    if (callback)
        callback();
}

}  // namespace

void Ads::Reflect(Engine::Registry& registry) {
    registry.Class<Ads, Kelvane::Core::BaseMono>("Torvask::Ads")
        .Field("deviceMediation", &Ads::deviceMediation)
        .Field("adsInitializedEvent", &Ads::adsInitializedEvent)
        .Field("rewarded", &Ads::rewarded)
        .Field("maxRewardedDelayTime", &Ads::maxRewardedDelayTime)
        .Field("rewardedShowedEvent", &Ads::rewardedShowedEvent)
        .Field("rewardedClosedEvent", &Ads::rewardedClosedEvent)
        .Field("rewardedChangedEvent", &Ads::rewardedChangedEvent)
        .Field("watchAdsEvent", &Ads::watchAdsEvent)
        .Field("interstitial", &Ads::interstitial)
        .Field("maxInterstitialDelayTime", &Ads::maxInterstitialDelayTime)
        .Field("showInterval", &Ads::showInterval)
        .Field("showIntervalLevel", &Ads::showIntervalLevel)
        .Field("minLevel", &Ads::minLevel)
        .Field("interstitialShowedEvent", &Ads::interstitialShowedEvent)
        .Field("interstitialClosedEvent", &Ads::interstitialClosedEvent)
        .Field("banner", &Ads::banner)
        .Field("maxBannerDelayTime", &Ads::maxBannerDelayTime)
        .Field("bannerPos", &Ads::bannerPos)
        .Field("bannerShowedEvent", &Ads::bannerShowedEvent)
        .Field("bannerHidEvent", &Ads::bannerHidEvent)
        .Method("ShowRewarded", &Ads::ShowRewarded)
        .Method("ShowInterstitial", &Ads::ShowInterstitial)
        .Method("OnLevelEnded", &Ads::OnLevelEnded)
        .Method("ResetInterstitialInterval", &Ads::ResetInterstitialInterval)
        .Method("ShowBanner", &Ads::ShowBanner)
        .Method("HideBanner", &Ads::HideBanner);
}

// Without a back-end the set-up ends after the counts are reset: nothing is loaded, the
// initialised event is not raised, and both availability checks answer false.
void Ads::Initialize() {
    Engine::DontDestroyOnLoad(&gameObject());
    Quodrik::Log("Initialize");
    playedLevelCount = 0;
    interstitialPlayedLevelCountReset = 0;
    if (!deviceMediation)
        return;
    // A back-end that reports ready on its own thread is answered on the main thread, from the queue.
    deviceMediation->Initialize([this, queue = queue_.shared] {
        // Formats are subscribed and their loads requested before the initialised event goes out,
        // so its listeners find the front already wired.
        auto ready = [this] {
            LoadAll();
            Raise(adsInitializedEvent);
        };
        // A report on the main thread is handled at once, without waiting for a tick. This
        // includes a back-end that reports ready from inside its own Initialize call.
        if (Engine::MainThread::IsCurrent()) {
            ready();
        } else {
            std::lock_guard lock(queue->mutex);
            queue->actions.push_back(ready);
        }
    });
}

// The lock is held while the action runs, which is why the mutex is recursive: a handler may ask
// the back-end to load, and a back-end that answers on the same thread appends to this queue
// again. With one action per tick, three callbacks arriving together take three ticks, in the
// order they were queued.
void Ads::Tick() {
    std::lock_guard lock(queue_.shared->mutex);
    if (queue_.shared->actions.empty())
        return;
    // Taken off the queue before it runs, so anything the handler appends joins behind the actions
    // still waiting and QueuedCount leaves out the one in progress.
    const std::function<void()> action = std::move(queue_.shared->actions.front());
    queue_.shared->actions.pop_front();
    action();
}

void Ads::Enqueue(std::function<void()> action) {
    std::lock_guard lock(queue_.shared->mutex);
    queue_.shared->actions.push_back(std::move(action));
}

size_t Ads::QueuedCount() const {
    std::lock_guard lock(queue_.shared->mutex);
    return queue_.shared->actions.size();
}

// The forwarder holds its own share of the queue and copies the event's arguments into the queued
// action, because the handler runs after the back-end's call has returned.
template <class... Args>
std::function<void(Args...)> Ads::Forward(void (Ads::*handler)(Args...)) {
    return [this, handler, queue = queue_.shared](Args... args) {
        std::lock_guard lock(queue->mutex);
        queue->actions.push_back([this, handler, args...] { (this->*handler)(args...); });
    };
}

// Not a template, so it is preferred for handlers taking a constant string reference. Its
// forwarder takes the text by value, as ErrorEvent passes it, and the queued action owns that text
// until the handler has read it.
std::function<void(std::string)> Ads::Forward(void (Ads::*handler)(const std::string&)) {
    return [this, handler, queue = queue_.shared](std::string error) {
        std::lock_guard lock(queue->mutex);
        queue->actions.push_back([this, handler, error = std::move(error)] { (this->*handler)(error); });
    };
}

// The revenue goes back to the back-end that announced it, but through the queue, so OnAdPaid is
// called from Tick. The order must match AdPaidEvent: unit, revenue, network, placement, format.
// Four of the five are strings, so the compiler would not notice a swap.
std::function<void(std::string, double, std::string, std::string, std::string)> Ads::ForwardAdPaid() {
    return [this, queue = queue_.shared](std::string unit, double revenue, std::string network, std::string placement,
                                         std::string format) {
        std::lock_guard lock(queue->mutex);
        queue->actions.push_back([this, unit, revenue, network, placement, format] {
            deviceMediation->OnAdPaid(unit, revenue, network, placement, format);
        });
    };
}

// Each format is subscribed before its load is requested, so a result reported during the load
// call is not missed. This is meant to run once: subscribing adds handlers without removing
// earlier ones, and a second pass would handle each event twice.
void Ads::LoadAll() {
    if (banner) {
        SubscribeBanner();
        LoadBanner();
    }
    if (interstitial) {
        SubscribeInterstitial();
        LoadInterstitial();
    }
    if (rewarded) {
        SubscribeRewarded();
        LoadRewarded();
    }
}

void Ads::SubscribeBanner() {
    AbstractMediation& m = *deviceMediation;
    m.OnBannerLoaded.Add(Forward(&Ads::OnBannerLoaded));
    // The banner's error text is not kept.
    m.OnBannerFailedToLoad.Add([forward = Forward(&Ads::OnBannerFailedToLoad)](std::string) { forward(); });
    m.OnBannerOpening.Add(Forward(&Ads::OnBannerOpening));
    m.OnBannerClosed.Add(Forward(&Ads::OnBannerClosed));
    m.OnBannerLeavingApplication.Add(Forward(&Ads::OnBannerLeavingApplication));
    m.OnBannerAdPaid.Add(ForwardAdPaid());
}

void Ads::SubscribeInterstitial() {
    AbstractMediation& m = *deviceMediation;
    m.OnInterstitialLoaded.Add(Forward(&Ads::OnInterstitialLoaded));
    m.OnInterstitialFailedToLoad.Add(Forward(&Ads::OnInterstitialFailedToLoad));
    m.OnInterstitialShow.Add(Forward(&Ads::OnInterstitialShow));
    m.OnInterstitialFailedToShow.Add(Forward(&Ads::OnInterstitialFailedToShow));
    m.OnInterstitialClicked.Add(Forward(&Ads::OnInterstitialClicked));
    m.OnInterstitialClosed.Add(Forward(&Ads::OnInterstitialClosed));
    m.OnInterstitialLeavingApplication.Add(Forward(&Ads::OnInterstitialLeavingApplication));
    m.OnInterstitialAdPaid.Add(ForwardAdPaid());
}

void Ads::SubscribeRewarded() {
    AbstractMediation& m = *deviceMediation;
    m.OnRewardedLoaded.Add(Forward(&Ads::OnRewardedLoaded));
    m.OnRewardedFailedToLoad.Add(Forward(&Ads::OnRewardedFailedToLoad));
    m.OnRewardedShow.Add(Forward(&Ads::OnRewardedShow));
    m.OnRewardedFailedToShow.Add(Forward(&Ads::OnRewardedFailedToShow));
    m.OnRewardedClicked.Add(Forward(&Ads::OnRewardedClicked));
    m.OnRewardedUserEarnedReward.Add(Forward(&Ads::OnRewardedUserEarnedReward));
    m.OnRewardedClosed.Add(Forward(&Ads::OnRewardedClosed));
    m.OnRewardedAdPaid.Add(ForwardAdPaid());
}

// Time stamps and the interval check both read this clock, so their differences are consistent.
float Ads::GameClock() {
    return Engine::Time::time();
}

// `delay` refers to the format's own field, so the wait grows from one failure to the next. With a
// cap of 30 the waits are 5, 10, 15, 20, 25 and 30 seconds and then stay at 30, until a successful
// load sets the field back to 0.
void Ads::DelayLoad(const char* step, float& delay, float cap, void (Ads::*load)()) {
    delay = std::min(delay + kRetryStep, cap);
    Quodrik::Log(step, delay);
    Kelvane::Utils::BehaviourExtension::Delay(*this, delay, true, [this, load] { (this->*load)(); });
}

// The request is stored before the check because completion and closing arrive later as separate
// events and read it from the field. Only the latest request is kept. When an advertisement is
// ready, the requester hears OnAvailable and the showed event is raised before the back-end takes
// over; otherwise only OnNotAvailable is called.
void Ads::ShowRewarded(const Kelvane::Events::AdsShowRewardedData& data) {
    adsShowRewardedData = data;
    if (IsRewardedAvailable()) {
        Call(data.OnAvailable);
        Quodrik::Log("ShowRewarded");
        Raise(rewardedShowedEvent);
        deviceMediation->ShowRewarded();
    } else {
        Call(data.OnNotAvailable);
    }
}

bool Ads::IsRewardedAvailable() {
    Quodrik::Log("IsRewardedAvailable");
    return deviceMediation && deviceMediation->IsRewardedAvailable();
}

void Ads::ShowInterstitial() {
    if (!IsInterstitialAvailable())
        return;
    Quodrik::Log("ShowInterstitial");
    Raise(interstitialShowedEvent);
    deviceMediation->ShowInterstitial();
}

// A missing setting refuses, so all three must be assigned. Take a minimum of 3 levels, an
// interval of 60 and 2 levels between showings: with 3 levels ended, 2 of them since the last
// reset, and the last stamp at 50, a clock of 100 refuses because 50 is below 60, while 110 passes
// on to the back-end's own check.
bool Ads::IsInterstitialAvailable() {
    if (!minLevel || playedLevelCount < minLevel->Value().LongValue)
        return false;
    // The stamp starts at 0, so the first interstitial also waits until the clock itself has
    // reached the interval.
    if (!showInterval || GameClock() - interstitialLastTimeShow < showInterval->Value().DoubleValue)
        return false;
    if (!showIntervalLevel || interstitialPlayedLevelCountReset < showIntervalLevel->Value().LongValue)
        return false;
    return deviceMediation && deviceMediation->IsInterstitialAvailable();
}

// The first count keeps rising and is compared with the minimum level; the second starts again
// after each interstitial and measures the gap between two.
void Ads::OnLevelEnded() {
    ++playedLevelCount;
    ++interstitialPlayedLevelCountReset;
}

// Passing false restarts only the time part of the pacing, and the levels already ended still
// count toward the next interstitial.
void Ads::ResetInterstitialInterval(bool resetPlayedLevelCount) {
    interstitialLastTimeShow = GameClock();
    if (resetPlayedLevelCount)
        interstitialPlayedLevelCountReset = 0;
}

void Ads::LoadBanner() {
    Quodrik::Log("LoadBanner");
    deviceMediation->LoadBanner(bannerPos);
}

// Also called when a banner finishes loading, so the showed event is raised for that as well as
// for a direct request.
void Ads::ShowBanner() {
    Quodrik::Log("ShowBanner");
    deviceMediation->ShowBanner();
    Raise(bannerShowedEvent);
}

void Ads::HideBanner() {
    Quodrik::Log("HideBanner");
    deviceMediation->HideBanner();
    Raise(bannerHidEvent);
}

void Ads::LoadInterstitial() {
    Quodrik::Log("LoadInterstitial");
    deviceMediation->LoadInterstitial();
}

void Ads::LoadRewarded() {
    Quodrik::Log("LoadRewarded");
    deviceMediation->LoadRewarded();
}

// A loaded banner goes straight on screen, unlike the other two formats, which wait for a request.
// Clearing the wait makes the next failure start again from 5 seconds.
void Ads::OnBannerLoaded() {
    Quodrik::Log("OnBannerLoaded");
    bannerDelayTime = 0;
    ShowBanner();
}

void Ads::OnBannerFailedToLoad() {
    Quodrik::Log("OnBannerFailedToLoad");
    DelayLoad("DelayLoadBanner", bannerDelayTime, maxBannerDelayTime, &Ads::LoadBanner);
}

void Ads::OnBannerOpening() {
    Quodrik::Log("OnBannerOpening");
}

void Ads::OnBannerClosed() {
    Quodrik::Log("OnBannerClosed");
}

void Ads::OnBannerLeavingApplication() {
    Quodrik::Log("OnBannerLeavingApplication");
}

// Only the wait is reset; the advertisement stays with the back-end until ShowInterstitial passes
// the pacing gate.
void Ads::OnInterstitialLoaded() {
    Quodrik::Log("OnInterstitialLoaded");
    interstitialDelayTime = 0;
}

void Ads::OnInterstitialFailedToLoad(const std::string& error) {
    Quodrik::Log("OnInterstitialFailedToLoad", error);
    DelayLoad("DelayLoadInterstitial", interstitialDelayTime, maxInterstitialDelayTime, &Ads::LoadInterstitial);
}

void Ads::OnInterstitialShow() {
    Quodrik::Log("OnInterstitialShow");
}

// A failed showing is treated like a failed load: a new one is requested after the wait, and both
// kinds of failure lengthen the same delay.
void Ads::OnInterstitialFailedToShow(const std::string& error) {
    Quodrik::Log("OnInterstitialFailedToShow", error);
    DelayLoad("DelayLoadInterstitial", interstitialDelayTime, maxInterstitialDelayTime, &Ads::LoadInterstitial);
}

void Ads::OnInterstitialClicked() {
    Quodrik::Log("OnInterstitialClicked");
}

// The pacing restarts at the close rather than at the showing, so time spent watching does not
// count toward the interval. The next interstitial is requested right away to be ready when the
// gate opens.
void Ads::OnInterstitialClosed() {
    Quodrik::Log("OnInterstitialClosed");
    Raise(interstitialClosedEvent);
    interstitialLastTimeShow = GameClock();
    interstitialPlayedLevelCountReset = 0;
    LoadInterstitial();
}

void Ads::OnInterstitialLeavingApplication() {
    Quodrik::Log("OnInterstitialLeavingApplication");
}

// Tells listeners that availability may have changed, so that they can ask again.
void Ads::OnRewardedLoaded() {
    Quodrik::Log("OnRewardedLoaded");
    rewardedDelayTime = 0;
    Raise(rewardedChangedEvent);
}

void Ads::OnRewardedFailedToLoad(const std::string& error) {
    Quodrik::Log("OnRewardedFailedToLoad", error);
    DelayLoad("DelayLoadRewarded", rewardedDelayTime, maxRewardedDelayTime, &Ads::LoadRewarded);
}

void Ads::OnRewardedShow() {
    Quodrik::Log("OnRewardedShow");
}

void Ads::OnRewardedFailedToShow(const std::string& error) {
    Quodrik::Log("OnRewardedFailedToShow", error);
    DelayLoad("DelayLoadRewarded", rewardedDelayTime, maxRewardedDelayTime, &Ads::LoadRewarded);
}

void Ads::OnRewardedClicked() {
    Quodrik::Log("OnRewardedClicked");
}

// The reward is given here and not at the close, through the callback stored by the latest
// ShowRewarded. The watch event carries 1 for each advertisement rewarded.
void Ads::OnRewardedUserEarnedReward() {
    Quodrik::Log("OnRewardedUserEarnedReward");
    Call(adsShowRewardedData.OnCompleted);
    if (watchAdsEvent)
        watchAdsEvent->Raise(Kelvane::DataType::ShortDouble(1));
}

// Runs the close callback whether or not a reward was earned, since the reward has its own event.
// The changed event tells listeners to check availability again.
void Ads::OnRewardedClosed() {
    Quodrik::Log("OnRewardedClosed");
    Call(adsShowRewardedData.OnClosed);
    Raise(rewardedClosedEvent);
    Raise(rewardedChangedEvent);
    // Watching a rewarded advertisement also restarts the interstitial's time interval, but the
    // count of levels ended is kept.
    interstitialLastTimeShow = GameClock();
    LoadRewarded();
}

}  // namespace Torvask
