#pragma once

#include <string>

#include "engine/core/Handle.h"
#include "framework/core/BaseMono.h"

namespace Engine {
class Registry;
class Text;
}  // namespace Engine
namespace Kelvane::Events {
class AdsShowRewardedEvent;
}

namespace Torvask {

class Ads;

// The advertising test scenes' panel: a button per format, and a line telling what is loaded and what the last
// rewarded request did.
class AdsTestPanel : public Kelvane::Core::BaseMono {
public:
    Engine::Handle<Ads> ads;
    Kelvane::Events::AdsShowRewardedEvent* adsShowRewardedEvent = nullptr;
    Engine::Handle<Engine::Text> status;

    static void Reflect(Engine::Registry& registry);

    void ToggleBanner();
    void ShowInterstitial();
    // Asks for a rewarded advertisement as a screen does, counting the rewards.
    void ShowRewarded();
    void Update() override;

    int rewards() const { return rewards_; }
    const std::string& lastCallback() const { return last_; }

private:
    int rewards_ = 0;
    bool bannerShown_ = true;
    std::string last_ = "none yet";
};

}  // namespace Torvask
