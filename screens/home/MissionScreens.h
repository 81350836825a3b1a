#pragma once

#include <vector>

#include "engine/core/Handle.h"
#include "framework/core/BaseMono.h"
#include "framework/types/ShortDouble.h"
#include "framework/ui/popups/BasePopup.h"
#include "framework/ui/tabs/BaseTab.h"
#include "framework/ui/tabs/BaseTabButton.h"
#include "framework/ui/tabs/BaseTabController.h"
#include "screens/home/TabBadges.h"

namespace Engine {
class GameObject;
class Image;
class RectTransform;
class Registry;
class Text;
}  // namespace Engine
namespace Kelvane::Common {
class ShakeRotateAnimation;
}
namespace Kelvane::Events {
class Event;
class FlyCoinEvent;
}  // namespace Kelvane::Events
namespace Kelvane::Variables {
class ShortDoubleVariable;
}

namespace Torvask {
class Mission;
class MissionChestData;
class MissionGroup;
class RewardDataCollection;
}  // namespace Torvask

namespace Torvask::UI {

// The medal bar of a mission group is full at this many medals.
inline constexpr double kFullMedalBar = 100.0;

// The missions of a group in the order their rows show them: claimable first, then open ones, then claimed ones;
// within each, the smaller reward first. Stable, so equal missions keep the group's order.
std::vector<Mission*> SortedForRows(const std::vector<Mission*>& missions);

// One mission row: its description, its progress for summing missions, the medals it pays, and the collect button
// once the target is reached. Follows its mission's changes while enabled.
class MissionItem : public Kelvane::Core::BaseMono {
public:
    Engine::Handle<Engine::Text> label;
    Engine::Handle<Engine::Text> progressText;
    Engine::Handle<Engine::Image> progressBar;
    Engine::Handle<Engine::GameObject> progressGroup;
    Engine::Handle<Engine::Text> medalText1;
    Engine::Handle<Engine::Text> medalText2;
    Engine::Handle<Engine::GameObject> uncheck;
    Engine::Handle<Engine::GameObject> checkmark;
    Engine::Handle<Engine::GameObject> medal;
    Engine::Handle<Engine::GameObject> button;
    Kelvane::Events::FlyCoinEvent* flyCoinEvent = nullptr;

    // Run time: the mission shown.
    Mission* mission = nullptr;

    // Shows another mission; an enabled row moves its subscription and refreshes at once.
    void Setup(Mission* shown);
    void ListenEvents() override;
    void StopListenEvents() override;
    void DoEnable() override { Refresh(); }
    void Refresh();
    // The collect button: claims a reached mission and flies coins from the button.
    void Collect();

    static void Reflect(Engine::Registry& registry);

private:
    Mission* listened_ = nullptr;
};

// Rows made from a template, one per mission of a group, and handed the group's missions in row order.
struct MissionRows {
    // One row per mission under `content`, laid out at once.
    static std::vector<Engine::Handle<MissionItem>> Build(const MissionGroup* group, const MissionItem* prefab,
                                                          Engine::RectTransform* content);
    static void Assign(const MissionGroup* group, const std::vector<Engine::Handle<MissionItem>>& rows);
};

// A medal chest of a mission group: closed with its medal count until claimed, shaking once the medals reach it;
// claiming grants its rewards and opens the reward popup. Medals are never spent.
class MissionChest : public Kelvane::Core::BaseMono {
public:
    Kelvane::Variables::ShortDoubleVariable* currency = nullptr;
    Engine::Handle<Engine::Text> requireMedalText;
    Kelvane::Events::Event* showRewardPopupEvent = nullptr;
    MissionChestData* data = nullptr;
    Engine::Handle<Engine::GameObject> open;
    Engine::Handle<Engine::GameObject> close;
    Engine::Handle<Kelvane::Common::ShakeRotateAnimation> animation;
    RewardDataCollection* rewardCollection = nullptr;

    void ListenEvents() override;
    void StopListenEvents() override;
    void DoEnable() override { Refresh(); }
    void OnMedalChanged(Kelvane::DataType::ShortDouble) { Refresh(); }
    void Refresh();
    // The chest's button: nothing unless unclaimed and within the medals.
    void Claim();

    static void Reflect(Engine::Registry& registry);

private:
    bool Reached() const;
};

// The page of one mission group in the missions popup: its rows, the medal bar and the time left in the period.
class MissionTab : public Kelvane::UI::Tabs::BaseTab {
public:
    MissionGroup* missionGroup = nullptr;
    MissionItem* prefab = nullptr;
    Engine::Handle<Engine::RectTransform> content;
    Engine::Handle<Engine::Image> progress;
    Engine::Handle<Engine::Text> medalText;
    Engine::Handle<Engine::Text> remainTime;

    // Run time: one row per mission of the group.
    std::vector<Engine::Handle<MissionItem>> missionItems;

    void Setup() override;
    // Sorts the rows each time the page opens.
    void DoEnable() override;
    void OnMedalChanged(Kelvane::DataType::ShortDouble value);
    void Tick() override;

    static void Reflect(Engine::Registry& registry);
};

// A mission group's tab button: the selected or the normal look, and a badge while the group has something to claim.
class MissionTabButton : public Kelvane::UI::Tabs::BaseTabButton {
public:
    Engine::Handle<Engine::GameObject> activate;
    Engine::Handle<Engine::GameObject> deactivate;
    MissionGroup* missionGroup = nullptr;
    Engine::Handle<Engine::GameObject> noti;

    void OnSelected() override;
    void OnDeselected() override;
    void ListenEvents() override;
    void StopListenEvents() override;
    void DoEnable() override { Refresh(); }
    void Refresh();

    static void Reflect(Engine::Registry& registry);

private:
    void ShowLook(bool selectedLook);
};

// The missions popup's tabs: the first group's tab opens first.
class MissionTabController : public Kelvane::UI::Tabs::BaseTabController {
public:
    void Initialize() override;

    static void Reflect(Engine::Registry& registry);
};

// The home screen's missions button badge: shows while any of its groups has something to claim.
class MissionButton : public TabBadge {
public:
    std::vector<MissionGroup*> missionGroups;

    void ListenEvents() override;
    void StopListenEvents() override;
    void OnChanged() { Refresh(); }
    void OnMedalChanged(Kelvane::DataType::ShortDouble) { Refresh(); }

    static void Reflect(Engine::Registry& registry);

protected:
    bool Holds() const override;
};

// The achievements: one row per mission of the group, sorted each time the popup shows.
class AchievementPopup : public Kelvane::UI::Popups::BasePopup {
public:
    MissionGroup* missionGroup = nullptr;
    MissionItem* prefab = nullptr;
    Engine::Handle<Engine::RectTransform> content;

    // Run time: one row per mission of the group.
    std::vector<Engine::Handle<MissionItem>> missionItems;

    static void Reflect(Engine::Registry& registry);

protected:
    void Setup() override;
    void BeforeShow(const std::any& data) override;
};

void ReflectMissionScreens(Engine::Registry& registry);

}  // namespace Torvask::UI
