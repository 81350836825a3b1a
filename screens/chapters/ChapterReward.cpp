/*
 * Shows a chapter's timed chests on a progress strip and lets the player claim them. ChapterReward
 * compares the chapter's play time with each config's time, fills the bar, hands matching configs
 * to the chest widgets and places them along the strip. A chest widget keeps what it was given, so
 * that a click can check it again, pay out, save, redraw itself and announce the rewards. Set must
 * run before a click has any effect.
 */
#include "screens/chapters/ChapterReward.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/RectTransform.h"
#include "engine/reflect/Registry.h"
#include "engine/text/Format.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "framework/common/ShakeRotateAnimation.h"
#include "framework/events/Channels.h"
#include "framework/storage/GameData.h"
#include "framework/ui/buttons/RippleButton.h"
#include "stages/chapter/Chapter.h"

namespace Torvask::UI {

namespace {
// Accepts null, so a widget or picture left unassigned in content is skipped.
void SetShown(Engine::GameObject* object, bool shown) {
    if (object)
        object->SetActive(shown);
}

// The result points into the config's own list, so it must not outlive that list or a change to
// it.
const RewardWeight* FirstOf(const RewardConfig& config, RewardType type) {
    for (const RewardWeight& entry : config.rewards) {
        if (entry.type == type)
            return &entry;
    }
    return nullptr;
}

// Takes the first chest in list order, whatever its kind; a rare chest listed before a gold one is
// the one counted.
const RewardWeight* FirstChest(const RewardConfig& config) {
    for (const RewardWeight& entry : config.rewards) {
        if (entry.type == RewardType::ChestWood || entry.type == RewardType::ChestRare ||
            entry.type == RewardType::ChestGold)
            return &entry;
    }
    return nullptr;
}
}  // namespace

void ChestChapterReward::Set(ChapterRewardConfig* config, bool preview, bool reached) {
    // Stored before the null check, so setting a null config also disarms OnClicked, though the
    // texts and pictures stay as they were.
    reward = config;
    isPreview = preview;
    canTake = reached;
    if (!reward)
        return;
    if (Engine::Text* count = chestText.Get()) {
        const RewardWeight* chest = FirstChest(*reward);
        count->SetText(Engine::Strings::Format("x{0}", chest ? chest->count : Kelvane::DataType::ShortDouble()));
    }
    // Whole minutes only: 150 s shows as "2 MIN".
    if (Engine::Text* time = chestTime.Get())
        time->SetText(Engine::Strings::Format("{0} MIN", reward->second / 60));
    const bool received = reward->Received();
    // A chest has to be reached, outside preview and not yet received. The button and the shaking
    // share this one flag, so the chest shakes only while it can be claimed.
    const bool claimable = canTake && !isPreview && !received;
    if (Kelvane::UI::Buttons::RippleButton* button = rippleButton.Get())
        button->isInteractable = claimable;
    if (Engine::Text* count = chestText.Get())
        count->gameObject().SetActive(!received);
    SetShown(close.Get(), !received);
    SetShown(open.Get(), received);
    if (Kelvane::Common::ShakeRotateAnimation* shake = animation.Get())
        shake->SetEnabled(claimable);
}

void ChestChapterReward::OnClicked() {
    // The button is off unless the chest can be claimed; a call that comes anyway changes nothing.
    if (!reward || reward->Received() || !canTake || isPreview)
        return;
    // Marked before the payout and saved after it, so one save holds both the claim and its
    // rewards, and a repeated click stops at the check above.
    reward->SetReceived(true);
    // The list is fetched once, so what is paid out is also what the popup's collection receives.
    const std::vector<RewardData> rewards = reward->GetSureReward();
    reward->Take(rewards);
    Kelvane::DataStorage::GameData::Save();
    // Redraws with the same inputs; the config now reads as received, so the open picture shows
    // and the button goes off.
    Set(reward, isPreview, canTake);
    // Filled before the event is raised, so a listener reading the collection finds this claim's
    // rewards and not the previous ones.
    if (rewardCollection)
        rewardCollection->ClearAndAddRange(rewards);
    if (showRewardPopupEvent)
        showRewardPopupEvent->Raise();
}

void ChapterReward::Set(const Chapter& chapter) {
    ChestChapterReward* widgets[] = {chestGold.Get(), chestRare.Get(), chestWood.Get()};
    // Hidden first, because the widgets may still show another chapter; only kinds found in the
    // configs below are shown again.
    for (ChestChapterReward* widget : widgets)
        SetShown(widget ? &widget->gameObject() : nullptr, false);

    const float best = chapter.PlayTime();
    const std::vector<ChapterRewardConfig*>& configs = chapter.rewardConfigs;
    float fill = 0.0f;
    // One config has no span to measure along, so the bar is either full or empty.
    if (configs.size() == 1 && configs.front()) {
        fill = best >= static_cast<float>(configs.front()->second) ? 1.0f : 0.0f;
    } else if (configs.size() > 1 && configs.front() && configs.back()) {
        // The bar runs from the first config's time to the last one's, not from zero: with 180 s
        // and 480 s, a best of 300 s gives 120 / 300 = 0.4. Equal times leave it at 0 and avoid a
        // division by zero.
        const int span = configs.back()->second - configs.front()->second;
        if (span != 0)
            fill = (best - static_cast<float>(configs.front()->second)) / static_cast<float>(span);
    }
    if (Engine::Image* bar = progress.Get())
        bar->SetFillAmount(fill);

    std::vector<Placed> placed;
    const std::pair<RewardType, ChestChapterReward*> kinds[] = {
        {RewardType::ChestGold, widgets[0]}, {RewardType::ChestRare, widgets[1]}, {RewardType::ChestWood, widgets[2]}};
    for (ChapterRewardConfig* config : configs) {
        if (!config)
            continue;
        // A config can feed more than one widget, one for each chest kind it contains.
        for (const auto& [type, widget] : kinds) {
            if (!widget || !FirstOf(*config, type))
                continue;
            widget->gameObject().SetActive(true);
            // Reaching the time exactly counts as reached.
            widget->Set(config, isPreview, best >= static_cast<float>(config->second));
            placed.push_back({widget, config->second});
        }
    }
    Place(placed);
}

// Expects the chests in config order, which becomes left to right. Any count other than one, two
// or three leaves the positions alone.
void ChapterReward::Place(const std::vector<Placed>& placed) {
    auto put = [](ChestChapterReward* widget, float x) {
        if (auto* rect = dynamic_cast<Engine::RectTransform*>(&widget->transform()))
            rect->SetAnchoredPosition({x, 0});
    };
    if (placed.size() == 3) {
        // The middle chest sits by its own time between the first and the last; the same time for all three
        // spreads them evenly.
        const int span = placed[2].second - placed[0].second;
        // Times of 180, 300 and 480 s give 120 / 300 = 0.4, so x is -0.2 times kStripHalf. The
        // clamp keeps the middle chest on the strip if its time lies outside the other two.
        const float middle =
            span != 0 ? std::clamp(static_cast<float>(placed[1].second - placed[0].second) / static_cast<float>(span),
                                   0.0f, 1.0f)
                      : 0.5f;
        put(placed[0].widget, -kStripHalf);
        put(placed[1].widget, -kStripHalf + 2 * kStripHalf * middle);
        put(placed[2].widget, kStripHalf);
    } else if (placed.size() == 2) {
        put(placed[0].widget, -kStripHalf);
        put(placed[1].widget, kStripHalf);
    } else if (placed.size() == 1) {
        put(placed[0].widget, 0);
    }
}

// OnClicked is registered as a method so that content can call it by name. The config and the
// reached and preview flags are not registered; they come from Set.
void ChestChapterReward::Reflect(Engine::Registry& registry) {
    registry.Class<ChestChapterReward, Kelvane::Core::BaseMono>("Torvask::UI::ChestChapterReward")
        .Field("chestText", &ChestChapterReward::chestText)
        .Field("chestTime", &ChestChapterReward::chestTime)
        .Field("close", &ChestChapterReward::close)
        .Field("open", &ChestChapterReward::open)
        .Field("rippleButton", &ChestChapterReward::rippleButton)
        .Field("animation", &ChestChapterReward::animation)
        .Field("showRewardPopupEvent", &ChestChapterReward::showRewardPopupEvent)
        .Field("rewardCollection", &ChestChapterReward::rewardCollection)
        .Method("OnClicked", &ChestChapterReward::OnClicked);
}

// `isPreview` is set in content here and passed on to each chest, which turns claiming off for the
// whole strip.
void ChapterReward::Reflect(Engine::Registry& registry) {
    registry.Class<ChapterReward, Kelvane::Core::BaseMono>("Torvask::UI::ChapterReward")
        .Field("chestGold", &ChapterReward::chestGold)
        .Field("chestRare", &ChapterReward::chestRare)
        .Field("chestWood", &ChapterReward::chestWood)
        .Field("progress", &ChapterReward::progress)
        .Field("isPreview", &ChapterReward::isPreview);
}

}  // namespace Torvask::UI
