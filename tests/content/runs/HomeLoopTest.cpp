// A session recorded in the window (record-home-loop.sh), replayed in-process from the launch scene on a fresh data
// folder: the first run starts by itself and is paused and left for home; the fight tab's play button starts the
// second, paused and left the same way; the hero pick starts the third with the first hero after its dance. The
// scene up and the pause popup are noted at every frame.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/content/SceneManager.h"
#include "engine/core/Scene.h"
#include "engine/input/Input.h"
#include "engine/input/InputLog.h"
#include "screens/run/PauseGamePopup.h"
#include "tests/screens/support/ScreenTest.h"

namespace Torvask::Testing {
namespace {

const std::string kRecording = std::string(TORVASK_SOURCE_DIR) + "/tests/content/runs/home-loop.input";

class HomeLoopTest : public ScreenTest {
protected:
    // "paused" while the pause popup is up in the game scene.
    static bool Paused() {
        for (Engine::GameObject* root : Engine::Scenes::active().rootObjects()) {
            auto* popup = root->GetComponentInChildren<UI::PauseGamePopup>();
            if (popup && popup->gameObject().activeInHierarchy())
                return true;
        }
        return false;
    }
};

TEST_F(HomeLoopTest, TheRecordedSessionGoesHomeAndBackThroughPlayAndTheHeroPick) {
    Engine::InputLog log;
    std::string error;
    ASSERT_TRUE(Engine::InputLog::Load(kRecording, log, error)) << error;
    ASSERT_FALSE(log.entries().empty());
    Engine::Input::Replay(log);
    auto launch = Engine::SceneManager::LoadSceneAsync("Launcher");
    // The last tap, then three seconds for the loading screen to bring the last scene up.
    const int frames = log.entries().back().frame + 180;
    std::vector<std::string> steps;
    for (int frame = 0; frame < frames; ++frame) {
        StepFrames(1);
        const std::string scene = Engine::Scenes::active().name();
        const std::string step = scene == "GameScene" && Paused() ? "paused" : scene;
        if (launch->isDone() && (steps.empty() || steps.back() != step))
            steps.push_back(step);
    }
    const std::vector<std::string> expected = {"Launcher", "GameScene", "paused",    "HomeScene", "GameScene",
                                               "paused",   "HomeScene", "GameScene", "paused",    "HomeScene"};
    EXPECT_EQ(steps, expected);
}

}  // namespace
}  // namespace Torvask::Testing
