// The whole game headless from the launch scene, played by the test's autopilot: every authored stage is won in
// turn (each win goes home, where the fight tab's play button starts the next stage's run), and a run aimed at a loss
// gives up and starts again. No input was recorded for these, so edits of the stages stay covered without a new
// recording.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "combat/stats/Stat.h"
#include "engine/content/SceneManager.h"
#include "engine/core/Scene.h"
#include "framework/events/Channels.h"
#include "framework/variables/Variables.h"
#include "stages/levels/Level.h"
#include "stages/levels/Levels.h"
#include "stages/rewards/RewardConfig.h"
#include "tests/content/runs/Autopilot.h"
#include "tests/screens/support/ScreenTest.h"

namespace Torvask::Testing {
namespace {

class AutopilotTest : public ScreenTest {
protected:
    void SetUp() override {
        ScreenTest::SetUp();
        Listen(Asset<Kelvane::Events::Event>("showWinPopupEvent"), "win");
        Listen(Asset<Kelvane::Events::Event>("showLosePopupEvent"), "loss");
        currentLevel = Asset<Kelvane::Variables::StringVariable>("currentLevelId");
    }

    // Plays from the launch scene until `done` holds or the time is up; the stage being played at each run's end is
    // noted after the event's name.
    template <class Done>
    void Play(Autopilot::Aim aim, Done done, float minutes) {
        Engine::SceneManager::LoadSceneAsync("Launcher");
        Autopilot pilot(aim, *Asset<Kelvane::Variables::InputHandlerDataVariable>("playerInput"));
        const int frames = static_cast<int>(minutes * 60 * 60);
        std::string playing;
        for (int frame = 0; frame < frames && !done(); ++frame) {
            playing = currentLevel->Value();
            pilot.Drive();
            StepFrames(1);
            for (std::string& line : journal.Take())
                ends.push_back(line + " " + playing);
        }
    }

    Kelvane::Variables::StringVariable* currentLevel = nullptr;
    std::vector<std::string> ends;
};

TEST_F(AutopilotTest, EveryStageIsWonInTurnFromTheLaunchScene) {
    const std::vector<Level*>& stages = Asset<Levels>("levels")->levels;
    const auto wins = [&] {
        std::vector<std::string> won;
        for (const std::string& end : ends) {
            if (end.rfind("win ", 0) == 0)
                won.push_back(end);
        }
        return won;
    };
    Play(
        Autopilot::Aim::Win, [&] { return wins().size() == stages.size(); }, 15);
    std::vector<std::string> expected;
    for (const Level* stage : stages)
        expected.push_back("win " + stage->id);
    EXPECT_EQ(wins(), expected);
    // The pilot is no perfect player: a lost run goes home, and the same stage is played again until it is won.
    for (size_t i = 0; i + 1 < ends.size(); ++i) {
        if (ends[i].rfind("loss ", 0) == 0) {
            EXPECT_EQ(ends[i].substr(5), ends[i + 1].substr(ends[i + 1].find(' ') + 1)) << "replayed after " << ends[i];
        }
    }
    EXPECT_LE(ends.size(), stages.size() * 2) << "at most one lost run a stage";
    for (const Level* stage : stages)
        EXPECT_TRUE(stage->Won()) << stage->id;
    EXPECT_EQ(currentLevel->Value(), stages.back()->id) << "the last stage is played again";
}

TEST_F(AutopilotTest, ALostRunGivesUpAndTheNextRunStartsOnTheSameStage) {
    // A frail hero: one hit point before anything owned is added.
    Asset<Stat>("playerMaxHp")->initialValue = 1;
    auto* gold = Asset<Kelvane::Variables::ShortDoubleVariable>("gold");
    bool home = false;
    bool nextRun = false;
    Play(
        Autopilot::Aim::Lose,
        [&] {
            const std::string scene = Engine::Scenes::active().name();
            home = home || (!ends.empty() && scene == "HomeScene");
            nextRun = home && scene == "GameScene";
            return nextRun;
        },
        5);
    EXPECT_EQ(ends, std::vector<std::string>{"loss Stage_1"});
    ASSERT_TRUE(nextRun);
    StepSeconds(1.0f);
    const GamePlayController* run = nullptr;
    for (Engine::GameObject* root : Engine::Scenes::active().rootObjects()) {
        if (auto* found = root->GetComponent<GamePlayController>())
            run = found;
    }
    ASSERT_NE(run, nullptr);
    ASSERT_NE(run->SpawnedPlayer(), nullptr);
    EXPECT_TRUE(run->SpawnedPlayer()->Alive()) << "a new hero at the entry of the next run";
    EXPECT_EQ(run->Map()->currentRoom->id, 1);
    EXPECT_FALSE(Asset<Level>("Stage_1")->Won());
    EXPECT_EQ(currentLevel->Value(), "Stage_1");
    EXPECT_GE(gold->Value(), 20) << "the loss's reward was granted";
}

}  // namespace
}  // namespace Torvask::Testing
