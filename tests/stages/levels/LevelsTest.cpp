// The stage list and one stage: linking, the current stage and its fallbacks, look-ups, the saved flags and the room
// configs (first match, claims).
#include <gtest/gtest.h>

#include <filesystem>

#include "engine/core/Application.h"
#include "framework/storage/GameData.h"
#include "tests/stages/support/StageTest.h"

namespace Torvask::Testing {
namespace {

using Kelvane::DataStorage::GameData;

// Checks how a list of stages links its members, picks the current one, answers look-ups and keeps
// its flags and rewards. Each test starts from a fresh list of three stages and a current-stage
// variable set to the first. The tests change the stages, the list or that variable directly, then
// read the result back through the stages, the list, GameData or the currency variables. Links are
// rebuilt by Initialize or OnAfterLoad, while look-ups read the list as it stands.
class LevelsTest : public StageTest {
protected:
    void SetUp() override {
        StageTest::SetUp();
        one = MakeLevel("Stage_1");
        two = MakeLevel("Stage_2");
        three = MakeLevel("Stage_3");
        current = MakeCurrentId("Stage_1");
        levels = MakeLevels({one, two, three}, current);
    }

    // Tells values held by GameData in memory from values that reached disk: a flag can read back
    // as true while no data.dat exists yet.
    static bool SaveFileWritten() {
        return std::filesystem::exists(std::filesystem::path(Engine::Application::persistentDataPath()) / "data.dat");
    }

    Level* one = nullptr;
    Level* two = nullptr;
    Level* three = nullptr;
    // Shared with the list, so setting it changes what CurrentLevel returns without any call on
    // the list.
    Kelvane::Variables::StringVariable* current = nullptr;
    Levels* levels = nullptr;
};

TEST_F(LevelsTest, LinksTheStagesInOrderOnceAfterEachLoad) {
    levels->Initialize();
    struct Link {
        Level* level;
        int index;
        Level* prev;
        Level* next;
    };
    for (const Link& link : {Link{one, 0, nullptr, two}, Link{two, 1, one, three}, Link{three, 2, two, nullptr}}) {
        SCOPED_TRACE(link.level->id);
        EXPECT_EQ(link.level->Index, link.index);
        EXPECT_EQ(link.level->Prev, link.prev);
        EXPECT_EQ(link.level->Next, link.next);
    }

    // A later change of the list is linked only after the next load.
    levels->levels = {three, one};
    // GetLevel already sees the new order, but Index is stored on the stage and still holds 2 from
    // the first linking.
    EXPECT_EQ(levels->GetLevel(0), three);
    EXPECT_EQ(three->Index, 2);
    levels->OnAfterLoad();
    EXPECT_EQ(levels->GetLevel(1), one);
    EXPECT_EQ(three->Index, 0);
    EXPECT_EQ(one->Prev, three);
    // Stage one used to point to two, so linking must also clear a stale Next when a stage becomes
    // the last.
    EXPECT_EQ(one->Next, nullptr);
}

TEST_F(LevelsTest, CurrentLevelFollowsTheSavedIdAndFallsBackToTheFirstStage) {
    struct Case {
        const char* id;
        Level* expected;
    };
    // An unknown id gives the first stage rather than null, and ids are case-sensitive: "stage_2"
    // does not find Stage_2.
    const Case cases[] = {{"Stage_1", one}, {"Stage_3", three}, {"Stage_9", one}, {"", one}, {"stage_2", one}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.id);
        current->SetValue(c.id);
        EXPECT_EQ(levels->CurrentLevel(), c.expected);
    }

    levels->SetCurrentLevel(*two);
    EXPECT_EQ(GameData::Get<std::string>("test_current_level", ""), "Stage_2");
    EXPECT_EQ(levels->CurrentLevel(), two);
    EXPECT_FALSE(SaveFileWritten());

