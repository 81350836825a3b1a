// The shipped economy over many launches of the whole game: each launch is a fresh process on the same data folder
// (the save read again from data.dat, the content loaded again, a new purchase service), started from the first
// scene on a clock the test sets. The home scene's start-up steps and the player's taps on the economy screens are
// played by the test, through the same calls those screens make.
#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "combat/progression/Class.h"
#include "engine/content/SceneManager.h"
#include "engine/core/Runtime.h"
#include "engine/platform/DesktopPurchaseService.h"
#include "engine/platform/Purchasing.h"
#include "framework/events/Channels.h"
#include "framework/storage/GameData.h"
#include "framework/variables/Variables.h"
#include "services/missions/Mission.h"
#include "services/missions/MissionChestData.h"
#include "services/missions/MissionGroup.h"
#include "services/rewards/DailyReward.h"
#include "services/rewards/OfflineReward.h"
#include "services/shop/ChestShopData.h"
#include "services/shop/GoldPackData.h"
#include "services/store/ProductData.h"
#include "services/store/Store.h"
#include "stages/account/AdventureData.h"
#include "stages/rewards/ChestData.h"
#include "tests/screens/support/ScreenTest.h"
#include "tests/services/support/TestClock.h"

namespace Torvask::Testing {
namespace {

using Kelvane::DataStorage::GameData;
using Kelvane::Variables::IntegerVariable;
using Kelvane::Variables::ShortDoubleVariable;

// Counts the raises of a parameterless channel while it lives.
class Raised : public Kelvane::Events::IEventListener<> {
public:
    explicit Raised(Kelvane::Events::Event& channel) : channel_(channel) { channel.AddListener(*this); }
    ~Raised() override { channel_.RemoveListener(*this); }
    Raised(const Raised&) = delete;
    Raised& operator=(const Raised&) = delete;
    void OnEventRaised() override { ++count; }
    int count = 0;

private:
    Kelvane::Events::Event& channel_;
};

// What a launch and the player touch, found again after every load of the content.
struct Economy {
    Store* store;
    ProductData* diamonds100;
    DailyReward* daily;
    OfflineReward* offline;
    AdventureData* account;
    MissionGroup* dailyMissions;
    MissionGroup* weeklyMissions;
    MissionGroup* achievements;
    ChestShopData* woodOffer;
    ChestShopData* rareOffer;
    GoldPackData* smallGold;
    ShortDoubleVariable* gold;
    ShortDoubleVariable* diamond;
    IntegerVariable* level;
    Class* levelFiveClass;
    Kelvane::Events::ShortDoubleEvent* watchAds;
    Kelvane::Events::ShortDoubleEvent* buyItemAtShop;
    Kelvane::Events::ShortDoubleEvent* claimOffline;
};

// The values a launch must find as the previous one left them.
struct Kept {
    double gold, diamond, exp;
    int level, claimLevel, wood, rare, goldChests, unlocked, claimed;
    bool classUnlocked;
    bool operator==(const Kept&) const = default;
};

class EconomyTest : public ScreenTest {
protected:
    void TearDown() override {
        offlinePopups.reset();
        Engine::Purchasing::SetService(nullptr);
        ScreenTest::TearDown();
    }

    // A new process: blank runtime, the save read again, the content loaded again, a new purchase service; then the
    // first scene runs until the store has heard from the service, and the home scene's steps follow.
    void Launch(const std::string& local, bool reachHome = true) {
        offlinePopups.reset();
        Engine::Runtime::Reset();
        Engine::Purchasing::SetService(nullptr);
        GameData::Clear();
        for (const auto& error : Engine::Content::Load(std::string(TORVASK_SOURCE_DIR) + "/content"))
            ADD_FAILURE() << error.ToString();
        clock.Set(local);
        e = Economy{
            Asset<Store>("store"),
            Asset<ProductData>("productDiamonds100"),
            Asset<DailyReward>("dailyReward"),
            Asset<OfflineReward>("offlineReward"),
            Asset<AdventureData>("adventureData"),
            Asset<MissionGroup>("dailyMissions"),
            Asset<MissionGroup>("weeklyMissions"),
            Asset<MissionGroup>("achievements"),
            Asset<ChestShopData>("chestShopWood"),
            Asset<ChestShopData>("chestShopRare"),
            Asset<GoldPackData>("goldPackSmall"),
            Asset<ShortDoubleVariable>("gold"),
            Asset<ShortDoubleVariable>("diamond"),
            Asset<IntegerVariable>("adventureLevel"),
            Asset<Class>("classWarden"),
            Asset<Kelvane::Events::ShortDoubleEvent>("watchAdsEvent"),
            Asset<Kelvane::Events::ShortDoubleEvent>("buyItemAtShopEvent"),
            Asset<Kelvane::Events::ShortDoubleEvent>("claimOffLineEvent"),
        };
        offlinePopups = std::make_unique<Raised>(*Asset<Kelvane::Events::Event>("showOfflinePopupEvent"));
        Engine::SceneManager::LoadSceneAsync("Launcher");
        for (int frame = 0; frame < 120 && !e.store->Initialized(); ++frame)
            StepFrames(1);
        ASSERT_TRUE(e.store->Initialized());
        if (!reachHome)
            return;
        // The home launcher's steps, then the scene reports that it is ready.
        e.daily->Check();
        e.store->OnGameFullyLoaded();
        Asset<Kelvane::Events::Event>("homeSceneReadyEvent")->Raise();
    }
    // The quit's save.
    static void Quit() { GameData::Save(); }

