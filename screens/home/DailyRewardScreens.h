#pragma once

#include <memory>
#include <vector>

#include "engine/core/Handle.h"
#include "engine/math/Color.h"
#include "engine/render/Sprite.h"
#include "framework/core/BaseMono.h"
#include "framework/types/ShortDouble.h"
#include "framework/ui/popups/BasePopup.h"
#include "screens/home/TabBadges.h"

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
namespace Kelvane::Variables {
class ShortDoubleVariable;
}

namespace Torvask {
class DailyReward;
class OfflineReward;
class RewardConfig;
class RewardDataCollection;
}  // namespace Torvask

namespace Torvask::UI {

// The daily reward button's badge: shows while a day can be claimed.
class DailyRewardButton : public TabBadge {
public:
    DailyReward* dailyReward = nullptr;

    void ListenEvents() override;
    void StopListenEvents() override;
    void OnChanged() { Refresh(); }

    static void Reflect(Engine::Registry& registry);

protected:
    bool Holds() const override;
};

// One day of the daily calendar: its number, the first reward of the day's configuration, and its state (claimed
// with a checkmark, claimable with a border and a glow, or waiting with neither).
class DailyRewardItem : public Kelvane::Core::BaseMono {
public:
    Engine::Handle<Engine::GameObject> day;
    Engine::Handle<Engine::GameObject> border;
    Engine::Handle<Engine::GameObject> glow;
    Engine::Handle<Engine::GameObject> checkmark;
    Engine::Handle<Engine::Text> dayText;
    Engine::Handle<Engine::Image> icon;
    Engine::Handle<Engine::Text> count;
    Engine::Sprite* chestWood = nullptr;
    Engine::Sprite* chestRare = nullptr;
    Engine::Sprite* chestGold = nullptr;
    Engine::Sprite* diamond = nullptr;
    Engine::Sprite* gold = nullptr;
    Engine::Color goldTextColor = Engine::Color::white();
    Engine::Color diamondTextColor = Engine::Color::white();

    void Setup(const RewardConfig* rewardConfig, int dayIndex, bool claimed, bool claimable);

    static void Reflect(Engine::Registry& registry);
};

// The seven-day calendar: the claimed and waiting days in day order, then the arrow group, then the days that can be
// claimed; the claim button takes the next day.
class DailyRewardPopup : public Kelvane::UI::Popups::BasePopup {
public:
    DailyReward* dailyReward = nullptr;
    // One per day of the cycle, day 1 first.
    std::vector<Engine::Handle<DailyRewardItem>> items;
    Engine::Handle<Engine::GameObject> claimButton;
    Engine::Handle<Engine::GameObject> arrowGroup;
    RewardDataCollection* rewardCollection = nullptr;
    Kelvane::Events::Event* showRewardPopupEvent = nullptr;

    void ListenEvents() override;
    void StopListenEvents() override;
    void Refresh();
    void OnClaimClicked();

    static void Reflect(Engine::Registry& registry);

protected:
    void BeforeShow(const std::any& data) override;

private:
    // Cells beyond the day configurations are hidden; said once.
    bool reportedExtraCells_ = false;
};

// The gold earned while away, copied when the popup shows: closing pays it, a completed rewarded advertisement pays
// it twice instead. Each showing pays once, whichever comes first.
class OfflinePopup : public Kelvane::UI::Popups::BasePopup {
public:
    OfflineReward* offlineReward = nullptr;
    Kelvane::Variables::ShortDoubleVariable* gold = nullptr;
    Engine::Handle<Engine::Text> bonusText;
    Kelvane::Events::AdsShowRewardedEvent* adsShowRewardedEvent = nullptr;
    // Feeds the offline-claim missions.
    Kelvane::Events::ShortDoubleEvent* claimOffLineEvent = nullptr;
    Kelvane::Events::FlyCoinEvent* flyCoinEvent = nullptr;

    // Run time: the bonus copied at show time.
    Kelvane::DataType::ShortDouble bonus;

    // The collect button and every other way of closing: pays the bonus once, then closes.
    void Close() override;
    // The double button: the completion of a rewarded advertisement pays twice the bonus and closes.
    void OnClickAds();

    static void Reflect(Engine::Registry& registry);

protected:
    void BeforeShow(const std::any& data) override;

private:
    // One showing's payment, shared with an advertisement's completion, which may come after the popup is gone: it
    // then pays through the data assets alone.
    struct Showing {
        Kelvane::DataType::ShortDouble bonus;
        bool paid = false;
        OfflineReward* offlineReward = nullptr;
        Kelvane::Variables::ShortDoubleVariable* gold = nullptr;
        Kelvane::Events::ShortDoubleEvent* claimOffLineEvent = nullptr;
    };
    // Pays the bonus times `factor` unless this showing is paid; true when this call paid it.
    static bool Pay(Showing& showing, double factor);
    void FlyCoins();

    std::shared_ptr<Showing> showing_ = std::make_shared<Showing>();
};

void ReflectDailyRewardScreens(Engine::Registry& registry);

}  // namespace Torvask::UI
