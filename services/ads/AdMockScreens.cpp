/*
 * Plays the part of real advertisements with a picture that is switched on and off and with events
 * that tell listeners how the screen ended. The buttons reach the closing methods by their
 * registered names; each hides the picture first and raises its events afterwards, so listeners
 * run with the screen already gone.
 */
#include "services/ads/AdMockScreens.h"

#include "engine/core/GameObject.h"
#include "engine/reflect/Registry.h"
#include "framework/events/Channels.h"

namespace Torvask {

namespace {
// An event left unassigned is skipped, so a screen still closes without one.
void Raise(Kelvane::Events::Event* event) {
    if (event)
        event->Raise();
}
}  // namespace

void AdMockScreen::Reflect(Engine::Registry& registry) {
    registry.Class<AdMockScreen, Kelvane::Core::BaseMono>("Torvask::AdMockScreen")
        .Field("image", &AdMockScreen::image)
        .Method("OnShow", &AdMockScreen::OnShow);
    // The derived screens name AdMockScreen as their base, which is registered just above.
    registry.Class<BannerMockUI, AdMockScreen>("Torvask::BannerMockUI").Method("OnHide", &BannerMockUI::OnHide);
    registry.Class<InterstitialMockUI, AdMockScreen>("Torvask::InterstitialMockUI")
        .Field("adsCloseInterstitialMockEvent", &InterstitialMockUI::adsCloseInterstitialMockEvent)
        .Method("OnClose", &InterstitialMockUI::OnClose);
    registry.Class<RewardMockUI, AdMockScreen>("Torvask::RewardMockUI")
        .Field("adsCompleteRewardMockEvent", &RewardMockUI::adsCompleteRewardMockEvent)
        .Field("adsCloseRewardMockEvent", &RewardMockUI::adsCloseRewardMockEvent)
        .Method("OnComplete", &RewardMockUI::OnComplete)
        .Method("OnCancel", &RewardMockUI::OnCancel);
}

// Switches the picture's whole object on or off, and does nothing when the image handle is empty.
void AdMockScreen::SetPictureShown(bool shown) {
    if (Kelvane::Common::RandomImage* picture = image.Get())
        picture->gameObject().SetActive(shown);
}

void InterstitialMockUI::OnClose() {
    SetPictureShown(false);
    Raise(adsCloseInterstitialMockEvent);
}

void RewardMockUI::OnComplete() {
    SetPictureShown(false);
    Raise(adsCompleteRewardMockEvent);
    Raise(adsCloseRewardMockEvent);
}

void RewardMockUI::OnCancel() {
    SetPictureShown(false);
    Raise(adsCloseRewardMockEvent);
}

}  // namespace Torvask
