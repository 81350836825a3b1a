/*
 * Shows the daily reward calendar with its badge and pays the gold earned offline. The calendar
 * draws itself from the DailyReward's counters and redraws on its change event; a claim puts the
 * rewards into a shared collection and then raises the event that shows them. The offline popup
 * makes a new Showing record each time it opens, and both closing it and completing an
 * advertisement go through Pay, whose paid flag lets just one of them give the gold.
 */
#include "screens/home/DailyRewardScreens.h"

#include <string>

#include "combat/progression/Artifact.h"
#include "combat/weapons/WeaponSkill.h"
#include "engine/core/GameObject.h"
#include "engine/reflect/Registry.h"
#include "engine/text/Format.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "framework/debug/Quodrik.h"
#include "framework/events/Channels.h"
#include "framework/variables/Variables.h"
#include "services/rewards/DailyReward.h"
#include "services/rewards/OfflineReward.h"
#include "stages/rewards/RewardConfig.h"

namespace Torvask::UI {

using Kelvane::DebugUtils::Quodrik;

namespace {
void SetShown(const Engine::Handle<Engine::GameObject>& object, bool shown) {
    if (Engine::GameObject* found = object.Get())
        found->SetActive(shown);
}
}  // namespace

// ---- DailyRewardButton

void DailyRewardButton::ListenEvents() {
    TabBadge::ListenEvents();
    // Refresh belongs to TabBadge, so the object is passed as a TabBadge too. StopListenEvents has
    // to pass the same pair for the removal to match.
    if (dailyReward)
        dailyReward->OnChangedEvent.Add(static_cast<TabBadge*>(this), &TabBadge::Refresh);
}

void DailyRewardButton::StopListenEvents() {
    TabBadge::StopListenEvents();
    if (dailyReward)
        dailyReward->OnChangedEvent.Remove(static_cast<TabBadge*>(this), &TabBadge::Refresh);
}

bool DailyRewardButton::Holds() const {
    // Without a daily reward there is nothing to claim and the badge stays off.
    return dailyReward && dailyReward->Claimable();
}

// ---- DailyRewardItem

void DailyRewardItem::Setup(const RewardConfig* rewardConfig, int dayIndex, bool claimed, bool claimable) {
    // The day number counts from 1 here, while the popup's own loop counts from 0.
    if (Engine::Text* text = dayText.Get())
        text->SetText(Engine::Strings::Format("DAY {0}", dayIndex));
    SetShown(day, claimable);
    SetShown(border, claimable);
    SetShown(glow, claimable);
    SetShown(checkmark, claimed);
    // A day without rewards still gets its number and state; its picture and amount stay as they
    // were.
    if (!rewardConfig || rewardConfig->rewards.empty())
        return;
    const RewardWeight& reward = rewardConfig->rewards.front();
    Engine::Image* image = icon.Get();
    Engine::Text* amount = count.Get();
    if (amount) {
        // Undoes what an earlier Setup may have left, since a single piece hides the amount and
        // diamonds and gold tint it.
        amount->gameObject().SetActive(true);
        amount->SetColor(Engine::Color::white());
    }
    // A missing sprite leaves the current picture in place instead of blanking the cell.
    auto show = [image](Engine::Sprite* sprite) {
        if (image && sprite)
            image->SetSprite(sprite);
    };
    // Items counted in pieces: the number only when there are several.
    auto pieces = [amount, &reward] {
        if (!amount)
            return;
        amount->SetText(Engine::Strings::Format("x{0}", reward.count));
        // A count of 3 shows x3, while a count of 1 writes x1 and hides it.
        amount->gameObject().SetActive(reward.count.Round() > 1);
    };
    switch (reward.type) {
        case RewardType::ChestWood:
        case RewardType::ChestRare:
        case RewardType::ChestGold:
            show(reward.type == RewardType::ChestWood   ? chestWood
                 : reward.type == RewardType::ChestRare ? chestRare
                                                        : chestGold);
            pieces();
            break;
        case RewardType::Diamond:
            show(diamond);
            if (amount) {
                amount->SetText(Engine::Strings::Format("{0}", reward.count));
                amount->SetColor(diamondTextColor);
            }
            break;
        case RewardType::Gold:
            show(gold);
            if (amount) {
                amount->SetText(Engine::Strings::Format("{0}", reward.count));
                amount->SetColor(goldTextColor);
            }
            break;
        case RewardType::Weapon:
        case RewardType::WeaponBlueprint:
            // The weapon's own picture, as the reward cells show it.
            if (const auto* weapon = dynamic_cast<const WeaponSkill*>(reward.Data))
                show(weapon->icon);
            pieces();
            break;
        case RewardType::Artifact:
            if (const auto* artifact = dynamic_cast<const Artifact*>(reward.Data))
                show(artifact->icon);
            pieces();
            break;
        case RewardType::Skill:
        case RewardType::Food:
        case RewardType::AdventureExp:
            // The cell's own authored look.
            break;
    }
}

// ---- DailyRewardPopup

void DailyRewardPopup::BeforeShow(const std::any& data) {
    BasePopup::BeforeShow(data);
    Refresh();
}

void DailyRewardPopup::ListenEvents() {
    BasePopup::ListenEvents();
    if (dailyReward)
        dailyReward->OnChangedEvent.Add(this, &DailyRewardPopup::Refresh);
}

void DailyRewardPopup::StopListenEvents() {
    BasePopup::StopListenEvents();
    if (dailyReward)
        dailyReward->OnChangedEvent.Remove(this, &DailyRewardPopup::Refresh);
}

void DailyRewardPopup::Refresh() {
    if (!dailyReward)
        return;
    const int claimed = dailyReward->DayClaimed();
    const int unlocked = dailyReward->DayCount();
    const size_t configs = dailyReward->rewardConfigs.size();
    // The flag is kept for the popup's lifetime, because Refresh runs on every showing and change
    // and would repeat the same error each time.
    if (items.size() > configs && !reportedExtraCells_) {
        reportedExtraCells_ = true;
        Quodrik::LogErrorFormat("{0}: {1} day cells but {2} day rewards; the extra cells are hidden", name(),
                                items.size(), configs);
    }
    // Days count from 0 here and the range excludes its end. With 2 claimed and 4 unlocked,
    // indexes 2 and 3, shown as DAY 3 and DAY 4, can be claimed; 0 and 1 are claimed and those
    // from 4 on are waiting.
    auto isClaimable = [&](int day) { return claimed <= day && day < unlocked; };
    for (size_t i = 0; i < items.size(); ++i) {
        DailyRewardItem* item = items[i].Get();
        if (!item)
            continue;
        item->gameObject().SetActive(i < configs);
        // The index must be within the configurations before it is used to read one below. With 8
        // cells and 7 configurations, the cell at index 7 is hidden and skipped.
        if (i >= configs)
            continue;
        const int dayIndex = static_cast<int>(i);
        item->Setup(dailyReward->rewardConfigs[i], dayIndex + 1, dayIndex < claimed, isClaimable(dayIndex));
    }
    // The claimed and waiting days, then the arrows, then the days to claim.
    for (size_t pass = 0; pass < 2; ++pass) {
        // Walks the item list and not the current sibling order, so repeated refreshes give the
        // same result.
        for (size_t i = 0; i < items.size(); ++i) {
            DailyRewardItem* item = items[i].Get();
            if (item && isClaimable(static_cast<int>(i)) == (pass == 1))
                item->transform().SetAsLastSibling();
        }
        if (pass == 0) {
            if (Engine::GameObject* arrows = arrowGroup.Get())
                arrows->transform().SetAsLastSibling();
        }
    }
    SetShown(claimButton, dailyReward->Claimable());
}

void DailyRewardPopup::OnClaimClicked() {
    if (!dailyReward)
        return;
    const std::optional<std::vector<RewardData>> rewards = dailyReward->Claim();
    // An empty result means that nothing was claimed, so the collection is left alone and no
    // reward popup is requested.
    if (!rewards)
        return;
    // The collection is filled before the event is raised, so that the reward popup finds this
    // claim's rewards and not the previous ones.
    if (rewardCollection)
        rewardCollection->ClearAndAddRange(*rewards);
    if (showRewardPopupEvent)
        showRewardPopupEvent->Raise();
}

// ---- OfflinePopup

void OfflinePopup::BeforeShow(const std::any& data) {
    BasePopup::BeforeShow(data);
    // Copied once, so the amount on screen is the amount paid even if the offline reward changes
    // while the popup is open.
    bonus = offlineReward ? offlineReward->Bonus() : Kelvane::DataType::ShortDouble();
    // A new showing, paid once; a completion still on its way belongs to the showing before.
    showing_ = std::make_shared<Showing>(Showing{bonus, false, offlineReward, gold, claimOffLineEvent});
    if (Engine::Text* text = bonusText.Get())
        text->SetText(Engine::Strings::Format("<sprite=0>{0:0.#}", bonus));
}

bool OfflinePopup::Pay(Showing& showing, double factor) {
    if (showing.paid)
        return false;
    // Set before the gold changes, so a listener that closes the popup in response finds the
    // showing already paid. With a bonus of 150, closing adds 150 and an advertisement adds 300.
    showing.paid = true;
    if (showing.gold)
        showing.gold->SetValue(showing.gold->Value() + showing.bonus * factor);
    // Clears the source once the bonus is paid, so that the next showing does not offer the same
    // gold again.
    if (showing.offlineReward)
        showing.offlineReward->ResetBonus();
    return true;
}

void OfflinePopup::FlyCoins() {
    if (!flyCoinEvent)
        return;
    Kelvane::Events::FlyCoinData request;
    const Engine::Vector3 at = transform().position();
    // The coins start from the popup's own position; its depth is dropped.
    request.Position = {at.x, at.y};
    flyCoinEvent->Raise(request);
}

void OfflinePopup::Close() {
    BasePopup::Close();
    // Holds the record through the calls below, even if one of their listeners opens the popup
    // again and replaces showing_. That pointer is never null, as it starts with a default record.
    const std::shared_ptr<Showing> showing = showing_;
    // False when an advertisement has already paid this showing; the popup is closed, but no coins
    // fly and no claim is reported.
    if (!Pay(*showing, 1.0))
        return;
    FlyCoins();
    if (showing->claimOffLineEvent)
        showing->claimOffLineEvent->Raise(1.0);
}

void OfflinePopup::OnClickAds() {
    // Without the event no advertisement can be requested, and the bonus remains to be paid by
    // closing.
    if (!adsShowRewardedEvent)
        return;
    Kelvane::Events::AdsShowRewardedData request;
    // Captures a handle instead of this, because the popup may be destroyed before the
    // advertisement ends, and shares the record so that payment works without the popup.
    request.OnCompleted = [self = Engine::Handle<OfflinePopup>(this), showing = showing_] {
        // If the popup was closed during the advertisement, the single bonus has been paid and the
        // completion does nothing more.
        if (!Pay(*showing, 2.0))
            return;
        OfflinePopup* popup = self.Get();
        // The coins fly and the popup closes only while it still shows the showing that was paid.
        const bool same = popup && popup->showing_ == showing;
        if (same)
            popup->FlyCoins();
        if (showing->claimOffLineEvent)
            showing->claimOffLineEvent->Raise(1.0);
        if (same)
            popup->BasePopup::Close();
    };
    adsShowRewardedEvent->Raise(request);
}

// ---- registration

void DailyRewardButton::Reflect(Engine::Registry& registry) {
    // Registered directly under BaseMono, so the inherited noti is listed here next to the
    // button's own field.
    registry.Class<DailyRewardButton, Kelvane::Core::BaseMono>("Torvask::UI::DailyRewardButton")
        .Field("noti", &DailyRewardButton::noti)
        .Field("dailyReward", &DailyRewardButton::dailyReward)
        .Method("OnChanged", &DailyRewardButton::OnChanged);
}

void DailyRewardItem::Reflect(Engine::Registry& registry) {
    // The sprites and the two text colours that Setup chooses from are set through these fields;
    // the colours are white until then.
    registry.Class<DailyRewardItem, Kelvane::Core::BaseMono>("Torvask::UI::DailyRewardItem")
        .Field("day", &DailyRewardItem::day)
        .Field("border", &DailyRewardItem::border)
        .Field("glow", &DailyRewardItem::glow)
        .Field("checkmark", &DailyRewardItem::checkmark)
        .Field("dayText", &DailyRewardItem::dayText)
        .Field("icon", &DailyRewardItem::icon)
        .Field("count", &DailyRewardItem::count)
        .Field("chestWood", &DailyRewardItem::chestWood)
        .Field("chestRare", &DailyRewardItem::chestRare)
        .Field("chestGold", &DailyRewardItem::chestGold)
        .Field("diamond", &DailyRewardItem::diamond)
        .Field("gold", &DailyRewardItem::gold)
        .Field("goldTextColor", &DailyRewardItem::goldTextColor)
        .Field("diamondTextColor", &DailyRewardItem::diamondTextColor);
}

void DailyRewardPopup::Reflect(Engine::Registry& registry) {
    registry.Class<DailyRewardPopup, Kelvane::UI::Popups::BasePopup>("Torvask::UI::DailyRewardPopup")
        .Field("dailyReward", &DailyRewardPopup::dailyReward)
        .Field("items", &DailyRewardPopup::items)
        .Field("claimButton", &DailyRewardPopup::claimButton)
        .Field("arrowGroup", &DailyRewardPopup::arrowGroup)
        .Field("rewardCollection", &DailyRewardPopup::rewardCollection)
        .Field("showRewardPopupEvent", &DailyRewardPopup::showRewardPopupEvent)
        .Method("OnClaimClicked", &DailyRewardPopup::OnClaimClicked);
}

void OfflinePopup::Reflect(Engine::Registry& registry) {
    // The copied bonus and the Showing record are left out, as BeforeShow renews them at each
    // opening.
    registry.Class<OfflinePopup, Kelvane::UI::Popups::BasePopup>("Torvask::UI::OfflinePopup")
        .Field("offlineReward", &OfflinePopup::offlineReward)
        .Field("gold", &OfflinePopup::gold)
        .Field("bonusText", &OfflinePopup::bonusText)
        .Field("adsShowRewardedEvent", &OfflinePopup::adsShowRewardedEvent)
        .Field("claimOffLineEvent", &OfflinePopup::claimOffLineEvent)
        .Field("flyCoinEvent", &OfflinePopup::flyCoinEvent)
        .Method("Close", &OfflinePopup::Close)
        .Method("OnClickAds", &OfflinePopup::OnClickAds);
}

void ReflectDailyRewardScreens(Engine::Registry& registry) {
    // Each type has its own Reflect, so a screen added here must be added to this list as well.
    DailyRewardButton::Reflect(registry);
    DailyRewardItem::Reflect(registry);
    DailyRewardPopup::Reflect(registry);
    OfflinePopup::Reflect(registry);
}

}  // namespace Torvask::UI
