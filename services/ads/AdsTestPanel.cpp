/*
 * Drives the advertising front from three test buttons and redraws a status text on every update.
 * Banner and interstitial presses go straight to the front, while a rewarded press raises a
 * request on an event channel whose callbacks write the reward count and last result that Update
 * prints.
 */
#include "services/ads/AdsTestPanel.h"

#include "engine/reflect/Registry.h"
#include "engine/ui/Text.h"
#include "framework/events/Channels.h"
#include "services/ads/AbstractMediation.h"
#include "services/ads/Ads.h"

namespace Torvask {

void AdsTestPanel::Reflect(Engine::Registry& registry) {
    registry.Class<AdsTestPanel, Kelvane::Core::BaseMono>("Torvask::AdsTestPanel")
        .Field("ads", &AdsTestPanel::ads)
        .Field("adsShowRewardedEvent", &AdsTestPanel::adsShowRewardedEvent)
        .Field("status", &AdsTestPanel::status)
        .Method("ToggleBanner", &AdsTestPanel::ToggleBanner)
        .Method("ShowInterstitial", &AdsTestPanel::ShowInterstitial)
        .Method("ShowRewarded", &AdsTestPanel::ShowRewarded);
}

void AdsTestPanel::ToggleBanner() {
    Ads* front = ads.Get();
    if (!front)
        return;
    // Flips only once the front is found, so a press without one leaves the flag alone. It starts
    // true, so the first press hides the banner.
    bannerShown_ = !bannerShown_;
    if (bannerShown_) {
        front->ShowBanner();
    } else {
        front->HideBanner();
    }
}

void AdsTestPanel::ShowInterstitial() {
    if (Ads* front = ads.Get())
        front->ShowInterstitial();
}

void AdsTestPanel::ShowRewarded() {
    if (!adsShowRewardedEvent)
        return;
    // The callbacks can outlive the panel, so they hold a handle and look it up again on each call
    // instead of keeping `this`.
    Engine::Handle<AdsTestPanel> self(this);
    auto note = [self](const char* callback) {
        return [self, callback] {
            if (AdsTestPanel* panel = self.Get())
                panel->last_ = callback;
        };
    };
    Kelvane::Events::AdsShowRewardedData request;
    request.OnAvailable = note("shown");
    request.OnNotAvailable = note("not available");
    request.OnCompleted = [self] {
        if (AdsTestPanel* panel = self.Get()) {
            ++panel->rewards_;
            panel->last_ = "rewarded";
        }
    };
    request.OnClosed = note("closed");
    adsShowRewardedEvent->Raise(request);
}

void AdsTestPanel::Update() {
    Engine::Text* line = status.Get();
    Ads* front = ads.Get();
    if (!line || !front || !front->Mediation())
        return;
    AbstractMediation& backEnd = *front->Mediation();
    // The std::string makes this a string concatenation; two C strings can't be added.
    line->SetText("Interstitial: " + std::string(backEnd.IsInterstitialAvailable() ? "ready" : "loading") +
                  "\nRewarded: " + (backEnd.IsRewardedAvailable() ? "ready" : "loading") +
                  "\nRewards earned: " + std::to_string(rewards_) + "\nLast request: " + last_);
}

}  // namespace Torvask
