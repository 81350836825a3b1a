/*
 * Tests which level LevelManager picks, what it saves and what it reports. Small made-up lists
 * cover the choice of the next level from the saved progress, and a loaded list of seven covers
 * reports, jumps and the duplicate check. The saved progress is reached through static calls and
 * is shared by all managers, so a test can write it first and then let a new manager continue from
 * it. Clearing GameData before a read makes the value come from storage rather than from memory.
 */
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "engine/math/Random.h"
#include "framework/events/Channels.h"
#include "framework/storage/DataStorage.h"
#include "framework/storage/GameData.h"
#include "services/levels/LevelData.h"
#include "services/levels/LevelManager.h"
#include "tests/services/ServiceTest.h"

namespace Torvask::Testing {
namespace {

using Kelvane::DataStorage::GameData;
using LevelSystem::LevelData;
using LevelSystem::LevelManager;
using PlayState = LevelManager::PlayState;
using RunOut = LevelManager::RunOutOfLevel;

// Notes every dictionary raised on the channels it is added to.
class ReportLog : public Kelvane::Events::IEventListener<Engine::OrderedDictionary> {
public:
    void OnEventRaised(const Engine::OrderedDictionary& report) override { reports.push_back(report.ToString()); }
    std::vector<std::string> reports;
};

// A manager over `count` levels made for the test ("L0", "L1", ...).
struct MadeLevels {
    // The manager's list holds plain pointers, so each is taken before the level's ownership moves
    // into the other list.
    MadeLevels(int count, RunOut mode) {
        manager.runOutOfLevel = mode;
        for (int i = 0; i < count; ++i) {
            auto level = std::make_unique<LevelData>();
            level->id = "L" + std::to_string(i);
            manager.levels.push_back(level.get());
            owned.push_back(std::move(level));
        }
    }
    // Declared before the manager and so destroyed after it: the levels outlive the list that
    // points at them.
    std::vector<std::unique_ptr<LevelData>> owned;
    LevelManager manager;
};

class LevelManagerTest : public ServiceTest {
protected:
    // The saved progress as a finished level leaves it: `finished` just completed, `completed` in all.
    static void SaveProgress(const std::string& finished, int completed, PlayState state = PlayState::Completed) {
        LevelManager::SetLevelID(finished);
        LevelManager::SetCompletedLevelCount(completed);
        LevelManager::SetState(state);
    }
};

TEST_F(LevelManagerTest, AFirstStartPlaysTheFirstLevelAndSavesTheStateAsAnEnumeration) {
    MadeLevels made(3, RunOut::PlayFromBeginning);
    made.manager.Initialize();
    EXPECT_EQ(made.manager.GetCurrentLevel(), made.manager.levels[0]);
    // Without this the reads below could be answered from memory and would not show that the state
    // was saved.
    GameData::Clear();
    EXPECT_EQ(LevelManager::State(), PlayState::Playing);
    EXPECT_EQ(LevelManager::LevelID(), "L0");
    // The manager numbers the levels from 0 by their place in the list; the test never sets Index
    // itself.
    EXPECT_EQ(made.manager.levels[2]->Index, 2);
    const Kelvane::DataStorage::DataStorage file("data.dat");
    // Read past GameData to check the stored form: an enumeration value with its type name and the
    // number 1 for Playing, not a bare integer.
    const Kelvane::DataStorage::Value stored = file["PLAY_STATE"];
    const auto* state = std::get_if<Kelvane::DataStorage::EnumValue>(&stored);
    ASSERT_NE(state, nullptr);
    EXPECT_EQ(state->typeName, "Torvask.LevelSystem.LevelManager+PlayState");
    EXPECT_EQ(state->value, 1);
}

// After a completed level the next start plays the level the list's mode picks.
TEST_F(LevelManagerTest, TheNextLevelFollowsTheCompletedCountAndThenTheModeOfTheList) {
    struct Case {
        const char* name;
        int levels;
        RunOut mode;
        std::string finished;
        int completed;
        std::set<std::string> next;
        int nextDisplay;  // -1: not checked
    };
    // Below the list's length the completed count is the index: 4 gives L4. Past the end, playing
    // from the beginning wraps round, so 11 over 10 levels gives L1. Random mode works in blocks
    // of six: after L5 or L29, each the last of its block, it draws the start of a block other
    // than the first, while L7 simply leads to L8. For an unlisted id the count wraps: 9 over 7
    // levels gives L2.
    const Case cases[] = {
        {"within the list", 10, RunOut::PlayFromBeginning, "L3", 4, {"L4"}, 4},
        {"from the beginning", 10, RunOut::PlayFromBeginning, "L9", 10, {"L0"}, 10},
        {"again from the beginning", 10, RunOut::PlayFromBeginning, "L0", 11, {"L1"}, 11},
        {"the last level", 10, RunOut::PlayLastLevel, "L9", 13, {"L9"}, 13},
        {"random after a block's end", 30, RunOut::PlayRandomLevel, "L5", 40, {"L6", "L12", "L18", "L24"}, -1},
        {"random after the list's end", 30, RunOut::PlayRandomLevel, "L29", 41, {"L6", "L12", "L18", "L24"}, -1},
        {"random within a block", 30, RunOut::PlayRandomLevel, "L7", 42, {"L8"}, 42},
        // Six levels have no second block: the level after the current one.
        {"random over six levels", 6, RunOut::PlayRandomLevel, "L5", 6, {"L0"}, 6},
        // A saved id that is not listed continues from the completed count.
        {"random from an unlisted level", 7, RunOut::PlayRandomLevel, "gone", 9, {"L2"}, 9},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::set<std::string> seen;
        // Where several levels are possible, 40 seeds are tried. The set must match exactly, so
        // each candidate has to turn up and no other level may.
        const uint32_t seeds = c.next.size() > 1 ? 40 : 1;
        for (uint32_t seed = 1; seed <= seeds; ++seed) {
            GameData::Clear();
            Engine::Random::InitState(seed);
            // A new manager for each seed has no current level yet and must work it out from the
            // saved progress.
            MadeLevels made(c.levels, c.mode);
            SaveProgress(c.finished, c.completed);
            // Initialize is not called: asking for the level is enough to pick it and to turn the
            // saved state from Completed to Playing.
            LevelData* current = made.manager.GetCurrentLevel();
            ASSERT_NE(current, nullptr);
            seen.insert(current->Id());
            EXPECT_EQ(LevelManager::State(), PlayState::Playing);
            if (c.nextDisplay >= 0) {
                // The display index follows the completed count and does not wrap with the list:
                // L1 played after 11 completed levels shows 11.
                EXPECT_EQ(current->DisplayIndex, c.nextDisplay);
            }
        }
        EXPECT_EQ(seen, c.next);
    }
}

class SevenLevelsTest : public LevelManagerTest {
protected:
    // The log joins the channels before Initialize, so a report raised during it would be seen as
    // well.
    void SetUp() override {
        LevelManagerTest::SetUp();
        LoadTestContent("levels");
        manager = Engine::Content::Find<LevelManager>("levelManager");
        for (const char* channel :
             {"levelStartReport", "levelCompletedReport", "levelFailedReport", "levelRestartReport"})
            Engine::Content::Find<Kelvane::Events::DictionaryEvent>(channel)->AddListener(log);
        manager->Initialize();
    }
    // The log is a member of the fixture, so it leaves all four channels before the fixture is
    // destroyed.
    void TearDown() override {
        for (const char* channel :
             {"levelStartReport", "levelCompletedReport", "levelFailedReport", "levelRestartReport"})
            Engine::Content::Find<Kelvane::Events::DictionaryEvent>(channel)->RemoveListener(log);
        LevelManagerTest::TearDown();
    }
    LevelManager* manager = nullptr;
    ReportLog log;
};

TEST_F(SevenLevelsTest, EveryReportCarriesTheLevelAndItsAttemptsAndTheStateIsSaved) {
    Engine::LogCapture lines;
    manager->OnLevelStart("Level_3");
    manager->OnLevelFailed("Level_3");
    manager->OnLevelStart("Level_3");
    manager->OnLevelCompleted("Level_3");
    // Completing Level_3 raises the count to 1, while LevelIndex() still gives 0.
    EXPECT_EQ(LevelManager::CompletedLevelCount(), 1);
    EXPECT_EQ(manager->LevelIndex(), 0);
    manager->OnLevelRestart("Level_3");
    const std::string level = "[index, 3], [name, 2], [id, Level_3], ";
    // One report per call, in call order. Only a start raises the attempt number: the first start
    // and the failure carry 1, the second start, the completion and the restart carry 2.
    EXPECT_EQ(log.reports,
              (std::vector<std::string>{level + "[attemptNum, 1]", level + "[attemptNum, 1]", level + "[attemptNum, 2]",
                                        level + "[attemptNum, 2]", level + "[attemptNum, 2]"}));
    EXPECT_TRUE(lines.Contains("Level 3 failed"));
    EXPECT_TRUE(lines.Contains("Level 3 Completed"));
    // The restart took the completion back.
    GameData::Clear();
    EXPECT_EQ(LevelManager::CompletedLevelCount(), 0);
    EXPECT_EQ(LevelManager::State(), PlayState::Playing);
    // The restart leaves the saved number of attempts as it was.
    EXPECT_EQ(LevelManager::GetLevelAttempt("Level_3"), 2);
}

TEST_F(SevenLevelsTest, AnUnlistedLevelReportsNothingButStillChangesTheState) {
    struct Case {
        void (LevelManager::*report)(const std::string&);
        PlayState state;
    };
    // From the second case on, the expected state differs from the one the case before left, so a
    // call that changed nothing would be noticed.
    for (const Case& c : {Case{&LevelManager::OnLevelStart, PlayState::Playing},
                          Case{&LevelManager::OnLevelCompleted, PlayState::Completed},
                          Case{&LevelManager::OnLevelFailed, PlayState::Failed},
                          Case{&LevelManager::OnLevelRestart, PlayState::Playing}}) {
        Engine::LogCapture lines;
        // Not `(manager->*c.report)(...)`: with its vptr check GCC 12 loads `manager` there only on the path for a
        // virtual method, and calls the others on garbage.
        std::invoke(c.report, manager, "Level_99");
        EXPECT_EQ(LevelManager::State(), c.state);
        EXPECT_EQ(lines.Count(Engine::LogLevel::Error), 1u);
    }
    // Checked once after all four calls, as the log is not cleared between them.
    EXPECT_TRUE(log.reports.empty());

    // An empty list has no level to wrap round to, so both queries must give null, even in random
    // mode.
    MadeLevels none(0, RunOut::PlayRandomLevel);
    none.manager.Initialize();
    EXPECT_EQ(none.manager.GetCurrentLevel(), nullptr);
    EXPECT_EQ(none.manager.GetNextLevel(), nullptr);
}

TEST_F(SevenLevelsTest, DevelopmentJumpsAndTheDuplicateCheck) {
    manager->SetCurrentLevel(manager->levels[4]);
    EXPECT_EQ(manager->GetCurrentLevel(), manager->levels[4]);
    // The jump also sets the completed count to the level's index, so that the saved progress fits
    // the level jumped to.
    EXPECT_EQ(LevelManager::CompletedLevelCount(), 4);

    MadeLevels other(2, RunOut::PlayFromBeginning);
    Engine::LogCapture lines;
    // A level that is not in this manager's list is refused with an error, and the current level
    // stays.
    manager->SetCurrentLevel(other.manager.levels[0]);
    EXPECT_TRUE(lines.Contains("Drag level to LevelManager first!", Engine::LogLevel::Error));
    EXPECT_EQ(manager->GetCurrentLevel(), manager->levels[4]);

    // Drops the error of the refused jump, so that the checks below see just what CheckId logs.
    lines.Clear();
    manager->CheckId();
    EXPECT_TRUE(lines.Contains("No duplicate id", Engine::LogLevel::Info));
    // Gives the seventh level an id that is already in the list; the error must name that id.
    manager->levels[6]->id = "Level_2";
    manager->CheckId();
    EXPECT_TRUE(lines.Contains("Level_2", Engine::LogLevel::Error));
}

}  // namespace
}  // namespace Torvask::Testing
