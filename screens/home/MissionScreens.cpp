/*
 * Shows missions, medal chests and their badges from data objects that live outside the widgets. A
 * page or popup builds its rows in Setup and binds missions to them later through
 * MissionRows::Assign, so a row object is not tied to one mission. Widgets that follow data add
 * Refresh to its OnChangedEvent in ListenEvents and take the same pair off in StopListenEvents;
 * Refresh then redraws from the current state instead of applying a difference. Claiming changes
 * the mission or chest data first, and the coin flight or reward popup is requested afterwards
 * through events that may be unset.
 */
#include "screens/home/MissionScreens.h"

#include <algorithm>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/RectTransform.h"
#include "engine/reflect/Registry.h"
#include "engine/text/Format.h"
#include "engine/ui/Image.h"
#include "engine/ui/LayoutRebuilder.h"
#include "engine/ui/Text.h"
#include "framework/common/ShakeRotateAnimation.h"
#include "framework/events/Channels.h"
#include "framework/utils/TimeUtils.h"
#include "framework/variables/Variables.h"
#include "services/missions/Mission.h"
#include "services/missions/MissionChestData.h"
#include "services/missions/MissionGroup.h"
#include "stages/rewards/RewardConfig.h"

namespace Torvask::UI {

namespace {
// A handle that resolves to nothing is skipped, so a part left unassigned does not stop the rest
// of a refresh. Write and Fill follow the same rule.
void SetShown(const Engine::Handle<Engine::GameObject>& object, bool shown) {
    if (Engine::GameObject* found = object.Get())
        found->SetActive(shown);
}

void Write(const Engine::Handle<Engine::Text>& text, std::string value) {
    if (Engine::Text* found = text.Get())
        found->SetText(std::move(value));
}

// The amount is a fraction of the full bar, 1 being full, and is passed on without clamping.
void Fill(const Engine::Handle<Engine::Image>& image, double amount) {
    if (Engine::Image* found = image.Get())
        found->SetFillAmount(static_cast<float>(amount));
}

// Smaller keys sort higher: -1 for claimable, 0 for open, 1 for claimed.
int RowKey(const Mission& mission) {
    if (mission.Claimable())
        return -1;
    return mission.Claimed() ? 1 : 0;
}
}  // namespace

// Sorts a copy, so the group's own order stays as it is. Null entries are dropped, which can make
// the result shorter than the input.
std::vector<Mission*> SortedForRows(const std::vector<Mission*>& missions) {
    std::vector<Mission*> sorted;
    for (Mission* mission : missions) {
        if (mission)
            sorted.push_back(mission);
    }
    // RowKey dereferences its mission, so the nulls must be gone by now. A claimable mission
    // paying 20, open ones paying 10 and 5, and a claimed one paying 5 come out as claimable 20,
    // open 5, open 10, claimed 5. Two missions with equal key and reward compare false both ways,
    // as the sort requires.
    std::stable_sort(sorted.begin(), sorted.end(), [](const Mission* a, const Mission* b) {
        const int keyA = RowKey(*a);
        const int keyB = RowKey(*b);
        if (keyA != keyB)
            return keyA < keyB;
        return a->reward < b->reward;
    });
    return sorted;
}

// ---- MissionItem

void MissionItem::Setup(Mission* shown) {
    // A disabled row only remembers the mission; subscribing and drawing wait until it is enabled,
    // when DoEnable runs Refresh.
    if (!isActiveAndEnabled()) {
        mission = shown;
        return;
    }
    // The order matters: ListenEvents overwrites listened_, so the old subscription has to be
    // removed first, and it reads `mission`, so the new one has to be stored before it runs.
    StopListenEvents();
    mission = shown;
    ListenEvents();
    Refresh();
}

void MissionItem::ListenEvents() {
    BaseMono::ListenEvents();
    // Remembers which mission holds the subscription, because `mission` can be reassigned on its
    // own. StopListenEvents removes from this one, not from whatever `mission` points to by then.
    listened_ = mission;
    if (listened_)
        listened_->OnChangedEvent.Add(this, &MissionItem::Refresh);
}

void MissionItem::StopListenEvents() {
    BaseMono::StopListenEvents();
    if (listened_)
        listened_->OnChangedEvent.Remove(this, &MissionItem::Refresh);
    // Cleared so that a second stop does not remove the handler again.
    listened_ = nullptr;
}

void MissionItem::Refresh() {
    // A row that has not been assigned a mission keeps its present look.
    if (!mission)
        return;
    Write(label, mission->Description());
    SetShown(progressGroup, mission->ShouldShowProgress());
    const Kelvane::DataType::ShortDouble value = mission->Value();
    const Kelvane::DataType::ShortDouble target = mission->targetValue;
    // The text caps the value at the target, so 7 of 5 reads 5/5. The bar below divides the
    // uncapped value: 3 of 5 fills 0.6.
    Write(progressText, Engine::Strings::Format("{0:0.#}/{1:0.#}", std::min(value, target), target));
    // A target of 0 leaves the bar empty rather than dividing by it.
    Fill(progressBar, target > 0 ? static_cast<double>(value) / static_cast<double>(target) : 0.0);
    const std::string reward = Engine::Strings::Format("{0}", mission->reward);
    Write(medalText1, reward);
    Write(medalText2, reward);
    // Medal and button follow separate tests, ReachTarget and Claimable, while uncheck and
    // checkmark are exact opposites through Claimed.
    SetShown(medal, !mission->ReachTarget());
    SetShown(button, mission->Claimable());
    SetShown(uncheck, !mission->Claimed());
    SetShown(checkmark, mission->Claimed());
}

void MissionItem::Collect() {
    // Checked again at the tap, so a call on a mission that is not claimable pays nothing.
    if (!mission || !mission->Claimable())
        return;
    // The claim comes before the event check, so the payout does not depend on the coin flight
    // being wired up.
    mission->Claim();
    if (!flyCoinEvent)
        return;
    Kelvane::Events::FlyCoinData request;
    const Engine::GameObject* from = button.Get();
    // Without a button object the coins start from the row itself.
    const Engine::Vector3 at = from ? from->transform().position() : transform().position();
    request.Position = {at.x, at.y};
    flyCoinEvent->Raise(request);
}

// ---- MissionRows

std::vector<Engine::Handle<MissionItem>> MissionRows::Build(const MissionGroup* group, const MissionItem* prefab,
                                                            Engine::RectTransform* content) {
    std::vector<Engine::Handle<MissionItem>> rows;
    // A missing input gives an empty list, which Assign then passes over without doing anything.
    if (!group || !prefab || !content)
        return rows;
    // Counts the group's raw entries and leaves the rows unbound; which mission a row shows is
    // decided in Assign.
    for (size_t i = 0; i < group->missions.size(); ++i) {
        Engine::GameObject* row = Engine::Instantiate(prefab->gameObject(), content);
        rows.emplace_back(row->GetComponent<MissionItem>());
    }
    // Forced once after the loop, so the layout is computed for the full set instead of after each
    // added row.
    Engine::LayoutRebuilder::ForceRebuildLayoutImmediate(*content);
    return rows;
}

void MissionRows::Assign(const MissionGroup* group, const std::vector<Engine::Handle<MissionItem>>& rows) {
    if (!group)
        return;
    // Rows are ordered only here. A mission claimed while the list is open redraws in its place
    // and moves down at the next Assign.
    const std::vector<Mission*> sorted = SortedForRows(group->missions);
    // The shorter list ends the loop: with 5 rows and 4 sorted missions, the fifth row gets no
    // Setup.
    for (size_t i = 0; i < rows.size() && i < sorted.size(); ++i) {
        if (MissionItem* row = rows[i].Get())
            row->Setup(sorted[i]);
    }
}

// ---- MissionChest

void MissionChest::ListenEvents() {
    // Subscribes straight to `data` and keeps no separate record of it, so `data` must stay the
    // same object until StopListenEvents has run.
    BaseMono::ListenEvents();
    if (data)
        data->OnChangedEvent.Add(this, &MissionChest::Refresh);
}

void MissionChest::StopListenEvents() {
    BaseMono::StopListenEvents();
    if (data)
        data->OnChangedEvent.Remove(this, &MissionChest::Refresh);
}

bool MissionChest::Reached() const {
    // Meeting the requirement exactly is enough: 40 medals reach a chest that asks for 40. A
    // missing chest or currency counts as not reached.
    return data && currency && currency->Value() >= data->requireMedal;
}

// Runs on chest changes and, through OnMedalChanged, on medal changes too, because the shake
// depends on the currency as well as on the chest's own state.
void MissionChest::Refresh() {
    if (!data)
        return;
    const bool claimed = data->Claimed();
    Write(requireMedalText, Engine::Strings::Format("{0}", data->requireMedal));
    if (Engine::Text* text = requireMedalText.Get())
        text->gameObject().SetActive(!claimed);
    SetShown(open, claimed);
    SetShown(close, !claimed);
    if (Kelvane::Common::ShakeRotateAnimation* shake = animation.Get())
        shake->SetEnabled(!claimed && Reached());
}

void MissionChest::Claim() {
    // The Claimed test keeps a second tap from granting the rewards again.
    if (!data || data->Claimed() || !Reached())
        return;
    const std::vector<RewardData> rewards = data->Claim();
    // The collection is replaced before the event is raised, because the reward popup reads its
    // cells from that list when it shows.
    if (rewardCollection)
        rewardCollection->ClearAndAddRange(rewards);
    if (showRewardPopupEvent)
        showRewardPopupEvent->Raise();
}

// ---- MissionTab

void MissionTab::Setup() {
    BaseTab::Setup();
    // Has to run before DoEnable, which can only bind missions to rows that already exist.
    missionItems = MissionRows::Build(missionGroup, prefab, content.Get());
}

void MissionTab::DoEnable() {
    BaseTab::DoEnable();
    MissionRows::Assign(missionGroup, missionItems);
}

void MissionTab::OnMedalChanged(Kelvane::DataType::ShortDouble value) {
    // With a full bar of 100, 45 medals fill 0.45. The text beside it shows the value itself.
    Fill(progress, static_cast<double>(value) / kFullMedalBar);
    Write(medalText, value.ToString());
}

void MissionTab::Tick() {
    // Polled on each tick instead of waiting for the group's event, as the time left runs down by
    // itself.
    if (missionGroup)
        Write(remainTime, "<sprite=0>" + Kelvane::Utils::TimeUtils::FormatTimeSpan(missionGroup->RemainTime()));
}

// ---- MissionTabButton

void MissionTabButton::OnSelected() {
    BaseTabButton::OnSelected();
    ShowLook(true);
}

void MissionTabButton::OnDeselected() {
    BaseTabButton::OnDeselected();
    ShowLook(false);
}

// Exactly one of the two looks is on after each call.
void MissionTabButton::ShowLook(bool selectedLook) {
    SetShown(activate, selectedLook);
    SetShown(deactivate, !selectedLook);
}

void MissionTabButton::ListenEvents() {
    BaseTabButton::ListenEvents();
    if (missionGroup)
        missionGroup->OnChangedEvent.Add(this, &MissionTabButton::Refresh);
}

void MissionTabButton::StopListenEvents() {
    BaseTabButton::StopListenEvents();
    if (missionGroup)
        missionGroup->OnChangedEvent.Remove(this, &MissionTabButton::Refresh);
}

void MissionTabButton::Refresh() {
    // Without a group the badge is switched off, not left as it was.
    SetShown(noti, missionGroup && missionGroup->ShouldShowNoti());
}

// ---- MissionTabController

void MissionTabController::Initialize() {
    BaseTabController::Initialize();
    Show(0);
}

// ---- MissionButton

void MissionButton::ListenEvents() {
    TabBadge::ListenEvents();
    for (MissionGroup* group : missionGroups) {
        // Refresh is named as a TabBadge member, so the object is passed as a TabBadge too.
        // StopListenEvents uses the same cast and method, so that the pair it removes matches the
        // one added here.
        if (group)
            group->OnChangedEvent.Add(static_cast<TabBadge*>(this), &TabBadge::Refresh);
    }
}

void MissionButton::StopListenEvents() {
    TabBadge::StopListenEvents();
    for (MissionGroup* group : missionGroups) {
        if (group)
            group->OnChangedEvent.Remove(static_cast<TabBadge*>(this), &TabBadge::Refresh);
    }
}

bool MissionButton::Holds() const {
    // One group with something to claim is enough; an empty list or one of nulls gives false, so
    // no badge.
    return std::any_of(missionGroups.begin(), missionGroups.end(),
                       [](const MissionGroup* group) { return group && group->ShouldShowNoti(); });
}

// ---- AchievementPopup

void AchievementPopup::Setup() {
    BasePopup::Setup();
    missionItems = MissionRows::Build(missionGroup, prefab, content.Get());
}

void AchievementPopup::BeforeShow(const std::any& data) {
    BasePopup::BeforeShow(data);
    // Binding here puts the rows in order before the popup is seen. `data` goes to the base class
    // only.
    MissionRows::Assign(missionGroup, missionItems);
}

// ---- registration

void MissionItem::Reflect(Engine::Registry& registry) {
    // The strings are separate from the C++ names, so renaming a member leaves its registered name
    // unchanged. `mission` and listened_ are run-time state and stay out of the list.
    registry.Class<MissionItem, Kelvane::Core::BaseMono>("Torvask::UI::MissionItem")
        .Field("label", &MissionItem::label)
        .Field("progressText", &MissionItem::progressText)
        .Field("progressBar", &MissionItem::progressBar)
        .Field("progressGroup", &MissionItem::progressGroup)
        .Field("medalText1", &MissionItem::medalText1)
        .Field("medalText2", &MissionItem::medalText2)
        .Field("uncheck", &MissionItem::uncheck)
        .Field("checkmark", &MissionItem::checkmark)
        .Field("medal", &MissionItem::medal)
        .Field("button", &MissionItem::button)
        .Field("flyCoinEvent", &MissionItem::flyCoinEvent)
        .Method("Collect", &MissionItem::Collect);
}

void MissionChest::Reflect(Engine::Registry& registry) {
    registry.Class<MissionChest, Kelvane::Core::BaseMono>("Torvask::UI::MissionChest")
        .Field("currency", &MissionChest::currency)
        .Field("requireMedalText", &MissionChest::requireMedalText)
        .Field("showRewardPopupEvent", &MissionChest::showRewardPopupEvent)
        .Field("data", &MissionChest::data)
        .Field("open", &MissionChest::open)
        .Field("close", &MissionChest::close)
        .Field("animation", &MissionChest::animation)
        .Field("rewardCollection", &MissionChest::rewardCollection)
        .Method("OnMedalChanged", &MissionChest::OnMedalChanged)
        .Method("Claim", &MissionChest::Claim);
}

void MissionTab::Reflect(Engine::Registry& registry) {
    registry.Class<MissionTab, Kelvane::UI::Tabs::BaseTab>("Torvask::UI::MissionTab")
        .Field("missionGroup", &MissionTab::missionGroup)
        .Field("prefab", &MissionTab::prefab)
        .Field("content", &MissionTab::content)
        .Field("progress", &MissionTab::progress)
        .Field("medalText", &MissionTab::medalText)
        .Field("remainTime", &MissionTab::remainTime)
        .Method("OnMedalChanged", &MissionTab::OnMedalChanged);
}

void MissionTabButton::Reflect(Engine::Registry& registry) {
    registry.Class<MissionTabButton, Kelvane::UI::Tabs::BaseTabButton>("Torvask::UI::MissionTabButton")
        .Field("activate", &MissionTabButton::activate)
        .Field("deactivate", &MissionTabButton::deactivate)
        .Field("missionGroup", &MissionTabButton::missionGroup)
        .Field("noti", &MissionTabButton::noti);
}

void MissionTabController::Reflect(Engine::Registry& registry) {
    registry.Class<MissionTabController, Kelvane::UI::Tabs::BaseTabController>("Torvask::UI::MissionTabController");
}

void MissionButton::Reflect(Engine::Registry& registry) {
    // noti is inherited from TabBadge but listed here, because the base named in this registration
    // is BaseMono.
    registry.Class<MissionButton, Kelvane::Core::BaseMono>("Torvask::UI::MissionButton")
        .Field("noti", &MissionButton::noti)
        .Field("missionGroups", &MissionButton::missionGroups)
        .Method("OnChanged", &MissionButton::OnChanged)
        .Method("OnMedalChanged", &MissionButton::OnMedalChanged);
}

void AchievementPopup::Reflect(Engine::Registry& registry) {
    registry.Class<AchievementPopup, Kelvane::UI::Popups::BasePopup>("Torvask::UI::AchievementPopup")
        .Field("missionGroup", &AchievementPopup::missionGroup)
        .Field("prefab", &AchievementPopup::prefab)
        .Field("content", &AchievementPopup::content);
}

// A new component type of these screens needs its Reflect call added here to be registered along
// with the others.
void ReflectMissionScreens(Engine::Registry& registry) {
    MissionItem::Reflect(registry);
    MissionChest::Reflect(registry);
    MissionTab::Reflect(registry);
    MissionTabButton::Reflect(registry);
    MissionTabController::Reflect(registry);
    MissionButton::Reflect(registry);
    AchievementPopup::Reflect(registry);
}

}  // namespace Torvask::UI