    // With no stages there is no first one to fall back to, so callers can get null here.
    levels->levels.clear();
    levels->OnAfterLoad();
    EXPECT_EQ(levels->CurrentLevel(), nullptr);
}

TEST_F(LevelsTest, LooksUpStagesByIdAndByIndexWithinTheList) {
    // Shares its id with two. The look-up by id stops at the earlier entry, so the twin is
    // reachable only by its index, 3.
    Level* twin = MakeLevel("Stage_2");
    levels->levels.push_back(twin);
    EXPECT_EQ(levels->GetLevel("Stage_2"), two);
    EXPECT_EQ(levels->GetLevel("Stage_4"), nullptr);
    struct Case {
        int index;
        Level* expected;
    };
    for (const Case& c : {Case{-1, nullptr}, Case{0, one}, Case{3, twin}, Case{4, nullptr}}) {
        SCOPED_TRACE(c.index);
        EXPECT_EQ(levels->GetLevel(c.index), c.expected);
    }
}

TEST_F(LevelsTest, AStageUnlocksWhenThePreviousOneIsWonAndFlagsStayInMemory) {
    // Linking comes first because a stage's unlocking depends on the one before it.
    levels->Initialize();
    EXPECT_TRUE(one->Unlocked());
    EXPECT_FALSE(two->Unlocked());

    one->SetWon(true);
    two->SetMapUnlocked(true);
    EXPECT_TRUE(one->Won());
    EXPECT_TRUE(two->Unlocked());
    // Stage two is unlocked but not won, so the unlocking does not carry on to three.
    EXPECT_FALSE(three->Unlocked());
    EXPECT_TRUE(two->MapUnlocked());
    EXPECT_FALSE(one->MapUnlocked());
    EXPECT_TRUE(GameData::Get<bool>("Stage_1_level_won", false));
    EXPECT_TRUE(GameData::Get<bool>("Stage_2_map_unlocked", false));
    EXPECT_FALSE(SaveFileWritten());
}

TEST_F(LevelsTest, RoomConfigsAreFoundByTheFirstEntryOfTheRoom) {
    // Room 2 is listed twice: only the first entry's skills count, and the two are not merged.
    // Room ids are floats, so 2.5 is a room of its own.
    one->levelConfigs = {
        LevelConfig{.roomId = 2, .skillTypes = {SkillType::Stat}},
        LevelConfig{.roomId = 2, .skillTypes = {SkillType::Weapon}},
        LevelConfig{.roomId = 2.5f, .skillTypes = {SkillType::Resource, SkillType::SideWeapon}},
    };
    EXPECT_EQ(one->GetSkillTypes(2), std::vector<SkillType>{SkillType::Stat});
    // The extra parentheses keep the macro from splitting the braced list at its comma.
    EXPECT_EQ(one->GetSkillTypes(2.5f), (std::vector<SkillType>{SkillType::Resource, SkillType::SideWeapon}));
    EXPECT_TRUE(one->GetSkillTypes(3).empty());

    struct Claim {
        float room;
        const char* key;
        bool written;
    };
    const Claim claims[] = {
        {2, "Stage_1_2_claimed", true},
        {2.5f, "Stage_1_2.5_claimed", true},
        {3, "Stage_1_3_claimed", false},  // no config for the room
    };
    for (const Claim& claim : claims) {
        SCOPED_TRACE(claim.key);
        EXPECT_EQ(LevelConfig::ClaimedKey("Stage_1", claim.room), claim.key);
        one->ClaimReward(claim.room);
        // The default of false makes a key that was never written read as unclaimed.
        EXPECT_EQ(GameData::Get<bool>(claim.key, false), claim.written);
    }
    // This float is slightly above 1, yet the key shortens it to "1", so tiny rounding errors in a
    // room id do not produce a second key.
    EXPECT_EQ(LevelConfig::ClaimedKey("Stage_1", 1.0000001f), "Stage_1_1_claimed");
    EXPECT_FALSE(SaveFileWritten());
}

TEST_F(LevelsTest, WinAndLoseGrantOnlyTheSureRewards) {
    // The 999 entries would stand out in the totals if the second list were paid too.
    one->winReward =
        MakeReward({Entry(RewardType::Gold, 100), Entry(RewardType::Diamond, 5)}, {Entry(RewardType::Gold, 999, 1)});
    one->loseReward = MakeReward({Entry(RewardType::Gold, 20)}, {Entry(RewardType::Diamond, 999, 1)});

    const std::vector<RewardData> won = one->TakeWinReward();
    // Stops the test before won[0] and won[1] are read from a shorter list.
    ASSERT_EQ(won.size(), 2u);
    EXPECT_EQ(won[0].Type, RewardType::Gold);
    EXPECT_EQ(won[0].Value, 100);
    EXPECT_EQ(won[1].Type, RewardType::Diamond);
    EXPECT_EQ(gold->Value(), 100);
    EXPECT_EQ(diamond->Value(), 5);

    EXPECT_EQ(one->TakeLoseReward().size(), 1u);
    // The loss adds to the earlier win: 100 + 20 = 120.
    EXPECT_EQ(gold->Value(), 120);
    EXPECT_TRUE(two->TakeWinReward().empty());  // no reward authored
}

}  // namespace
}  // namespace Torvask::Testing
