/*
 * Sells chests and gold packs for diamonds or a watched advertisement and keeps their shop cards
 * current. Cards redraw in Refresh when their data changes, while Tick drives the time checks. A
 * diamond purchase pays first and delivers only if Pay succeeds; an advertisement delivers later,
 * in a completion callback that holds the data and events it needs instead of the card. Chest
 * rewards travel to the popup through a shared collection, whereas gold is taken directly from the
 * pack and followed by a coin flight.
 */
#include "screens/home/ShopScreens.h"

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/reflect/Registry.h"
#include "engine/text/Format.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "framework/events/Channels.h"
#include "framework/storage/GameData.h"
#include "framework/ui/buttons/CostButton.h"
#include "framework/utils/TimeUtils.h"
#include "framework/variables/Variables.h"
#include "services/shop/ChestShopData.h"
#include "services/shop/GoldPackData.h"
#include "stages/rewards/ChestData.h"
#include "stages/rewards/RewardConfig.h"

namespace Torvask::UI {

namespace {

using Kelvane::DataType::ShortDouble;

// A missing wallet counts as 0, so the cost button reports a price above 0 as not covered.
ShortDouble Held(const Kelvane::Variables::ShortDoubleVariable* diamond) {
    return diamond ? diamond->Value() : ShortDouble(0);
}

void Write(const Engine::Handle<Engine::Text>& text, const std::string& value) {
    if (Engine::Text* found = text.Get())
        found->SetText(value);
}

void SetShown(const Engine::Handle<Engine::GameObject>& object, bool shown) {
    if (Engine::GameObject* found = object.Get())
        found->SetActive(shown);
}

// Pays the price from the diamonds when they cover it.
bool Pay(Kelvane::Variables::ShortDoubleVariable* diamond, ShortDouble price) {
    // An exact balance is enough: 50 diamonds pay a price of 50 and leave 0, while 49 are refused
    // and stay untouched.
    if (!diamond || diamond->Value() < price)
        return false;
    diamond->SetValue(diamond->Value() - price);
    return true;
}

// Opens one chest of the offer and hands its rewards to the reward popup. Reads only assets, so an advertisement
// that completes after the shop is gone still opens the chest.
void OpenChest(ChestShopData& offer, RewardDataCollection* rewardCollection, Kelvane::Events::Event* showRewardPopup) {
    // The chest is opened before the collection is looked at, so opening does not depend on the
    // popup being wired up.
    const std::vector<RewardData> rewards = offer.Open();
    if (!rewardCollection)
        return;
    // Replaces the previous batch, and must come before the event because the popup reads this
    // list when it shows.
    rewardCollection->ClearAndAddRange(rewards);
    if (showRewardPopup)
        showRewardPopup->Raise();
}

// The flight of coins starts where the button stands on the screen.
Kelvane::Events::FlyCoinData CoinsFrom(const Engine::GameObject& from) {
    const Engine::Vector3 at = from.transform().position();
    Kelvane::Events::FlyCoinData coins;
    coins.Position = {at.x, at.y};
    return coins;
}

}  // namespace

// ---- ChestShopButton

void ChestShopButton::ListenEvents() {
    BaseMono::ListenEvents();
    // StopListenEvents removes from the same pointer, so chestShopData must not be swapped while
    // the card is listening.
    if (chestShopData)
        chestShopData->OnChangedEvent.Add(this, &ChestShopButton::Refresh);
}

void ChestShopButton::StopListenEvents() {
    BaseMono::StopListenEvents();
    if (chestShopData)
        chestShopData->OnChangedEvent.Remove(this, &ChestShopButton::Refresh);
}

void ChestShopButton::Tick() {
    // Only the timer text is rewritten on each tick; the rest of the card waits for a change event
    // or a diamond change.
    RefreshTimer();
    if (chestShopData)
        chestShopData->CheckRemainTime();
}

void ChestShopButton::RefreshTimer() {
    // The text object is tested first to save formatting the time on each tick for a card without
    // a timer.
    if (chestShopData && remainTimeText.Get())
        Write(remainTimeText,
              "Next free in: " + Kelvane::Utils::TimeUtils::FormatTimeSpan(chestShopData->RemainTime()));
}

void ChestShopButton::Refresh() {
    if (!chestShopData)
        return;
    RefreshTimer();
    // The timer and the advertisement button exclude each other: the countdown shows only while no
    // free opening is available.
    const bool free = chestShopData->AdsAvailable();
    if (Engine::Text* timer = remainTimeText.Get())
        timer->gameObject().SetActive(!free);
    SetShown(adsButton, free);
    // Owned chests are used up before diamonds are asked for. With 2 owned, the open button shows
    // and the diamond button hides; with 0, or with no chest data, it is the other way round.
    const int owned = chestShopData->chestData ? chestShopData->chestData->Count() : 0;
    SetShown(diamondButton, owned == 0);
    SetShown(openButton, owned > 0);
    // The second argument is true when the price is not covered: 80 held against 100 gives true,
    // 100 against 100 gives false. This is the same comparison Pay makes.
    if (Kelvane::UI::Buttons::CostButton* cost = costButton.Get())
        cost->Setup(Engine::Strings::Format("<sprite=0>{0}", chestShopData->diamondCost),
                    Held(diamond) < chestShopData->diamondCost);
    Write(remainChestText, Engine::Strings::Format("OPEN ({0})", owned));
    if (chestShopData->chestData && remainOpenText.Get())
        Write(remainOpenText,
              Engine::Strings::Format("Get a <color=#FF4052>Hero</color> in <color=#FFDE00>{0}</color> opens",
                                      chestShopData->chestData->RemainOpenCountToGetExtra()));
}

void ChestShopButton::OnClickOpen() {
    ChestData* chest = chestShopData ? chestShopData->chestData : nullptr;
    // The count is checked again at the tap, so it cannot be taken below zero here.
    if (!chest || chest->Count() <= 0)
        return;
    // The chest is deducted before its rewards are drawn.
    chest->SetCount(chest->Count() - 1);
    Open();
}

void ChestShopButton::OnClickDiamond() {
    // The null test must stay on the left, since the price is read from the same object. A failed
    // payment ends the purchase with nothing opened.
    if (!chestShopData || !Pay(diamond, chestShopData->diamondCost))
        return;
    Open();
    // Reports one item bought. Only the diamond path raises this; opening an owned chest or
    // watching an advertisement does not.
    if (buyItemAtShopEvent)
        buyItemAtShopEvent->Raise(ShortDouble(1));
}

void ChestShopButton::OnClickAds() {
    if (chestShopData && chestShopData->AdsAvailable() && adsShowRewardedEvent) {
        Kelvane::Events::AdsShowRewardedData request;
        // Copies the pointers instead of capturing `this`, so the callback never touches the card,
        // which may be gone by then.
        request.OnCompleted = [offer = chestShopData, collection = rewardCollection, show = showRewardPopupEvent] {
            offer->OnUseAds();
            OpenChest(*offer, collection, show);
        };
        adsShowRewardedEvent->Raise(request);
    }
    // Runs even when no request was sent, so the card is redrawn from the current availability
    // after each tap.
    Refresh();
}

void ChestShopButton::Open() {
    // Needs chestShopData to be set; both callers have checked it before they get here.
    OpenChest(*chestShopData, rewardCollection, showRewardPopupEvent);
}

void ChestShopButton::Reflect(Engine::Registry& registry) {
    registry.Class<ChestShopButton, Kelvane::Core::BaseMono>("Torvask::UI::ChestShopButton")
        .Field("chestShopData", &ChestShopButton::chestShopData)
        .Field("diamond", &ChestShopButton::diamond)
        .Field("adsButton", &ChestShopButton::adsButton)
        .Field("diamondButton", &ChestShopButton::diamondButton)
        .Field("openButton", &ChestShopButton::openButton)
        .Field("costButton", &ChestShopButton::costButton)
        .Field("remainTimeText", &ChestShopButton::remainTimeText)
        .Field("remainChestText", &ChestShopButton::remainChestText)
        .Field("remainOpenText", &ChestShopButton::remainOpenText)
        .Field("rewardCollection", &ChestShopButton::rewardCollection)
        .Field("showRewardPopupEvent", &ChestShopButton::showRewardPopupEvent)
        .Field("adsShowRewardedEvent", &ChestShopButton::adsShowRewardedEvent)
        .Field("buyItemAtShopEvent", &ChestShopButton::buyItemAtShopEvent)
        .Method("OnDiamondChanged", &ChestShopButton::OnDiamondChanged)
        .Method("OnClickOpen", &ChestShopButton::OnClickOpen)
        .Method("OnClickDiamond", &ChestShopButton::OnClickDiamond)
        .Method("OnClickAds", &ChestShopButton::OnClickAds);
}

// ---- GoldPackButton

void GoldPackButton::ListenEvents() {
    BaseMono::ListenEvents();
    if (data)
        data->OnChangedEvent.Add(this, &GoldPackButton::Refresh);
}

void GoldPackButton::StopListenEvents() {
    BaseMono::StopListenEvents();
    if (data)
        data->OnChangedEvent.Remove(this, &GoldPackButton::Refresh);
}

void GoldPackButton::Tick() {
    if (data)
        data->CheckRemainTime();
}

void GoldPackButton::Refresh() {
    if (!data)
        return;
    // Comes before Reward.Value is read, so that the text shows the refreshed amount.
    data->RefreshGoldReward();
    if (Engine::Image* image = icon1.Get())
        image->SetSprite(data->icon);
    Write(desc, Engine::Strings::Format("{0:0.#}", data->Reward.Value));
    const bool free = data->AdsAvailable();
    if (Kelvane::UI::Buttons::CostButton* cost = costButton.Get()) {
        // The price is set even when the button is about to be hidden. It and the advertisement
        // button are never switched on together.
        cost->Setup(Engine::Strings::Format("<sprite=0>{0:0.#}", data->diamondCost), Held(diamond) < data->diamondCost);
        cost->gameObject().SetActive(!free);
    }
    SetShown(adsButton, free);
}

void GoldPackButton::OnPurchaseClicked() {
    if (!data || !Pay(diamond, data->diamondCost))
        return;
    data->TakeReward();
    // Saved after both the payment and the reward, so one save covers the two.
    Kelvane::DataStorage::GameData::Save();
    if (flyCoinEvent)
        if (Kelvane::UI::Buttons::CostButton* cost = costButton.Get())
            flyCoinEvent->Raise(CoinsFrom(cost->gameObject()));
    if (buyItemAtShopEvent)
        buyItemAtShopEvent->Raise(ShortDouble(1));
}

void GoldPackButton::OnAdsClicked() {
    if (!data || !adsShowRewardedEvent)
        return;
    // The coins start where the button stood when it was tapped: the completion may come after the shop is gone.
    Engine::GameObject* button = adsButton.Get();
    // Without a button the request carries a default position.
    const Kelvane::Events::FlyCoinData coins = button ? CoinsFrom(*button) : Kelvane::Events::FlyCoinData{};
    Kelvane::Events::AdsShowRewardedData request;
    // The position was computed beforehand and is held by value, so completion needs no button.
    // The use is recorded and the reward taken before the save, which therefore includes both.
    request.OnCompleted = [pack = data, coins, flyCoin = flyCoinEvent] {
        pack->OnUseAds();
        pack->TakeReward();
        Kelvane::DataStorage::GameData::Save();
        if (flyCoin)
            flyCoin->Raise(coins);
    };
    adsShowRewardedEvent->Raise(request);
}

void GoldPackButton::Reflect(Engine::Registry& registry) {
    registry.Class<GoldPackButton, Kelvane::Core::BaseMono>("Torvask::UI::GoldPackButton")
        .Field("data", &GoldPackButton::data)
        .Field("icon1", &GoldPackButton::icon1)
        .Field("desc", &GoldPackButton::desc)
        .Field("costButton", &GoldPackButton::costButton)
        .Field("adsButton", &GoldPackButton::adsButton)
        .Field("diamond", &GoldPackButton::diamond)
        .Field("adsShowRewardedEvent", &GoldPackButton::adsShowRewardedEvent)
        .Field("buyItemAtShopEvent", &GoldPackButton::buyItemAtShopEvent)
        .Field("flyCoinEvent", &GoldPackButton::flyCoinEvent)
        .Method("OnDiamondChanged", &GoldPackButton::OnDiamondChanged)
        .Method("OnPurchaseClicked", &GoldPackButton::OnPurchaseClicked)
        .Method("OnAdsClicked", &GoldPackButton::OnAdsClicked);
}

// ---- ChestCount

void ChestCount::OnChanged(int value) {
    // The count arrives with the call and is not stored, so the text keeps its authored content
    // until the first change comes in.
    Write(text, Engine::Strings::Format("{0}", value));
}

void ChestCount::Reflect(Engine::Registry& registry) {
    registry.Class<ChestCount, Kelvane::Core::BaseMono>("Torvask::UI::ChestCount")
        .Field("text", &ChestCount::text)
        .Method("OnChanged", &ChestCount::OnChanged);
}

// A further shop component has to be added here to be registered with these.
void ReflectShopScreens(Engine::Registry& registry) {
    ChestShopButton::Reflect(registry);
    GoldPackButton::Reflect(registry);
    ChestCount::Reflect(registry);
}

}  // namespace Torvask::UI
