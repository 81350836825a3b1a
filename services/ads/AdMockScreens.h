#pragma once

#include "engine/core/Handle.h"
#include "framework/common/RandomImage.h"
#include "framework/core/BaseMono.h"

namespace Engine {
class Registry;
}
namespace Kelvane::Events {
class Event;
}

namespace Torvask {

// A stand-in advertisement screen: a placeholder picture, hidden until the advertisement shows.
class AdMockScreen : public Kelvane::Core::BaseMono {
public:
    Engine::Handle<Kelvane::Common::RandomImage> image;

    static void Reflect(Engine::Registry& registry);

    void Initialize() override { SetPictureShown(false); }
    void OnShow() { SetPictureShown(true); }

protected:
    void SetPictureShown(bool shown);
};

class BannerMockUI : public AdMockScreen {
public:
    void OnHide() { SetPictureShown(false); }
};

class InterstitialMockUI : public AdMockScreen {
public:
    Kelvane::Events::Event* adsCloseInterstitialMockEvent = nullptr;
    void OnClose();
};

class RewardMockUI : public AdMockScreen {
public:
    Kelvane::Events::Event* adsCompleteRewardMockEvent = nullptr;
    Kelvane::Events::Event* adsCloseRewardMockEvent = nullptr;
    // The advertisement watched to the end: the reward, then the close.
    void OnComplete();
    // Closed early: the close alone.
    void OnCancel();
};

}  // namespace Torvask
