#pragma once

#include <functional>
#include <string>
#include <vector>

#include "engine/core/Time.h"
#include "services/ads/AbstractMediation.h"

namespace Torvask::Testing {

// A back-end the test drives: it notes every call (with the real time it came at), answers availability as set, and
// keeps its initialisation completion for the test to run.
class ScriptedMediation : public AbstractMediation {
public:
    struct Call {
        std::string name;
        float at;
    };

    void Initialize(std::function<void()> onCompleted) override {
        Note("Initialize");
        completion = std::move(onCompleted);
    }
    void OnApplicationPaused(bool) override {}
    void OnAdPaid(const std::string& id, double value, const std::string&, const std::string&,
                  const std::string& adFormat) override {
        Note("OnAdPaid " + id + " " + std::to_string(static_cast<int>(value)) + " " + adFormat);
    }
    void LoadBanner(BannerPosition) override { Note("LoadBanner"); }
    void ShowBanner() override { Note("ShowBanner"); }
    void HideBanner() override { Note("HideBanner"); }
    bool IsInterstitialAvailable() override { return interstitialReady; }
    void LoadInterstitial() override { Note("LoadInterstitial"); }
    void ShowInterstitial() override { Note("ShowInterstitial"); }
    bool IsRewardedAvailable() override { return rewardedReady; }
    void LoadRewarded() override {
        Note("LoadRewarded");
        if (onLoadRewarded)
            onLoadRewarded();
    }
    void ShowRewarded() override { Note("ShowRewarded"); }

    std::vector<std::string> Names() const {
        std::vector<std::string> names;
        for (const Call& call : calls)
            names.push_back(call.name);
        return names;
    }
    std::vector<float> TimesOf(const std::string& name) const {
        std::vector<float> times;
        for (const Call& call : calls) {
            if (call.name == name)
                times.push_back(call.at);
        }
        return times;
    }

    std::function<void()> completion;
    // What the back-end does when asked to load a rewarded advertisement.
    std::function<void()> onLoadRewarded;
    bool interstitialReady = false;
    bool rewardedReady = false;
    std::vector<Call> calls;

private:
    void Note(std::string name) { calls.push_back({std::move(name), Engine::Time::unscaledTime()}); }
};

}  // namespace Torvask::Testing
