/*
 * Maps the back-end's operations onto the platform's advertising service and the service's
 * callbacks back onto the back-end's events. Each call picks the unit key for its format and the
 * running platform, and availability is asked of the service, not remembered here. The only state
 * shared between the threads under a lock is the completion callback, stored by Initialize and
 * called from OnSdkInitialized.
 */
#include "services/ads/MediationAdapter.h"

#include "engine/platform/DeviceIdentifier.h"
#include "engine/reflect/Registry.h"
#include "framework/events/Channels.h"

namespace Torvask {

namespace {
Engine::AdvertisingService& Service() {
    return Engine::Advertising::Service();
}
// Every key choice below rests on this test, made anew on each call, so creating, showing and
// hiding a banner all use the same unit key.
bool OnIPhone() {
    return Engine::DeviceIdentifier::platform() == Engine::DeviceIdentifier::Platform::IPhone;
}
}  // namespace

void MediationAdapter::Reflect(Engine::Registry& registry) {
    registry.Class<MediationAdapter, AbstractMediation>("Torvask::MediationAdapter")
        .Field("sdkKey", &MediationAdapter::sdkKey)
        .Field("androidRewardedUnitKey", &MediationAdapter::androidRewardedUnitKey)
        .Field("androidInterstitialUnitKey", &MediationAdapter::androidInterstitialUnitKey)
        .Field("androidBannerUnitKey", &MediationAdapter::androidBannerUnitKey)
        .Field("iOSRewardedUnitKey", &MediationAdapter::iOSRewardedUnitKey)
        .Field("iOSInterstitialUnitKey", &MediationAdapter::iOSInterstitialUnitKey)
        .Field("iOSBannerUnitKey", &MediationAdapter::iOSBannerUnitKey)
        .Field("analyticsAdPaidEvent", &MediationAdapter::analyticsAdPaidEvent);
}

const std::string& MediationAdapter::RewardedUnitKey() const {
    return OnIPhone() ? iOSRewardedUnitKey : androidRewardedUnitKey;
}

const std::string& MediationAdapter::InterstitialUnitKey() const {
    return OnIPhone() ? iOSInterstitialUnitKey : androidInterstitialUnitKey;
}

const std::string& MediationAdapter::BannerUnitKey() const {
    return OnIPhone() ? iOSBannerUnitKey : androidBannerUnitKey;
}

// The cases cover every enumerator; the return after the switch catches a number outside 0 to 6,
// such as a 7 cast to the enum.
Engine::BannerPlacement MediationAdapter::Placement(BannerPosition position) {
    switch (position) {
        case BannerPosition::Top:
            return Engine::BannerPlacement::TopCenter;
        case BannerPosition::Bottom:
            return Engine::BannerPlacement::BottomCenter;
        case BannerPosition::TopLeft:
            return Engine::BannerPlacement::TopLeft;
        case BannerPosition::TopRight:
            return Engine::BannerPlacement::TopRight;
        case BannerPosition::BottomLeft:
            return Engine::BannerPlacement::BottomLeft;
        case BannerPosition::BottomRight:
            return Engine::BannerPlacement::BottomRight;
        case BannerPosition::Center:
            return Engine::BannerPlacement::Centered;
    }
    return Engine::BannerPlacement::BottomCenter;
}

void MediationAdapter::Initialize(std::function<void()> onCompleted) {
    {
        // OnSdkInitialized reads the callback on the service's thread, so the store is locked. The
        // scope ends before the service is touched, so no service call runs with the lock held.
        std::lock_guard lock(completionMutex_);
        onCompleted_ = std::move(onCompleted);
    }
    Engine::AdvertisingService& service = Service();
    // The listener, key and user id are set before InitializeSdk, so the start-up has them and its
    // completion finds a listener. Starting first could lose that callback.
    service.SetListener(this);
    service.SetSdkKey(sdkKey);
    service.SetUserId(Engine::DeviceIdentifier::UniqueIdentifier());
    service.SetVerboseLogging(true);
    service.InitializeSdk();
}

void MediationAdapter::OnAdPaid(const std::string& id, double value, const std::string& network,
                                const std::string& placement, const std::string& adFormat) {
    // The service's own name fills the mediation field, and the unit id moves from first place to
    // after the placement.
    if (analyticsAdPaidEvent)
        analyticsAdPaidEvent->Raise(AdRevenue(Service().name(), value, network, placement, id, adFormat));
}

void MediationAdapter::LoadBanner(BannerPosition bannerPosition) {
    // The position is given only on creation; ShowBanner and HideBanner then address the banner by
    // its unit key alone.
    Service().CreateBanner(BannerUnitKey(), Placement(bannerPosition));
}

void MediationAdapter::ShowBanner() {
    Service().ShowBanner(BannerUnitKey());
}

void MediationAdapter::HideBanner() {
    Service().HideBanner(BannerUnitKey());
}

bool MediationAdapter::IsInterstitialAvailable() {
    return Service().IsInterstitialReady(InterstitialUnitKey());
}

void MediationAdapter::LoadInterstitial() {
    Service().LoadInterstitial(InterstitialUnitKey());
}

void MediationAdapter::ShowInterstitial() {
    Service().ShowInterstitial(InterstitialUnitKey());
}

bool MediationAdapter::IsRewardedAvailable() {
    return Service().IsRewardedAdReady(RewardedUnitKey());
}

void MediationAdapter::LoadRewarded() {
    Service().LoadRewardedAd(RewardedUnitKey());
}

void MediationAdapter::ShowRewarded() {
    Service().ShowRewardedAd(RewardedUnitKey());
}

void MediationAdapter::OnSdkInitialized() {
    std::function<void()> completed;
    {
        // Copied under the lock and called outside it: a completion that called Initialize again
        // would otherwise lock the same non-recursive mutex twice on one thread.
        std::lock_guard lock(completionMutex_);
        completed = onCompleted_;
    }
    if (completed)
        completed();
}

void MediationAdapter::OnAdLoaded(Engine::AdFormat format, const std::string&) {
    // The unit id is ignored in these callbacks; the format alone picks the event, so two units of
    // one format would be indistinguishable to listeners.
    switch (format) {
        case Engine::AdFormat::Banner:
            return OnBannerLoaded.Invoke();
        case Engine::AdFormat::Interstitial:
            return OnInterstitialLoaded.Invoke();
        case Engine::AdFormat::Rewarded:
            return OnRewardedLoaded.Invoke();
    }
}

void MediationAdapter::OnAdLoadFailed(Engine::AdFormat format, const std::string&, const std::string& error) {
    switch (format) {
        case Engine::AdFormat::Banner:
            return OnBannerFailedToLoad.Invoke(error);
        case Engine::AdFormat::Interstitial:
            return OnInterstitialFailedToLoad.Invoke(error);
        case Engine::AdFormat::Rewarded:
            return OnRewardedFailedToLoad.Invoke(error);
    }
}

void MediationAdapter::OnAdDisplayed(Engine::AdFormat format, const std::string&) {
    // A displayed banner raises nothing here. The banner's opening event comes from
    // OnBannerExpanded instead.
    if (format == Engine::AdFormat::Interstitial)
        OnInterstitialShow.Invoke();
    if (format == Engine::AdFormat::Rewarded)
        OnRewardedShow.Invoke();
}

void MediationAdapter::OnAdDisplayFailed(Engine::AdFormat format, const std::string&, const std::string& error) {
    if (format == Engine::AdFormat::Interstitial)
        OnInterstitialFailedToShow.Invoke(error);
    if (format == Engine::AdFormat::Rewarded)
        OnRewardedFailedToShow.Invoke(error);
}

void MediationAdapter::OnAdClicked(Engine::AdFormat format, const std::string&) {
    switch (format) {
        case Engine::AdFormat::Banner:
            return OnBannerClicked.Invoke();
        case Engine::AdFormat::Interstitial:
            return OnInterstitialClicked.Invoke();
        case Engine::AdFormat::Rewarded:
            return OnRewardedClicked.Invoke();
    }
}

void MediationAdapter::OnAdHidden(Engine::AdFormat format, const std::string&) {
    // Only full-screen formats report a close this way; a banner's close event comes from
    // OnBannerCollapsed.
    if (format == Engine::AdFormat::Interstitial)
        OnInterstitialClosed.Invoke();
    if (format == Engine::AdFormat::Rewarded)
        OnRewardedClosed.Invoke();
}

void MediationAdapter::OnRewardReceived(const std::string&) {
    // The callback carries no format because only rewarded units grant rewards. It is separate
    // from the close, so a listener must not take OnRewardedClosed as proof of a reward.
    OnRewardedUserEarnedReward.Invoke();
}

void MediationAdapter::OnAdRevenuePaid(Engine::AdFormat format, const Engine::AdInfo& info) {
    // Binds a reference to the chosen event, so the listeners registered on the member itself are
    // called. Anything that is neither banner nor interstitial counts as rewarded.
    AdPaidEvent& event = format == Engine::AdFormat::Banner         ? OnBannerAdPaid
                         : format == Engine::AdFormat::Interstitial ? OnInterstitialAdPaid
                                                                    : OnRewardedAdPaid;
    // The arguments follow the parameter order of OnAdPaid: id, value, network, placement, format.
    event.Invoke(info.unitId, info.revenue, info.networkName, info.placement, info.format);
}

void MediationAdapter::OnBannerExpanded(const std::string&) {
    OnBannerOpening.Invoke();
}

void MediationAdapter::OnBannerCollapsed(const std::string&) {
    OnBannerClosed.Invoke();
}

}  // namespace Torvask
