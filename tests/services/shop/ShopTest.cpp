// Shop offers: the free take's timer on a clock the test sets, the offers' badges, opening a chest of an offer, the
// gold pack's reward, and the currency tracker's increase and decrease events.
#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "services/shop/ChestShopData.h"
#include "services/shop/CurrencyTracker.h"
#include "services/shop/GoldPackData.h"
#include "tests/services/support/TestClock.h"
#include "tests/stages/support/StageTest.h"

namespace Torvask::Testing {
namespace {

using Kelvane::DataStorage::GameData;
using Kelvane::DataType::ShortDouble;

// Checks shop offers from the outside: each test builds an offer or pack on the base fixture's
// gold, diamonds and chests, changes one input, and reads back the answer, the balance or the
// number of notices. The two builders set the same fields a designer would, with the reset
// interval and the diamond cost left to the test because the timer and the badges depend on them.
// Time comes from a TestClock, so waits are exact to the second. The last test leaves the offers
// aside and drives a currency tracker by hand through a list of balances.
class ShopTest : public StageTest {
protected:
    ChestShopData* MakeChestOffer(float resetInterval, double cost) {
        auto* offer = Keep<ChestShopData>("test chest offer");
        offer->id = "chest_offer";
        offer->resetInterval = resetInterval;
        offer->diamond = diamond;
        offer->diamondCost = cost;
        offer->chestData = MakeChest("wood");
        offer->chestData->rewardConfig = MakeReward({Entry(RewardType::Gold, 50)});
        return offer;
    }
    GoldPackData* MakeGoldPack(float resetInterval, double cost) {
        auto* pack = Keep<GoldPackData>("test gold pack");
        pack->id = "gold_pack";
        pack->resetInterval = resetInterval;
        pack->diamond = diamond;
        pack->diamondCost = cost;
        pack->rewardConfig = MakeReward({Entry(RewardType::Gold, 1000), Entry(RewardType::Diamond, 1)});
        return pack;
    }
};

// The free take of an offer with a reset interval: after a take at the first step, whether it is available, the
// time left, and whether the poll reports.
TEST_F(ShopTest, TheFreeTakeWaitsItsIntervalOnTheClock) {
    constexpr double kNeverTaken = -1e300;  // the time left since 1970 is not looked at
    // A step first moves the clock, then makes the take if asked, then polls, so available and
    // left describe the moment after the take. That is why the same time can stand in two rows:
    // free before the take, 300 s to wait after it.
    struct Step {
        const char* local;  // null: the zone changes, the instant stays
        double zone;
        bool take;
        bool available;
        double left;
    };
    // The time left is the interval minus the local time passed since the take, and the offer is
    // free again at exactly 0. Taken at 23:30 in zone 1, a move to zone 14 puts the local clock 13
    // hours on, so 1 h - 13 h = -12 h; zone -5 puts it 6 hours back, so 1 h + 6 h = 7 h. A clock
    // set back a day lengthens the wait by that day.
    const struct {
        const char* name;
        float interval;
        std::vector<Step> steps;
    } cases[] = {
        {"no interval: never free",
         0,
         {{"2024-05-07 10:00:00", 0, false, false, kNeverTaken},
          {"2024-05-08 10:00:00", 0, false, false, kNeverTaken}}},
        {"first use, then 300 s",
         300,
         {{"2024-05-07 10:00:00", 0, false, true, kNeverTaken},
          {"2024-05-07 10:00:00", 0, true, false, 300},
          {"2024-05-07 10:04:59", 0, false, false, 1},
          {"2024-05-07 10:05:00", 0, false, true, 0},
          {"2024-05-07 11:00:00", 0, false, true, -3300}}},
        {"a day over local midnight",
         86400,
         {{"2024-05-07 10:00:00", 0, true, false, 86400},
          {"2024-05-08 00:00:00", 0, false, false, 10 * 3600},
          {"2024-05-08 09:59:59", 0, false, false, 1},
          {"2024-05-08 10:00:00", 0, false, true, 0}}},
        {"an hour over zone changes at 23:30",
         3600,
         {{"2024-05-07 23:30:00", 1, true, false, 3600},
          {nullptr, 14, false, true, -12 * 3600},
          {nullptr, -5, false, false, 7 * 3600}}},
        {"the clock a day back",
         3600,
         {{"2024-05-07 10:00:00", 0, true, false, 3600}, {"2024-05-06 10:00:00", 0, false, false, 86400 + 3600}}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        GameData::Clear();
        TestClock clock;
        ChestShopData* offer = MakeChestOffer(c.interval, 30);
        int reports = 0;
        // The callback holds reports by reference, and reports lives for one pass of the loop, so
        // the token is kept to detach it at the end of the pass.
        const auto token = offer->OnChangedEvent.Add([&] { ++reports; });
        for (size_t s = 0; s < c.steps.size(); ++s) {
            const Step& step = c.steps[s];
            SCOPED_TRACE("step " + std::to_string(s + 1));
            if (step.local) {
                clock.Set(step.local, step.zone);
            } else {
                clock.MoveZone(step.zone);
            }
            if (step.take)
                offer->OnUseAds();
            // Zeroed after the take, so that a notice raised by the take itself is not counted as
            // one from the poll.
            reports = 0;
            // Two polls tell a report on every poll (2) from a single report when the wait ends
            // (1).
            offer->CheckRemainTime();
            offer->CheckRemainTime();
            EXPECT_EQ(offer->AdsAvailable(), step.available);
            if (step.left != kNeverTaken) {
                EXPECT_DOUBLE_EQ(offer->RemainTime(), step.left);
            }
            EXPECT_EQ(reports, step.available ? 2 : 0);  // every poll once the wait is over
        }
        offer->OnChangedEvent.Remove(token);
    }
}

TEST_F(ShopTest, BadgesShowAnOwnedChestAFreeTakeOrEnoughDiamonds) {
    TestClock clock;
    clock.Set("2024-05-07 10:00:00");
    // An interval of 0 switches the free take off, leaving the owned chest and the diamonds as the
    // reasons for a badge.
    ChestShopData* offer = MakeChestOffer(0, 30);
    GoldPackData* pack = MakeGoldPack(0, 20);
    EXPECT_FALSE(offer->ShouldShowNoti());
    EXPECT_FALSE(pack->ShouldShowNoti());
    offer->chestData->SetCount(1);
    EXPECT_TRUE(offer->ShouldShowNoti());
    offer->chestData->SetCount(0);
    // 20 is exactly the pack's cost, which is enough, and 10 short of the chest offer's 30.
    diamond->SetValue(20);
    EXPECT_TRUE(pack->ShouldShowNoti());
    EXPECT_FALSE(offer->ShouldShowNoti());
    diamond->SetValue(30);
    EXPECT_TRUE(offer->ShouldShowNoti());
    // With no diamonds and no chest, the free take is the one reason left. Neither offer has been
    // taken yet, so setting an interval makes both free at once.
    diamond->SetValue(0);
    offer->resetInterval = 3600;
    pack->resetInterval = 3600;
    EXPECT_TRUE(offer->ShouldShowNoti());
    EXPECT_TRUE(pack->ShouldShowNoti());
    pack->OnUseAds();
    EXPECT_FALSE(pack->ShouldShowNoti());
}

TEST_F(ShopTest, AnOfferOpensOneChestSavesAndFollowsTheChestsWhileListening) {
    ChestShopData* offer = MakeChestOffer(3600, 30);
    // Set before the callback and ListenEvents are in place, so this change is not among those
    // counted below.
    offer->chestData->SetCount(2);
    int changes = 0;
    offer->OnChangedEvent.Add([&] { ++changes; });
    offer->ListenEvents();
    const std::vector<RewardData> opened = offer->Open();
    ASSERT_EQ(opened.size(), 1u);
    EXPECT_EQ(gold->Value(), 50);
    EXPECT_EQ(offer->chestData->Count(), 2);  // the caller takes the chest
    EXPECT_EQ(changes, 1);                    // the open count
    offer->chestData->SetCount(1);
    EXPECT_EQ(changes, 2);
    // Drops values that were set but not saved; the open count still reads 1 because Open saved
    // it.
    GameData::Clear();
    EXPECT_EQ(offer->chestData->OpenCount(), 1);
    offer->StopListenEvents();
    offer->chestData->SetCount(0);
    EXPECT_EQ(changes, 2);
}

TEST_F(ShopTest, AGoldPackGrantsItsFirstSureRewardAlone) {
    GoldPackData* pack = MakeGoldPack(14400, 20);
    pack->TakeReward();  // nothing offered yet: an empty gold record
    EXPECT_EQ(gold->Value(), 0);
    // Picks the gold entry from the two in the reward config; the diamond entry is never paid, as
    // the zero balance at the end shows.
    pack->RefreshGoldReward();
    EXPECT_EQ(pack->Reward.Type, RewardType::Gold);
    EXPECT_EQ(pack->Reward.Value, 1000);
    pack->TakeReward();
    // Taking does not use the reward up: the second call pays the same 1000 again.
    pack->TakeReward();
    EXPECT_EQ(gold->Value(), 2000);
    EXPECT_EQ(diamond->Value(), 0);
}

TEST_F(ShopTest, TheTrackerReportsChangesAboveAHundredthMeasuredFromTheLastReport) {
    auto* increase = Keep<Kelvane::Events::ShortDoubleEvent>("test increase");
    auto* decrease = Keep<Kelvane::Events::ShortDoubleEvent>("test decrease");
    Heard<ShortDouble> up(*increase);
    Heard<ShortDouble> down(*decrease);
    // Set before Initialize, so the tracker measures the first change from 100.
    gold->SetValue(100);
    Engine::GameObject* object = Engine::GameObject::Create("Tracker");
    auto* tracker = object->AddComponent<CurrencyTracker>();
    tracker->currency = gold;
    tracker->onCurrencyIncrease = increase;
    tracker->onCurrencyDecrease = decrease;
    tracker->Initialize();
    // Amounts as reported, +up and -down; the threshold is the float 0.01, just below the double 0.01.
    const struct {
        double value;
        double reported;
    } changes[] = {
        {100.005, 0}, {100.009, 0}, {100.02, 0.02}, {100.03, 0.01}, {50, -50.03}, {20, -30}, {20, 0},
    };
    for (const auto& change : changes) {
        SCOPED_TRACE(change.value);
        gold->SetValue(change.value);
        tracker->OnChanged(change.value);
        // Both events carry positive amounts; the minus sign is added here. If both were raised
        // the decrease would be hidden, which the count check below rules out.
        const double reported =
            up.values.empty() ? (down.values.empty() ? 0 : -down.values.back().Value()) : up.values.back().Value();
        EXPECT_NEAR(reported, change.reported, 1e-9);
        EXPECT_LE(up.values.size() + down.values.size(), 1u);
        up.values.clear();
        down.values.clear();
    }
    EXPECT_EQ(tracker->oldValue(), 20);
}

}  // namespace
}  // namespace Torvask::Testing