    Kept Snapshot() const {
        return Kept{e.gold->Value(),
                    e.diamond->Value(),
                    e.account->adventureExp->Value(),
                    e.level->Value(),
                    e.account->claimRewardLevel->Value(),
                    Asset<ChestData>("chestWood")->Count(),
                    Asset<ChestData>("chestRare")->Count(),
                    Asset<ChestData>("chestGold")->Count(),
                    e.daily->DayCount(),
                    e.daily->DayClaimed(),
                    e.levelFiveClass->Unlocked()};
    }

    // The player's taps, as the economy screens answer them. The advertising front raises the watched-ads event
    // with 1 for every rewarded advertisement that earns its reward.
    void WatchAd() const { e.watchAds->Raise(Kelvane::DataType::ShortDouble(1)); }
    bool OpenFreeChest(ChestShopData& offer) const {
        if (!offer.AdsAvailable())
            return false;
        WatchAd();
        offer.OnUseAds();
        offer.Open();
        return true;
    }
    void OpenOwnedChests(ChestShopData& offer) const {
        while (offer.chestData->Count() > 0) {
            offer.chestData->SetCount(offer.chestData->Count() - 1);
            offer.Open();
        }
    }
    bool BuyChest(ChestShopData& offer) const {
        if (e.diamond->Value() < offer.diamondCost)
            return false;
        e.diamond->SetValue(e.diamond->Value() - offer.diamondCost);
        offer.Open();
        e.buyItemAtShop->Raise(Kelvane::DataType::ShortDouble(1));
        return true;
    }
    bool TakeFreeGold(GoldPackData& pack) const {
        if (!pack.AdsAvailable())
            return false;
        WatchAd();
        pack.OnUseAds();
        pack.RefreshGoldReward();
        pack.TakeReward();
        GameData::Save();
        return true;
    }
    // The offline popup's collect button, once the popup was opened.
    void CollectOffline() const {
        e.gold->SetValue(e.gold->Value() + e.offline->Bonus());
        e.offline->ResetBonus();
        e.claimOffline->Raise(Kelvane::DataType::ShortDouble(1));
    }
    // Every claimable mission, then every medal chest the group's medals reach.
    static int ClaimAll(MissionGroup& group) {
        int claims = 0;
        for (Mission* mission : group.missions) {
            if (mission->Claimable()) {
                mission->Claim();
                ++claims;
            }
        }
        for (MissionChestData* chest : group.missionChestData) {
            if (!chest->Claimed() && group.currency->Value() >= chest->requireMedal) {
                chest->Claim();
                ++claims;
            }
        }
        return claims;
    }
    // Opens every chest owned and claims every level-up gift, until neither is left (gifts give chests, chests give
    // experience).
    void OpenEverything() const {
        for (bool more = true; more;) {
            for (const char* offer : {"chestShopWood", "chestShopRare", "chestShopGold"})
                OpenOwnedChests(*Asset<ChestShopData>(offer));
            more = e.account->HasUnclaimedReward();
            if (more)
                e.account->GetReward();
        }
    }

