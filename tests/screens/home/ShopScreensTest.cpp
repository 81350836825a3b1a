// The shop tab on the real home scene: the chest offers and gold packs as each state shows them, their purchases
// for diamonds, from owned chests and for advertisements (also completing after the shop is gone), the opened
// chest's rewards in the reward popup, the coins flying into the gold counter, the shop and fight badges, and the
// launcher's start-up steps.
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Application.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "framework/events/Channels.h"
#include "framework/ui/FlyCoinTarget.h"
#include "framework/ui/buttons/CostButton.h"
#include "framework/utils/TimeUtils.h"
#include "framework/variables/Variables.h"
#include "screens/home/RewardPopup.h"
#include "services/missions/Mission.h"
#include "services/missions/MissionGroup.h"
#include "services/rewards/DailyReward.h"
#include "services/shop/ChestShopData.h"
#include "services/shop/GoldPackData.h"
#include "services/store/Store.h"
#include "stages/rewards/ChestData.h"
#include "stages/rewards/RewardConfig.h"
#include "tests/screens/home/HomeTest.h"
#include "tests/services/support/TestClock.h"

namespace Torvask::Testing {
namespace {

using Strings = std::vector<std::string>;

// Tests set up the shared assets first and open the shop afterwards, so the widgets are built from
// the state under test; a table test opens it anew for each row. The events listened to go into
// the journal in the order they are raised.
class ShopScreensTest : public HomeTest {
protected:
    void SetUp() override {
        HomeTest::SetUp();
        // The clock has to stand before the free takes are timed at the end of SetUp, as their
        // times are counted from Now().
        clock = std::make_unique<TestClock>();
        clock->Set("2025-03-04 12:00:00");
        diamond = Asset<Kelvane::Variables::ShortDoubleVariable>("diamond");
        gold = Asset<Kelvane::Variables::ShortDoubleVariable>("gold");
        wood = Asset<ChestShopData>("chestShopWood");
        rare = Asset<ChestShopData>("chestShopRare");
        chestGold = Asset<ChestShopData>("chestShopGold");
        small = Asset<GoldPackData>("goldPackSmall");
        rewards = Asset<RewardDataCollection>("rewardCollection");
        // Holds the last advertisement request with its callbacks, so a test chooses the moment
        // the advertisement completes by calling OnCompleted itself.
        request = std::make_unique<HeldRequest>(*Asset<Kelvane::Events::AdsShowRewardedEvent>("adsShowRewardedEvent"));
        Listen(Asset<Kelvane::Events::ShortDoubleEvent>("buyItemAtShopEvent"), "bought");
        coins = &Listen(Asset<Kelvane::Events::FlyCoinEvent>("flyCoinEvent"), "coins");
        // Every free take waits an hour unless a test readies it.
        for (FreeTakeOffer* offer : std::initializer_list<FreeTakeOffer*>{wood, rare, small})
            WaitForFree(*offer, 3600);
    }
    // The request holder goes before the base fixture and the clock after it, the reverse of
    // SetUp, so the tear-down still runs on the test's time.
    void TearDown() override {
        request.reset();
        HomeTest::TearDown();
        clock.reset();
    }
    void OpenShop() {
        OpenHome();
        TapTab("Shop");
    }
    static double Now() { return Kelvane::Utils::TimeUtils::CurrentSeconds(); }
    // Negative seconds put the time in the past, which makes the offer free at once: -1 means
    // ready, 600 means ten minutes to go.
    static void WaitForFree(FreeTakeOffer& offer, double seconds) { offer.SetNextTimeAdsAvailable(Now() + seconds); }
    static std::string Chest(const std::string& name) { return Page("Shop/Scroll/Viewport/Content/Chests/" + name); }
    static std::string Pack(const std::string& name) { return Page("Shop/Scroll/Viewport/Content/Packs/" + name); }
    static std::string TextAt(const std::string& path) { return Get<Engine::Text>(path).text(); }
    // The button's component being enabled is what counts as grey: true one diamond short, false
    // at the price.
    static bool Grey(const std::string& path) { return Get<Kelvane::UI::Buttons::CostButton>(path).enabled(); }
    bool RewardPopupOnTop() const { return controller->Current() == controller->GetPopup<UI::RewardPopup>(); }

