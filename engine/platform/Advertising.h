#pragma once

#include <memory>
#include <string>

namespace Engine {

enum class AdFormat { Banner, Interstitial, Rewarded };

// Where a banner sits on the screen.
enum class BannerPlacement { TopCenter, BottomCenter, TopLeft, TopRight, BottomLeft, BottomRight, Centered };

// What the service tells of one advertisement's revenue.
struct AdInfo {
    std::string unitId;
    double revenue = 0;
    std::string networkName;
    std::string placement;
    std::string format;
};

// The callbacks of the advertising service. They arrive on the service's own thread, never on the game's.
class AdvertisingListener {
public:
    virtual ~AdvertisingListener() = default;
    virtual void OnSdkInitialized() = 0;
    virtual void OnAdLoaded(AdFormat format, const std::string& unitId) = 0;
    virtual void OnAdLoadFailed(AdFormat format, const std::string& unitId, const std::string& error) = 0;
    virtual void OnAdDisplayed(AdFormat format, const std::string& unitId) = 0;
    virtual void OnAdDisplayFailed(AdFormat format, const std::string& unitId, const std::string& error) = 0;
    virtual void OnAdClicked(AdFormat format, const std::string& unitId) = 0;
    virtual void OnAdHidden(AdFormat format, const std::string& unitId) = 0;
    virtual void OnRewardReceived(const std::string& unitId) = 0;
    virtual void OnAdRevenuePaid(AdFormat format, const AdInfo& info) = 0;
    virtual void OnBannerExpanded(const std::string& unitId) = 0;
    virtual void OnBannerCollapsed(const std::string& unitId) = 0;
};

// The advertising mediation service: initialised with the account key and a user id, it loads and shows banners,
// interstitials and rewarded advertisements by unit key and reports through its listener. Called from the main
// thread.
class AdvertisingService {
public:
    virtual ~AdvertisingService() = default;
    // The service's name as revenue reports give it.
    virtual std::string name() const = 0;
    virtual void SetListener(AdvertisingListener* listener) = 0;
    virtual void SetSdkKey(const std::string& key) = 0;
    virtual void SetUserId(const std::string& userId) = 0;
    virtual void SetVerboseLogging(bool verbose) = 0;
    virtual void InitializeSdk() = 0;

    virtual void CreateBanner(const std::string& unitId, BannerPlacement placement) = 0;
    virtual void ShowBanner(const std::string& unitId) = 0;
    virtual void HideBanner(const std::string& unitId) = 0;
    virtual void LoadInterstitial(const std::string& unitId) = 0;
    virtual void ShowInterstitial(const std::string& unitId) = 0;
    virtual bool IsInterstitialReady(const std::string& unitId) = 0;
    virtual void LoadRewardedAd(const std::string& unitId) = 0;
    virtual void ShowRewardedAd(const std::string& unitId) = 0;
    virtual bool IsRewardedAdReady(const std::string& unitId) = 0;
};

// The service the game uses: the desktop simulation unless another is installed (tests).
class Advertising {
public:
    static AdvertisingService& Service();
    // Null goes back to the desktop simulation.
    static void SetService(std::unique_ptr<AdvertisingService> service);
};

}  // namespace Engine