    TestClock clock;
    Economy e{};
    std::unique_ptr<Raised> offlinePopups;
};

// Nine days, one launch each at 10:00, from Thursday 2024-05-02: the calendar (day 3 left unclaimed until the next
// day, day 7 restarting the cycle), the offline gold of the capped eight hours, the free chests and gold of the shop,
// the daily missions and their medal chests reset every day, the weekly ones reset on Monday, and the class given at
// account level 5 with its achievement.
TEST_F(EconomyTest, NineDaysOfLaunchesFollowTheCalendarTheMissionsAndTheAccountLevel) {
    struct Day {
        const char* local;
        bool claimDaily;
        int unlocked, claimed;  // the calendar after the home scene's check
    };
    const Day days[] = {
        {"2024-05-02 10:00:00", true, 1, 0}, {"2024-05-03 10:00:00", true, 2, 1}, {"2024-05-04 10:00:00", false, 3, 2},
        {"2024-05-05 10:00:00", true, 3, 2}, {"2024-05-06 10:00:00", true, 4, 3}, {"2024-05-07 10:00:00", true, 5, 4},
        {"2024-05-08 10:00:00", true, 6, 5}, {"2024-05-09 10:00:00", true, 7, 6}, {"2024-05-10 10:00:00", true, 1, 0},
    };
    std::optional<Kept> left;
    int levelAtLastLaunch = 1;
    double weeklyAdsBefore = 0;
    for (size_t d = 0; d < std::size(days); ++d) {
        const Day& day = days[d];
        SCOPED_TRACE(day.local);
        Launch(day.local);
        if (HasFatalFailure())
            return;

        // The save as the last launch left it; the calendar's check has run since.
        Kept now = Snapshot();
        if (left) {
            now.unlocked = left->unlocked;
            now.claimed = left->claimed;
            EXPECT_EQ(now, *left);
        }
        EXPECT_EQ(e.daily->DayCount(), day.unlocked);
        EXPECT_EQ(e.daily->DayClaimed(), day.claimed);

        // The offline gold at login: nothing on the first start, then the capped eight hours at the saved level.
        if (d == 0) {
            EXPECT_EQ(offlinePopups->count, 0);
        } else {
            EXPECT_EQ(offlinePopups->count, 1);
            EXPECT_EQ(e.offline->Bonus(), 8 * 3600 * 0.01 * levelAtLastLaunch);
            const double before = e.gold->Value();
            CollectOffline();
            EXPECT_EQ(e.gold->Value() - before, 8 * 3600 * 0.01 * levelAtLastLaunch);
        }

        // Every group reset at the first start and the daily one on every new day: nothing counted yet today.
        EXPECT_EQ(Asset<ShortDoubleVariable>("dailyMedal")->Value(), 0);
        for (MissionChestData* chest : e.dailyMissions->missionChestData)
            EXPECT_FALSE(chest->Claimed()) << chest->id;
        const bool monday = d == 4;
        if (d == 0 || monday) {
            EXPECT_EQ(Asset<ShortDoubleVariable>("weeklyMedal")->Value(), 0);
            EXPECT_EQ(Asset<Mission>("weeklyWatchAds")->Value(), 0);
        } else {
            EXPECT_EQ(Asset<Mission>("weeklyWatchAds")->Value(), weeklyAdsBefore);
        }

        if (day.claimDaily) {
            EXPECT_TRUE(e.daily->Claim().has_value());
            EXPECT_FALSE(e.daily->Claimable()) << "one day at a time";
        }

        // The shop: a free wood and a free rare chest, the free gold pack, a wood chest for diamonds when they reach.
        const double earned = Asset<Mission>("achievementEarnGold")->Value();
        EXPECT_TRUE(OpenFreeChest(*e.woodOffer));
        EXPECT_FALSE(OpenFreeChest(*e.woodOffer)) << "the wood chest is free again in an hour";
        EXPECT_TRUE(OpenFreeChest(*e.rareOffer));
        const double goldBefore = e.gold->Value();
        EXPECT_TRUE(TakeFreeGold(*e.smallGold));
        EXPECT_EQ(e.gold->Value() - goldBefore, 1000);
        // The gold tracker reports every increase to the achievement, until its 50,000 are reached.
        const Mission* earnGold = Asset<Mission>("achievementEarnGold");
        EXPECT_TRUE(earnGold->Value() - earned >= 1000 || earnGold->ReachTarget()) << earnGold->Value();
        OpenEverything();
        const bool bought = BuyChest(*e.woodOffer);

        // Three advertisements and at least two chests complete two daily missions, the offline claim a third from
        // the second day on, and a chest bought a fourth; 40 and 70 medals open the first medal chests.
        EXPECT_TRUE(Asset<Mission>("dailyWatchAds")->Claimable());
        EXPECT_TRUE(Asset<Mission>("dailyOpenChests")->Claimable());
        EXPECT_EQ(Asset<Mission>("dailyOfflineClaims")->Claimable(), d > 0);
        EXPECT_EQ(Asset<Mission>("dailyShopBuys")->Claimable(), bought);
        ClaimAll(*e.dailyMissions);
        const int medals = 20 * (2 + (d > 0) + bought);
        EXPECT_EQ(Asset<ShortDoubleVariable>("dailyMedal")->Value(), medals);
        EXPECT_TRUE(e.dailyMissions->missionChestData[0]->Claimed());
        EXPECT_EQ(e.dailyMissions->missionChestData[1]->Claimed(), medals >= 70);
        EXPECT_FALSE(e.dailyMissions->ShouldShowNoti());

        // Three advertisements a day: the weekly ten are reached on Sunday, and again on the Thursday after Monday's
        // reset.
        ClaimAll(*e.weeklyMissions);
        EXPECT_EQ(Asset<Mission>("weeklyWatchAds")->Claimed(), d == 3 || d == 7 || d == 8);
        OpenEverything();

        // The class given at account level 5, and its achievement, follow the level as it is reached.
        ClaimAll(*e.achievements);
        EXPECT_EQ(e.levelFiveClass->Unlocked(), e.level->Value() >= 5);
        EXPECT_EQ(Asset<Mission>("achievementLevel5")->Claimed(), e.level->Value() >= 5);

        levelAtLastLaunch = e.level->Value();
        weeklyAdsBefore = Asset<Mission>("weeklyWatchAds")->Value();
        Quit();
        left = Snapshot();
    }
    EXPECT_GE(e.level->Value(), 5);
}

// The desktop service sells from the catalogue of the settings; a purchase delivered after the home scene loaded is
// granted at once, and one paid while the game was ending before the home scene is handed again at the next start
// and granted once.
TEST_F(EconomyTest, AProductIsBoughtThroughTheDesktopServiceAndOneLeftOpenByAnEndedGameArrivesNextStart) {
    Launch("2024-05-02 10:00:00");
    ASSERT_FALSE(HasFatalFailure());
    EXPECT_EQ(e.diamonds100->PriceString(), "$0.99");
    e.diamonds100->Purchase();
    EXPECT_TRUE(e.store->purchaseInProgress());
    StepSeconds(1.1f);
    EXPECT_FALSE(e.store->purchaseInProgress());
    EXPECT_EQ(e.diamond->Value(), 100);
    EXPECT_EQ(e.diamonds100->PurchasesCount(), 1);
    EXPECT_TRUE(Engine::DesktopPurchaseService::ReadOpenPurchases().empty());

    // Paid, and the game ends before the home scene is up.
    Launch("2024-05-02 12:00:00", false);
    ASSERT_FALSE(HasFatalFailure());
    e.diamonds100->Purchase();
    EXPECT_EQ(Engine::DesktopPurchaseService::ReadOpenPurchases().size(), 1u);

    Launch("2024-05-02 14:00:00", false);
    ASSERT_FALSE(HasFatalFailure());
    StepSeconds(0.1f);
    EXPECT_EQ(e.store->pendingCount(), 1u);
    EXPECT_EQ(e.diamond->Value(), 100);
    EXPECT_EQ(Engine::DesktopPurchaseService::ReadOpenPurchases().size(), 1u);
    {
        // Heard while this launch's content lives.
        Raised shown(*Asset<Kelvane::Events::Event>("showRewardPopupEvent"));
        e.store->OnGameFullyLoaded();
        EXPECT_EQ(shown.count, 1);
        EXPECT_EQ(e.diamond->Value(), 200);
        EXPECT_EQ(e.diamonds100->PurchasesCount(), 2);
    }
    EXPECT_TRUE(Engine::DesktopPurchaseService::ReadOpenPurchases().empty());

    Launch("2024-05-02 16:00:00");
    ASSERT_FALSE(HasFatalFailure());
    StepSeconds(1.1f);
    EXPECT_EQ(e.diamond->Value(), 200) << "granted once";
}

}  // namespace
}  // namespace Torvask::Testing