    std::unique_ptr<TestClock> clock;
    std::unique_ptr<HeldRequest> request;
    Heard<Kelvane::Events::FlyCoinData>* coins = nullptr;
    Kelvane::Variables::ShortDoubleVariable* diamond = nullptr;
    Kelvane::Variables::ShortDoubleVariable* gold = nullptr;
    ChestShopData* wood = nullptr;
    ChestShopData* rare = nullptr;
    ChestShopData* chestGold = nullptr;
    GoldPackData* small = nullptr;
    RewardDataCollection* rewards = nullptr;
};

TEST_F(ShopScreensTest, AChestOfferShowsWhatCanBeDoneWithIt) {
    const double price = wood->diamondCost;
    // The values owned, freeReady and diamonds are the state, the rest what must follow. Open
    // shows when a chest is owned and the price when none is; ads shows when the opening is free
    // and the timer when it isn't. Grey follows the diamonds alone, even while the price is
    // hidden, as in the last row.
    struct Case {
        const char* what;
        int owned;
        bool freeReady;
        double diamonds;
        bool open, priceShown, grey, ads, timer;
        const char* count;
    };
    for (const Case& row : {
             Case{"none owned, free waiting, one short", 0, false, price - 1, false, true, true, false, true, "0"},
             Case{"none owned, free ready, at the price", 0, true, price, false, true, false, true, false, "0"},
             Case{"two owned, free waiting, at the price", 2, false, price, true, false, false, false, true, "2"},
             Case{"two owned, free ready, one short", 2, true, price - 1, true, false, true, true, false, "2"},
         }) {
        SCOPED_TRACE(row.what);
        wood->chestData->SetCount(row.owned);
        WaitForFree(*wood, row.freeReady ? -1 : 600);
        diamond->SetValue(row.diamonds);
        OpenShop();
        EXPECT_EQ(Active(Chest("Wood/Open")), row.open);
        EXPECT_EQ(TextAt(Chest("Wood/Open/Label")), "OPEN (" + std::to_string(row.owned) + ")");
        EXPECT_EQ(Active(Chest("Wood/Diamond")), row.priceShown);
        EXPECT_EQ(TextAt(Chest("Wood/Diamond/Price")), "<sprite=0>30");
        EXPECT_EQ(Grey(Chest("Wood/Diamond")), row.grey);
        EXPECT_EQ(Active(Chest("Wood/Ads")), row.ads);
        EXPECT_EQ(Active(Chest("Wood/Timer")), row.timer);
        if (row.timer) {
            EXPECT_EQ(TextAt(Chest("Wood/Timer")), "Next free in: 10:00");
        }
        EXPECT_EQ(TextAt(Chest("Wood/Icon/Count/Text")), row.count);
    }
    // The gold chest is never free and counts its openings towards the extra reward; the wood chest has no extra.
    EXPECT_FALSE(Active(Chest("Gold/Ads")));
    EXPECT_FALSE(Active(Chest("Gold/Timer")));
    EXPECT_FALSE(Active(Chest("Wood/Extra")));
    EXPECT_EQ(TextAt(Chest("Gold/Extra")), "Get a <color=#FF4052>Hero</color> in <color=#FFDE00>5</color> opens");
}

TEST_F(ShopScreensTest, AFreeOpeningThatBecomesReadyShowsOnTheNextFrame) {
    WaitForFree(*wood, 2);
    OpenShop();
    EXPECT_EQ(TextAt(Chest("Wood/Timer")), "Next free in: 00:02");
    // Advance moves the time and the stepped frame lets the row read it; with 1 of 2 s gone, 00:01
    // is shown and the opening isn't free yet.
    clock->Advance(1);
    StepFrames(1);
    EXPECT_EQ(TextAt(Chest("Wood/Timer")), "Next free in: 00:01");
    ASSERT_FALSE(Active(Chest("Wood/Ads")));
    // At 2 of 2 s nothing remains, and the offer is free at exactly zero, not a second later.
    clock->Advance(1);
    StepFrames(1);
    EXPECT_FALSE(Active(Chest("Wood/Timer")));
    EXPECT_TRUE(Active(Chest("Wood/Ads")));
}

TEST_F(ShopScreensTest, EachWayOfOpeningAChestPaysOnceAndShowsItsRewards) {
    ChestData& chest = *wood->chestData;
    Listen(Asset<Kelvane::Events::ShortDoubleEvent>("openWoodChestEvent"), "opened");
    // Paying 30 at a price of 30 leaves 0, and the chest is opened directly, so the owned count
    // stays 0. An owned chest goes from 2 to 1, costs nothing and raises no purchase event.
    struct Case {
        const char* what;
        const char* button;
        int owned;
        double diamonds;
        bool opens;
        int ownedAfter;
        double diamondsAfter;
        Strings heard;
    };
    for (const Case& row : {
             Case{"for diamonds at the price", "Diamond", 0, 30, true, 0, 0, {"opened:1.000000", "bought:1.000000"}},
             Case{"for diamonds one short", "Diamond", 0, 29, false, 0, 29, {}},
             Case{"an owned chest", "Open", 2, 30, true, 1, 30, {"opened:1.000000"}},
         }) {
        SCOPED_TRACE(row.what);
        chest.SetCount(row.owned);
        diamond->SetValue(row.diamonds);
        // Rewards of the previous row would otherwise count as this row's.
        rewards->Clear();
        OpenShop();
        // Drops what opening the scene raised, so the journal holds the tap alone.
        journal.Take();
        Tap(*Find(Chest(std::string("Wood/") + row.button)));
        EXPECT_EQ(journal.Take(), row.heard);
        EXPECT_EQ(chest.Count(), row.ownedAfter);
        EXPECT_DOUBLE_EQ(static_cast<double>(diamond->Value()), row.diamondsAfter);
        // The rewards are there before any time is stepped here; the popup that shows them gets
        // half a second below.
        EXPECT_EQ(rewards->Count() > 0, row.opens);
        StepSeconds(0.5f);
        EXPECT_EQ(RewardPopupOnTop(), row.opens);
    }
}

TEST_F(ShopScreensTest, TheFreeOpeningWaitsForTheAdvertisementAndRestartsItsTimer) {
    WaitForFree(*wood, -1);
    OpenShop();
    Tap(*Find(Chest("Wood/Ads")));
    ASSERT_EQ(request->count, 1);
    // The shop hands over one callback, the one for completion; the other three are left empty.
    EXPECT_FALSE(request->last.OnAvailable || request->last.OnNotAvailable || request->last.OnClosed);
    EXPECT_EQ(rewards->Count(), 0) << "nothing before the advertisement completes";
    request->last.OnCompleted();
    EXPECT_GT(rewards->Count(), 0);
    // The exact comparison holds because the test's clock hasn't moved since the timer was
    // restarted.
    EXPECT_DOUBLE_EQ(wood->RemainTime(), wood->resetInterval);
    EXPECT_EQ(wood->chestData->Count(), 0);
    EXPECT_FALSE(Active(Chest("Wood/Ads")));
    EXPECT_TRUE(Active(Chest("Wood/Timer")));
    // The reveal plays and a tap closes it, back to the shop.
    StepSeconds(3);
    auto* popup = controller->GetPopup<UI::RewardPopup>();
    ASSERT_EQ(controller->Current(), popup);
    ASSERT_TRUE(popup->tapToClose->activeInHierarchy());
    Tap(*popup->tapToClose);
    StepSeconds(0.5f);
    EXPECT_EQ(controller->Current(), controller->GetPopup<UI::TabPopup>());
    EXPECT_TRUE(Active(Page("Shop")));
}

TEST_F(ShopScreensTest, AnAdvertisementCompletingAfterTheShopIsGoneStillGrants) {
    WaitForFree(*wood, -1);
    WaitForFree(*small, -1);
    gold->SetValue(0);
    OpenShop();
    Tap(*Find(Chest("Wood/Ads")));
    // Copied out, because the pack's request below replaces request->last.
    auto chestCompleted = request->last.OnCompleted;
    Tap(*Find(Pack("Small/Ads")));
    auto packCompleted = request->last.OnCompleted;
    ASSERT_EQ(request->count, 2);
    // Replaces the home scene, so the callbacks run with the shop's widgets gone and may rely on
    // nothing but what outlives them, such as the shared assets.
    Engine::SceneManager::LoadSceneAsync("Launcher");
    StepFrames(3);
    chestCompleted();
    EXPECT_GT(rewards->Count(), 0);
    EXPECT_GT(wood->RemainTime(), 0);
    // Measured after the chest, so gold among its rewards can't be mistaken for the pack's 1000.
    const double afterChest = gold->Value();
    packCompleted();
    EXPECT_DOUBLE_EQ(static_cast<double>(gold->Value()), afterChest + 1000);
    EXPECT_GT(small->RemainTime(), 0);
}

TEST_F(ShopScreensTest, AGoldPackOffersTheAdvertisementOrThePriceNeverBoth) {
    // A pack shows one button where a chest can show two: the free take hides the price. At a cost
    // of 20, 20 diamonds are enough and 19 turn the price grey.
    struct Case {
        const char* what;
        bool freeReady;
        double diamonds;
        bool priceShown, grey, ads;
    };
    for (const Case& row : {Case{"free waiting, at the price", false, 20, true, false, false},
                            Case{"free waiting, one short", false, 19, true, true, false},
                            Case{"free ready", true, 20, false, false, true}}) {
        SCOPED_TRACE(row.what);
        WaitForFree(*small, row.freeReady ? -1 : 600);
        diamond->SetValue(row.diamonds);
        OpenShop();
        EXPECT_EQ(Active(Pack("Small/Price")), row.priceShown);
        EXPECT_EQ(Active(Pack("Small/Ads")), row.ads);
        EXPECT_EQ(Grey(Pack("Small/Price")), row.grey);
        EXPECT_EQ(TextAt(Pack("Small/Price/Price")), "<sprite=0>20");
        EXPECT_EQ(TextAt(Pack("Small/Amount")), "1k");
        EXPECT_EQ(Get<Engine::Image>(Pack("Small/Icon")).sprite(), small->icon);
    }
    // Packs that are never free always show their price.
    EXPECT_TRUE(Active(Pack("Large/Price")));
    EXPECT_EQ(TextAt(Pack("Large/Amount")), "12k");
}

TEST_F(ShopScreensTest, AGoldPackBoughtForDiamondsIsSavedAtOnceAndFliesCoins) {
    const std::filesystem::path save = std::filesystem::path(Engine::Application::persistentDataPath()) / "data.dat";
    gold->SetValue(5);
    diamond->SetValue(20);
    OpenShop();
    // Removed after the shop is open, so the file found below was written by the purchase and not
    // by the scene's start. The call does nothing if there is no such file.
    std::filesystem::remove(save);
    journal.Take();
    Tap(*Find(Pack("Small/Price")));
    EXPECT_DOUBLE_EQ(static_cast<double>(diamond->Value()), 0);
    EXPECT_DOUBLE_EQ(static_cast<double>(gold->Value()), 1005);
    EXPECT_TRUE(std::filesystem::exists(save));
    // The coins are sent off before the purchase is reported. The coins' data shows as a question
    // mark in the journal, so this line checks their presence and order, not their content.
    EXPECT_EQ(journal.Take(), (Strings{"coins:?", "bought:1.000000"}));
    EXPECT_TRUE(Grey(Pack("Small/Price"))) << "no diamonds left";
    // One diamond short: the tap does nothing.
    diamond->SetValue(19);
    Tap(*Find(Pack("Small/Price")));
    EXPECT_DOUBLE_EQ(static_cast<double>(gold->Value()), 1005);
    EXPECT_EQ(journal.Take(), Strings{});
    // Still the 1 from the first purchase.
    EXPECT_EQ(coins->count, 1);
}

TEST_F(ShopScreensTest, TheCoinsOfABoughtGoldPackFlyFromTheButtonIntoTheGoldCounter) {
    diamond->SetValue(20);
    OpenShop();
    auto& target = Get<Kelvane::UI::FlyCoinTarget>(std::string(kTabs) + "/Top/Gold");
    // The midpoint of two opposite corners, in world space, so objects under different parents can
    // be compared.
    const auto centre = [](const Engine::GameObject& object) {
        const auto corners = static_cast<const Engine::RectTransform&>(object.transform()).GetWorldCorners();
        return (corners[0] + corners[2]) * 0.5f;
    };
    const Engine::Vector3 button = centre(*Find(Pack("Small/Price")));
    const Engine::Vector3 counter = centre(target.gameObject());
    Tap(*Find(Pack("Small/Price")));
    StepFrames(1);
    ASSERT_GE(target.flyCoins.size(), 5u);
    ASSERT_LE(target.flyCoins.size(), 9u);
    // The distance limit below is the 100 pixels of the scatter plus half a pixel for rounding.
    for (const auto& coin : target.flyCoins) {
        ASSERT_TRUE(coin.Get());
        EXPECT_EQ(coin.Get()->transform().parent(), &Find("Interface (Clone)")->transform()) << "over every popup";
        // Scattering out of the button: at most 200 canvas units, 100 pixels on this screen.
        EXPECT_LE(Engine::Vector3::Distance(centre(*coin.Get()), button), 100.5f);
    }
    // The scatter and the farthest flight end within 0.3 + 0.7 + 1 s; the last coins close in on the counter.
    StepSeconds(1.6f);
    // Coins that have landed are off the list already; one still flying must be nearer to the
    // counter than the button is.
    for (const auto& coin : target.flyCoins)
        EXPECT_LT(Engine::Vector3::Distance(centre(*coin.Get()), counter), Engine::Vector3::Distance(button, counter));
    // 1.6 + 0.5 = 2.1 s, just past the 2 s the slowest coin can take.
    StepSeconds(0.5f);
    EXPECT_TRUE(target.flyCoins.empty());
}

// The shop badge's causes are tried one at a time, with the earlier one taken back first, so a lit
// badge has a single explanation.
TEST_F(ShopScreensTest, TheBadgesFollowTheOffersAndTheClaims) {
    const std::string shopBadge = Button("Shop") + "/Noti";
    const std::string fightBadge = Button("Fight") + "/Noti";
    // With no diamonds, no owned chest and the free takes an hour away, the shop has nothing to
    // offer.
    diamond->SetValue(0);
    OpenShop();
    EXPECT_FALSE(Active(shopBadge)) << "nothing to take";
    wood->chestData->SetCount(1);
    EXPECT_TRUE(Active(shopBadge)) << "a chest owned";
    wood->chestData->SetCount(0);
    EXPECT_FALSE(Active(shopBadge));
    diamond->SetValue(small->diamondCost);
    EXPECT_TRUE(Active(shopBadge)) << "the cheapest pack affordable";
    diamond->SetValue(0);
    EXPECT_FALSE(Active(shopBadge));
    WaitForFree(*rare, 1);
    // Moving the clock doesn't redraw the badge by itself, so this cause gets a frame to be
    // noticed, while the chest count and the diamonds above are checked with no frame stepped.
    clock->Advance(1);
    StepFrames(1);
    EXPECT_TRUE(Active(shopBadge)) << "a free chest ready";

    // The day's reward was unlocked when the scene started; claiming it leaves the fight badge to the missions.
    auto* daily = Asset<DailyReward>("dailyReward");
    ASSERT_TRUE(daily->Claimable());
    EXPECT_TRUE(Active(fightBadge));
    daily->Claim();
    EXPECT_FALSE(Active(fightBadge));
    MissionGroup* group = Asset<MissionGroup>("dailyMissions");
    group->ListenEvents();  // as the mission launcher of the first scene does
    Mission* mission = group->missions.at(0);
    mission->SetValue(mission->targetValue);
    EXPECT_TRUE(Active(fightBadge)) << "a mission to claim";
    group->StopListenEvents();
}

TEST_F(ShopScreensTest, TheLauncherChecksTheDayDeliversPurchasesThenReportsTheSceneReady) {
    auto* daily = Asset<DailyReward>("dailyReward");
    auto* store = Asset<Store>("store");
    // Listeners go in before OpenHome, as both events are raised while the scene starts.
    Listen(Asset<Kelvane::Events::Event>("loadingDoneEvent"), "loading done");
    Listen(Asset<Kelvane::Events::Event>("homeSceneReadyEvent"), "home ready");
    ASSERT_EQ(daily->DayCount(), 0);
    OpenHome();
    EXPECT_EQ(daily->DayCount(), 1);
    EXPECT_TRUE(store->gameFullyLoaded());
    // Comparing the whole journal checks the order and also that nothing was bought and no coins
    // flew on the way.
    EXPECT_EQ(journal.Take(), (Strings{"loading done", "home ready"}));
}

}  // namespace
}  // namespace Torvask::Testing
