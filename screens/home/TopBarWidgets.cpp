/*
 * Keeps three top bar widgets in step with the account: a currency amount, the experience bar and
 * the level gift box. The first two are pushed new values through handlers registered by name. The
 * gift box also subscribes to the account data and reads its state again on each change. A press
 * on the box passes the reward on through a shared collection and then an event, in that order.
 */
#include "screens/home/TopBarWidgets.h"

#include "engine/core/RectTransform.h"
#include "engine/reflect/Registry.h"
#include "engine/text/Format.h"
#include "engine/ui/Image.h"
#include "engine/ui/LayoutRebuilder.h"
#include "engine/ui/Text.h"
#include "framework/common/ShakeRotateAnimation.h"
#include "framework/events/Channels.h"
#include "framework/ui/buttons/RippleButton.h"
#include "framework/variables/Variables.h"
#include "stages/account/AdventureData.h"
#include "stages/rewards/RewardConfig.h"

namespace Torvask::UI {

using Kelvane::DataType::ShortDouble;

// The text has to be set before the rebuild, because the frame is laid out at once around whatever
// the text holds at that moment. The two handles are checked separately, so a counter without a
// frame still shows its amount.
void CurrencyBar::OnChanged(ShortDouble value) {
    if (Engine::Text* amount = text.Get())
        amount->SetText(Engine::Strings::Format("{0:0.#}", value));
    if (Engine::RectTransform* frame = rect.Get())
        Engine::LayoutRebuilder::ForceRebuildLayoutImmediate(*frame);
}

void CurrencyBar::Reflect(Engine::Registry& registry) {
    registry.Class<CurrencyBar, Kelvane::Core::BaseMono>("Torvask::UI::CurrencyBar")
        .Field("rect", &CurrencyBar::rect)
        .Field("text", &CurrencyBar::text)
        .Method("OnChanged", &CurrencyBar::OnChanged);
}

void AdventureExpBar::Set(ShortDouble exp) {
    Engine::Image* bar = progress.Get();
    if (!bar || !data)
        return;
    // The level variable is preferred and the data's own level is the fallback, so the bar also
    // works with no variable assigned. With 30 experience and a cap of 120 the fill is 0.25; a cap
    // of zero or less skips the division.
    const ShortDouble cap = data->GetExpCap(level ? level->Value() : data->Level());
    bar->SetFillAmount(cap > 0 ? static_cast<float>(exp / cap) : 0.0f);
}

// Ignores the value passed in, since Set reads the level itself; only the experience has to be
// fetched again.
void AdventureExpBar::OnLevelChanged(int /*value*/) {
    if (data && data->adventureExp)
        Set(data->adventureExp->Value());
}

void AdventureExpBar::Reflect(Engine::Registry& registry) {
    registry.Class<AdventureExpBar, Kelvane::Core::BaseMono>("Torvask::UI::AdventureExpBar")
        .Field("level", &AdventureExpBar::level)
        .Field("data", &AdventureExpBar::data)
        .Field("progress", &AdventureExpBar::progress)
        .Method("Set", &AdventureExpBar::Set)
        .Method("OnLevelChanged", &AdventureExpBar::OnLevelChanged);
}

void LevelUpGiftBox::ListenEvents() {
    BaseMono::ListenEvents();
    if (adventureData)
        adventureData->OnChangedEvent.Add(this, &LevelUpGiftBox::OnChanged);
}

void LevelUpGiftBox::StopListenEvents() {
    if (adventureData)
        adventureData->OnChangedEvent.Remove(this, &LevelUpGiftBox::OnChanged);
    BaseMono::StopListenEvents();
}

void LevelUpGiftBox::DoEnable() {
    BaseMono::DoEnable();
    Refresh();
}

void LevelUpGiftBox::OnChanged() {
    Refresh();
}

void LevelUpGiftBox::OnLevelChanged(int /*value*/) {
    Refresh();
}

// One condition drives both the shaking and the button, so they cannot disagree after a refresh.
// With no account data the box is still and cannot be pressed.
void LevelUpGiftBox::Refresh() {
    const bool waiting = adventureData && adventureData->HasUnclaimedReward();
    if (Kelvane::Common::ShakeRotateAnimation* shake = boxAnim.Get())
        shake->SetEnabled(waiting);
    if (Kelvane::UI::Buttons::RippleButton* button = rippleButton.Get())
        button->isInteractable = waiting;
}

void LevelUpGiftBox::OnClicked() {
    // Checked again at the press, because the button only reflects the state at the last Refresh
    // and the reward may have gone since.
    if (!adventureData || !adventureData->HasUnclaimedReward())
        return;
    const auto rewards = adventureData->GetReward();
    if (!rewards)
        return;
    // The collection is filled before the event is raised, so that a popup opened by the event
    // finds these rewards. Its old content is replaced, which keeps an earlier reward from being
    // shown twice.
    if (rewardDataCollection)
        rewardDataCollection->ClearAndAddRange(*rewards);
    if (showRewardPopupEvent)
        showRewardPopupEvent->Raise();
}

void LevelUpGiftBox::Reflect(Engine::Registry& registry) {
    registry.Class<LevelUpGiftBox, Kelvane::Core::BaseMono>("Torvask::UI::LevelUpGiftBox")
        .Field("adventureData", &LevelUpGiftBox::adventureData)
        .Field("boxAnim", &LevelUpGiftBox::boxAnim)
        .Field("rippleButton", &LevelUpGiftBox::rippleButton)
        .Field("rewardDataCollection", &LevelUpGiftBox::rewardDataCollection)
        .Field("showRewardPopupEvent", &LevelUpGiftBox::showRewardPopupEvent)
        .Method("OnLevelChanged", &LevelUpGiftBox::OnLevelChanged)
        .Method("OnClicked", &LevelUpGiftBox::OnClicked);
}

}  // namespace Torvask::UI
