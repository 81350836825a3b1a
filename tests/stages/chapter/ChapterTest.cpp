/*
 * Covers what a chapter keeps between runs and how the list of chapters uses it. Wins, best times
 * and claimed chests go into GameData under keys built from the object's id, so the tests read the
 * store directly to see that a value was really saved. The list links each chapter to the one
 * before it, and winning that one unlocks the next. The current chapter is stored as an id and
 * looked up in the list when needed.
 */
#include <gtest/gtest.h>

#include "framework/storage/GameData.h"
#include "framework/variables/Variables.h"
#include "stages/chapter/Chapter.h"
#include "stages/chapter/Chapters.h"
#include "tests/stages/support/StageTest.h"

namespace Torvask::Testing {
namespace {

using Kelvane::DataStorage::GameData;

class ChapterTest : public StageTest {
protected:
    // The id has to be set, since the keys for the saved values are made from it.
    Chapter* MakeChapter(const std::string& id) {
        auto* chapter = Keep<Chapter>("test chapter " + id);
        chapter->id = id;
        return chapter;
    }
    // Builds the list with a savable variable for the current chapter: it starts at currentId, and
    // later changes are stored under its own id. Initialize is left to the test that needs it.
    Chapters* MakeChapters(std::vector<Chapter*> list, const std::string& currentId) {
        auto* current = Keep<Kelvane::Variables::StringVariable>("test current chapter");
        current->id = "test_current_chapter";
        current->isSavable = true;
        current->initializeValue = currentId;
        auto* chapters = Keep<Chapters>("test chapters");
        chapters->chapters = std::move(list);
        chapters->currentChapterId = current;
        return chapters;
    }
};

TEST_F(ChapterTest, ExperienceFollowsTheBandsAndGivesTheBaseBelowTheFirst) {
    Chapter* chapter = MakeChapter("C");
    chapter->baseExp = 100;
    chapter->expIncs = {{1, 10}, {5, 20}};
    // Every level from a band's start on adds that band's increment until the next band begins.
    // Level 4 needs 100 + 4 × 10 = 140, level 5 needs 140 + 20 = 160 and level 7 needs 140 + 3 ×
    // 20 = 200. Levels 0 and -3 lie below the first band and get the base of 100.
    const std::vector<std::pair<int, float>> cases = {{1, 110}, {4, 140}, {5, 160}, {7, 200}, {0, 100}, {-3, 100}};
    for (const auto& [level, needed] : cases)
        EXPECT_FLOAT_EQ(chapter->GetExp(level), needed) << "level " << level;

    chapter->expIncs.clear();
    EXPECT_FLOAT_EQ(chapter->GetExp(3), 100);
    // A table that starts above the levels shown still answers the base, not a walk past its end.
    chapter->expIncs = {{3, 10}};
    EXPECT_FLOAT_EQ(chapter->GetExp(1), 100);
    EXPECT_FLOAT_EQ(chapter->GetExp(3), 110);
}

TEST_F(ChapterTest, SavedValuesAndUnlocking) {
    Chapter* first = MakeChapter("C1");
    Chapter* second = MakeChapter("C2");
    Chapter* third = MakeChapter("C3");
    Chapters* chapters = MakeChapters({first, second, third}, "C2");
    chapters->Initialize();
    EXPECT_EQ(second->Index, 1);
    EXPECT_EQ(second->Prev, first);
    EXPECT_EQ(first->Prev, nullptr);

    // The first chapter has none before it and is open from the start; the second waits for the
    // first to be won.
    EXPECT_TRUE(first->Unlocked());
    EXPECT_FALSE(second->Unlocked());
    third->unlocked = true;
    EXPECT_TRUE(third->Unlocked()) << "flagged unlocked though the chapter before is not won";
    // The highest unlocked index counts, even though the chapter at index 1 is still locked.
    EXPECT_EQ(chapters->LastUnlockedChapter(), 2);

    first->SetWon(true);
    // The default is false, so true can only come from the store.
    EXPECT_TRUE(GameData::Get("C1_chapter_won", false));
    EXPECT_TRUE(second->Unlocked());

    // The best time only grows, and is kept as a float.
    second->OnChapterTimeChanged(12.4f);
    // Shorter than the 12.4 already kept, so it is ignored.
    second->OnChapterTimeChanged(3.0f);
    EXPECT_FLOAT_EQ(second->PlayTime(), 12.4f);
    second->OnChapterTimeChanged(12.7f);
    EXPECT_FLOAT_EQ(GameData::Get("C2_play_time", 0.0f), 12.7f);
}

TEST_F(ChapterTest, TheCurrentChapterFallsBackToTheFirst) {
    Chapter* first = MakeChapter("C1");
    Chapter* second = MakeChapter("C2");
    Chapters* chapters = MakeChapters({first, second}, "C2");
    EXPECT_EQ(chapters->CurrentChapter(), second);
    // An id that matches no chapter gives the first one instead of null.
    chapters->currentChapterId->SetValue("nowhere");
    EXPECT_EQ(chapters->CurrentChapter(), first);
    chapters->SetCurrentChapter(*second);
    EXPECT_EQ(GameData::Get<std::string>("test_current_chapter", ""), "C2");

    EXPECT_EQ(chapters->GetChapter("C1"), first);
    EXPECT_EQ(chapters->GetChapter("C9"), nullptr);
    // The overload for numbers takes an index from zero, so 1 is the second chapter. Both -1 and 2
    // lie outside the list of two and give null.
    EXPECT_EQ(chapters->GetChapter(1), second);
    EXPECT_EQ(chapters->GetChapter(-1), nullptr);
    EXPECT_EQ(chapters->GetChapter(2), nullptr);

    // The latest is the last unlocked chapter: C1 until it is won, then C2.
    chapters->SetCurrentChapterIdToLatest();
    EXPECT_EQ(chapters->currentChapterId->Value(), "C1");
    first->SetWon(true);
    chapters->SetCurrentChapterIdToLatest();
    EXPECT_EQ(chapters->currentChapterId->Value(), "C2");
}

TEST_F(ChapterTest, TheWinRewardIsGrantedAndATimeChestRemembersItsClaim) {
    Chapter* chapter = MakeChapter("C");
    EXPECT_TRUE(chapter->TakeRewards().empty());
    chapter->winReward = MakeReward({Entry(RewardType::Gold, 50), Entry(RewardType::Diamond, 3)});
    // One call does both jobs: it adds the amounts to the player's gold and diamonds and returns
    // the entries for display.
    const std::vector<RewardData> rewards = chapter->TakeRewards();
    ASSERT_EQ(rewards.size(), 2u);
    EXPECT_EQ(gold->Value(), 50.0);
    EXPECT_EQ(diamond->Value(), 3.0);

    auto* chest = Keep<ChapterRewardConfig>("test chest");
    chest->id = "chest_60";
    EXPECT_FALSE(chest->Received());
    chest->SetReceived(true);
    EXPECT_TRUE(GameData::Get("chest_60_received", false));
}

}  // namespace
}  // namespace Torvask::Testing
