// Opening chests: the normal draw, the extra reward that replaces it every N openings, the open count and its change
// callbacks, the mission channels, and what an opening leaves to its caller (the owned count and the save).
#include <gtest/gtest.h>

#include <filesystem>

#include "engine/core/Application.h"
#include "tests/combat/progression/ProgressionTest.h"
#include "tests/stages/support/StageTest.h"

namespace Torvask::Testing {
namespace {

class ChestDataTest : public StageTest {
protected:
    void SetUp() override {
        StageTest::SetUp();
        chest = MakeChest("chest");
        // The normal opening: 10 gold for sure, and one pick of a pool of 1 or 2 diamonds.
        chest->rewardConfig = MakeReward({Entry(RewardType::Gold, 10)},
                                         {Entry(RewardType::Diamond, 1, 1), Entry(RewardType::Diamond, 2, 1)});
        chest->openChestEvent = Keep<Kelvane::Events::ShortDoubleEvent>("test open chest");
        chest->openChestAllEvent = Keep<Kelvane::Events::ShortDoubleEvent>("test open all chests");
        order.Follow(chest->OnChangedEvent, "changed");
        order.Follow(*chest->openChestEvent, "open");
        order.Follow(*chest->openChestAllEvent, "all");
    }

    // The channels belong to the content the base fixture releases: stop listening first.
    void TearDown() override {
        order.Forget();
        StageTest::TearDown();
    }

    ChestData* chest = nullptr;
    CallOrder order;
};

TEST_F(ChestDataTest, EveryFifthOpeningGrantsOnlyTheExtraReward) {
    chest->openCountToGetExtra = 5;
    chest->extraReward = MakeReward({Entry(RewardType::Gold, 1000)});
    const struct {
        int openCount;
        int remain;
        double gold;
        std::vector<std::string> calls;
    } openings[] = {
        {1, 4, 10, {"changed", "open 1", "all 1"}},
        {2, 3, 20, {"changed", "open 1", "all 1"}},
        {3, 2, 30, {"changed", "open 1", "all 1"}},
        {4, 1, 40, {"changed", "open 1", "all 1"}},
        // The fifth: the count reaches 5 and goes back to 0; the normal draw is dropped.
        {0, 5, 1040, {"changed", "changed", "open 1", "all 1"}},
        {1, 4, 1050, {"changed", "open 1", "all 1"}},
    };
    for (size_t i = 0; i < std::size(openings); ++i) {
        SCOPED_TRACE("opening " + std::to_string(i + 1));
        const double diamondsBefore = diamond->Value();
        const std::vector<RewardData> granted = chest->TakeRewards();
        EXPECT_EQ(chest->OpenCount(), openings[i].openCount);
        EXPECT_EQ(chest->RemainOpenCountToGetExtra(), openings[i].remain);
        EXPECT_EQ(gold->Value(), openings[i].gold);
        EXPECT_EQ(order.Take(), openings[i].calls);
        const bool extra = i == 4;
        ASSERT_EQ(granted.size(), extra ? 1u : 2u);
        if (!extra) {
            EXPECT_EQ(diamond->Value() - diamondsBefore, granted[1].Value);
        }
    }
}

TEST_F(ChestDataTest, WithoutAnExtraRewardTheOpenCountOnlyGrows) {
    chest->openCountToGetExtra = 2;
    for (int i = 0; i < 3; ++i)
        chest->TakeRewards();
    EXPECT_EQ(chest->OpenCount(), 3);
    EXPECT_EQ(chest->RemainOpenCountToGetExtra(), -1);
    EXPECT_EQ(gold->Value(), 30);
}

TEST_F(ChestDataTest, OpeningTakesNoChestAndWritesNoFile) {
    chest->SetCount(2);
    EXPECT_EQ(order.Take(), std::vector<std::string>{"changed"});
    chest->TakeRewards();
    EXPECT_EQ(chest->Count(), 2);
    EXPECT_FALSE(
        std::filesystem::exists(std::filesystem::path(Engine::Application::persistentDataPath()) / "data.dat"));
    // The open count waits in the store for the caller's save; the count is the variable's own key.
    EXPECT_EQ(Kelvane::DataStorage::GameData::Get("chest_open_count", 0), 1);
    EXPECT_EQ(Kelvane::DataStorage::GameData::Get("chest_count", 0), 2);
}

}  // namespace
}  // namespace Torvask::Testing
