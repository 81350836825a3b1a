#pragma once

#include <condition_variable>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <random>
#include <string>
#include <thread>
#include <utility>

#include <nlohmann/json.hpp>

#include "engine/core/Handle.h"
#include "engine/platform/AdPlaceholder.h"
#include "engine/platform/Advertising.h"

namespace Engine {

// The desktop stand-in for an advertising mediation service. Fill, show failures, latency, show length and revenue
// of each format come from the "advertising" section of the content's settings.json and are drawn from a generator
// of its own, seeded there. A worker thread, started by initialisation, makes every callback. Latencies run on the
// engine's real time: at input polling the frame waits until every callback due by then has been made, so a run
// with the same input gets its callbacks in the same frames.
class SimulatedAdvertising : public AdvertisingService {
public:
    struct FormatSettings {
        float fill = 1;
        float showFailure = 0;
        float latencyMin = 0.5f;
        float latencyMax = 0.5f;
        float showLength = 5;
        double revenue = 0.01;
    };
    struct Settings {
        uint32_t seed = 1;
        float initializeLatency = 0.2f;
        FormatSettings banner;
        FormatSettings interstitial;
        FormatSettings rewarded;
    };
    // Reads the "advertising" section; members left out keep their defaults. False, with the reason, when a member
    // is of the wrong kind or out of range.
    static bool ReadSettings(const nlohmann::json& section, Settings& settings, std::string& error);
    static constexpr const char* kNetworkName = "simulated_network";

    SimulatedAdvertising();
    ~SimulatedAdvertising() override;

    std::string name() const override { return "desktop_simulation"; }
    void SetListener(AdvertisingListener* listener) override;
    void SetSdkKey(const std::string&) override {}
    void SetUserId(const std::string&) override {}
    void SetVerboseLogging(bool) override {}
    // Reads the settings, starts the worker and reports the service ready after its latency.
    void InitializeSdk() override;

    void CreateBanner(const std::string& unitId, BannerPlacement placement) override;
    void ShowBanner(const std::string& unitId) override;
    void HideBanner(const std::string& unitId) override;
    void LoadInterstitial(const std::string& unitId) override { Load(AdFormat::Interstitial, unitId); }
    void ShowInterstitial(const std::string& unitId) override { ShowFullScreen(AdFormat::Interstitial, unitId); }
    bool IsInterstitialReady(const std::string& unitId) override { return IsReady(AdFormat::Interstitial, unitId); }
    void LoadRewardedAd(const std::string& unitId) override { Load(AdFormat::Rewarded, unitId); }
    void ShowRewardedAd(const std::string& unitId) override { ShowFullScreen(AdFormat::Rewarded, unitId); }
    bool IsRewardedAdReady(const std::string& unitId) override { return IsReady(AdFormat::Rewarded, unitId); }

    // Makes, on the worker, every callback due by `now` (engine real time) and returns once they are made.
    void DeliverDue(double now);
    // Joins the worker and forgets every scheduled callback and every advertisement.
    void Stop();

    const Settings& settings() const { return settings_; }
    // The advertisement on screen, if any.
    AdPlaceholder* showing() const { return showing_.Get(); }

private:
    using Call = std::function<void(AdvertisingListener&)>;
    struct UnitState {
        bool loading = false;
        bool ready = false;
    };

    void Load(AdFormat format, const std::string& unitId);
    void ShowFullScreen(AdFormat format, const std::string& unitId);
    bool IsReady(AdFormat format, const std::string& unitId);
    const FormatSettings& SettingsOf(AdFormat format) const;
    // Runs `call` on the worker `delay` seconds of real time from now.
    void Schedule(double delay, Call call);
    float Draw();
    float Latency(const FormatSettings& format);
    AdInfo Revenue(AdFormat format, const std::string& unitId) const;
    void Work();

    Settings settings_;
    std::mt19937 random_;
    std::map<std::pair<AdFormat, std::string>, UnitState> units_;
    std::map<std::string, BannerPlacement> bannerPlacements_;
    Handle<AdPlaceholder> showing_;
    Handle<AdPlaceholder> banner_;
    // Read by the placeholders' callbacks, which may outlive the service.
    std::shared_ptr<SimulatedAdvertising*> self_;

    std::mutex mutex_;
    std::condition_variable changed_;
    std::multimap<std::pair<double, uint64_t>, Call> due_;
    uint64_t scheduled_ = 0;
    double published_ = -1;
    double delivered_ = -1;
    bool stopping_ = false;
    AdvertisingListener* listener_ = nullptr;
    std::thread worker_;
};

}  // namespace Engine
