#pragma once

#include "engine/core/Handle.h"
#include "framework/core/BaseMono.h"
#include "framework/types/ShortDouble.h"

namespace Engine {
class GameObject;
class Image;
class Registry;
class Text;
}  // namespace Engine
namespace Kelvane::Events {
class AdsShowRewardedEvent;
class Event;
class FlyCoinEvent;
class ShortDoubleEvent;
}  // namespace Kelvane::Events
namespace Kelvane::UI::Buttons {
class CostButton;
}
namespace Kelvane::Variables {
class ShortDoubleVariable;
}

namespace Torvask {
class ChestShopData;
class GoldPackData;
class RewardDataCollection;
}  // namespace Torvask

namespace Torvask::UI {

// A chest offer of the shop: opens one chest of its kind from the owned ones, for diamonds, or free after a rewarded
// advertisement when its timer allows; the opened chest's rewards go to the reward popup.
class ChestShopButton : public Kelvane::Core::BaseMono {
public:
    ChestShopData* chestShopData = nullptr;
    Kelvane::Variables::ShortDoubleVariable* diamond = nullptr;
    Engine::Handle<Engine::GameObject> adsButton;
    Engine::Handle<Engine::GameObject> diamondButton;
    Engine::Handle<Engine::GameObject> openButton;
    Engine::Handle<Kelvane::UI::Buttons::CostButton> costButton;
    // The wait for the free opening and the openings left until the extra reward; either may be absent.
    Engine::Handle<Engine::Text> remainTimeText;
    Engine::Handle<Engine::Text> remainChestText;
    Engine::Handle<Engine::Text> remainOpenText;
    RewardDataCollection* rewardCollection = nullptr;
    Kelvane::Events::Event* showRewardPopupEvent = nullptr;
    Kelvane::Events::AdsShowRewardedEvent* adsShowRewardedEvent = nullptr;
    // Raised with 1 for a chest bought with diamonds.
    Kelvane::Events::ShortDoubleEvent* buyItemAtShopEvent = nullptr;

    void ListenEvents() override;
    void StopListenEvents() override;
    void DoEnable() override { Refresh(); }
    // The timer text, then the free opening's wait (which refreshes the offer once it is over).
    void Tick() override;
    void OnDiamondChanged(Kelvane::DataType::ShortDouble) { Refresh(); }
    void Refresh();
    void RefreshTimer();

    void OnClickOpen();
    void OnClickDiamond();
    void OnClickAds();

    static void Reflect(Engine::Registry& registry);

private:
    void Open();
};

// A gold pack of the shop: its gold for diamonds, or free after a rewarded advertisement when its timer allows; it
// offers one of the two, never both.
class GoldPackButton : public Kelvane::Core::BaseMono {
public:
    GoldPackData* data = nullptr;
    Engine::Handle<Engine::Image> icon1;
    Engine::Handle<Engine::Text> desc;
    Engine::Handle<Kelvane::UI::Buttons::CostButton> costButton;
    Engine::Handle<Engine::GameObject> adsButton;
    Kelvane::Variables::ShortDoubleVariable* diamond = nullptr;
    Kelvane::Events::AdsShowRewardedEvent* adsShowRewardedEvent = nullptr;
    Kelvane::Events::ShortDoubleEvent* buyItemAtShopEvent = nullptr;
    Kelvane::Events::FlyCoinEvent* flyCoinEvent = nullptr;

    void ListenEvents() override;
    void StopListenEvents() override;
    void DoEnable() override { Refresh(); }
    void Tick() override;
    void OnDiamondChanged(Kelvane::DataType::ShortDouble) { Refresh(); }
    void Refresh();

    void OnPurchaseClicked();
    void OnAdsClicked();

    static void Reflect(Engine::Registry& registry);
};

// How many chests of a kind the player owns; answers the kind's count variable.
class ChestCount : public Kelvane::Core::BaseMono {
public:
    Engine::Handle<Engine::Text> text;

    void OnChanged(int value);

    static void Reflect(Engine::Registry& registry);
};

void ReflectShopScreens(Engine::Registry& registry);

}  // namespace Torvask::UI
