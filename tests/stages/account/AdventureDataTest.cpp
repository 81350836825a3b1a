// The account level: the experience curve, one level per addition with the surplus kept, and the level-up rewards
// claimed one per level gained (the last one for levels beyond the list; none authored is logged).
#include <gtest/gtest.h>

#include <filesystem>

#include "engine/core/Application.h"
#include "engine/core/Log.h"
#include "tests/combat/progression/ProgressionTest.h"
#include "tests/stages/support/StageTest.h"

namespace Torvask::Testing {
namespace {

class AdventureDataTest : public StageTest {};

TEST_F(AdventureDataTest, CapsGrowGeometricallyAndEachAdditionGainsAtMostOneLevel) {
    AdventureData* account = MakeAccount();
    EXPECT_EQ(account->GetExpCap(1), 100);
    EXPECT_EQ(account->GetExpCap(2), 150);
    EXPECT_EQ(account->GetExpCap(3), 225);

    CallOrder order;
    order.Follow(*account->reachLevelXEvent, "reached");
    const struct {
        double added;
        int level;
        double exp;
        std::vector<std::string> calls;
    } steps[] = {
        {500, 2, 400, {"reached 2"}}, {0, 3, 250, {"reached 3"}},  // the surplus is tested again at the next call
        {0, 4, 25, {"reached 4"}},    {0, 4, 25, {}},
        {312.5, 5, 0, {"reached 5"}},  // exactly the cap of level 4
    };
    for (const auto& step : steps) {
        SCOPED_TRACE(step.added);
        account->AddExp(step.added);
        EXPECT_EQ(account->Level(), step.level);
        EXPECT_EQ(account->adventureExp->Value(), step.exp);
        EXPECT_EQ(order.Take(), step.calls);
    }
}

TEST_F(AdventureDataTest, EachLevelGainedGivesOneRewardTheLastForLevelsBeyondTheList) {
    AdventureData* account =
        MakeAccount({MakeReward({Entry(RewardType::Gold, 10)}), MakeReward({Entry(RewardType::Diamond, 5)})});
    int changes = 0;
    account->OnChangedEvent.Add([&] { ++changes; });
    EXPECT_FALSE(account->GetReward());
    account->adventureLevel->SetValue(4);  // three levels gained
    const std::vector<double> golds{10, 10, 10};
    const std::vector<double> diamonds{0, 5, 10};
    for (int claim = 0; claim < 3; ++claim) {
        SCOPED_TRACE(claim);
        ASSERT_TRUE(account->HasUnclaimedReward());
        ASSERT_TRUE(account->GetReward());
        EXPECT_EQ(gold->Value(), golds[static_cast<size_t>(claim)]);
        EXPECT_EQ(diamond->Value(), diamonds[static_cast<size_t>(claim)]);
        EXPECT_EQ(account->claimRewardLevel->Value(), claim + 2);
        EXPECT_EQ(changes, claim + 1);
    }
    EXPECT_FALSE(account->HasUnclaimedReward());
    EXPECT_FALSE(account->GetReward());
    EXPECT_EQ(changes, 3);
    // Every claim is written to the save file.
    Kelvane::DataStorage::GameData::Clear();
    EXPECT_EQ(account->claimRewardLevel->Value(), 4);
}

TEST_F(AdventureDataTest, NoLevelUpRewardIsLoggedAndLeavesTheClaimWaiting) {
    AdventureData* account = MakeAccount();
    account->adventureLevel->SetValue(2);
    Engine::LogCapture log;
    EXPECT_FALSE(account->GetReward());
    ASSERT_EQ(log.entries().size(), 1u);
    EXPECT_EQ(log.entries()[0].text, "test account: no level-up reward for level 1");
    EXPECT_TRUE(account->HasUnclaimedReward());
    EXPECT_FALSE(
        std::filesystem::exists(std::filesystem::path(Engine::Application::persistentDataPath()) / "data.dat"));
}

}  // namespace
}  // namespace Torvask::Testing
