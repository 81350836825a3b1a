// The game scene's start: the run template started before the loading screen hears the scene is ready, the stage's
// graph, map and hero, the run start's failures (no graph resource, no graph, an entry off the mesh), the run's time
// scale under pauses, and the saves when the application goes to the background or quits.
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>

#include "combat/weapons/WeaponSkill.h"
#include "engine/content/Resources.h"
#include "engine/content/SceneManager.h"
#include "engine/core/Application.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/core/Time.h"
#include "framework/utils/TimeUtils.h"
#include "stages/run/GameLauncher.h"
#include "stages/run/GamePlayController.h"
#include "tests/stages/support/MapTest.h"

namespace Torvask::Testing {
namespace {

using Engine::Vector3;
using Kelvane::Utils::TimeUtils;

// Calls back when a channel without payload is raised.
class OnRaise : public Kelvane::Events::IEventListener<> {
public:
    // Listens from construction to destruction. The channel is held by reference and must outlive
    // this object, and so must everything the callback captures by reference.
    OnRaise(Kelvane::Events::Event& channel, std::function<void()> callback)
        : channel_(channel), callback_(std::move(callback)) {
        // Registered in the body, after both members are set, so a raise never finds an empty
        // callback.
        channel.AddListener(*this);
    }
    // Without this the channel would keep a pointer to a dead listener and call it at the next
    // raise.
    ~OnRaise() override { channel_.RemoveListener(*this); }
    void OnEventRaised() override { callback_(); }

private:
    Kelvane::Events::Event& channel_;
    std::function<void()> callback_;
};

// Runs are started in two ways. OpenGameScene loads the whole scene and lets its launcher start
// the run, for the normal course; MakeController builds only the run's object, and the test calls
// Initialize itself, so it can first break something and capture the log.
class RunStartTest : public StageTest {
protected:
    void SetUp() override {
        StageTest::SetUp();
        levels = Asset<Levels>("levels");
        currentId = Asset<Kelvane::Variables::StringVariable>("currentLevelId");
    }
    void TearDown() override {
        StageTest::TearDown();
        // The clock is static state: one installed by a test would carry over into the tests after
        // it. The base teardown still runs under the test's clock.
        TimeUtils::SetClock(nullptr, nullptr);
    }

    // Finds a root object of the active scene by its full name, so a spawned copy needs its
    // suffix, as in "Run (Clone)". Returns null when there is none.
    static Engine::GameObject* Root(const char* name) {
        for (Engine::GameObject* root : Engine::Scenes::active().rootObjects()) {
            if (root->name() == name)
                return root;
        }
        return nullptr;
    }

    // Loads the game scene and steps until its launcher has started.
    void OpenGameScene() {
        auto load = Engine::SceneManager::LoadSceneAsync("GameScene");
        // Loading takes several frames. The limit of 10 turns a load that never ends into a failed
        // assertion instead of a hang.
        for (int frame = 0; frame < 10 && !load->isDone(); ++frame)
            StepFrames(1);
        // A failed ASSERT leaves only this helper, not the test that called it; the controller
        // then stays null.
        ASSERT_TRUE(load->isDone());
        // The scene being loaded is not enough: the launcher starts the run in the frame after it.
        StepFrames(1);
        launcher = Root("Launcher")->GetComponent<GameLauncher>();
        Engine::GameObject* run = Root("Run (Clone)");
        ASSERT_NE(run, nullptr);
        controller = run->GetComponent<GamePlayController>();
    }

    // A run start outside the scene: its own graph (loaded with a stage's graph when given) and the content's hero.
    GamePlayController* MakeController(const char* preloadedGraph) {
        Engine::GameObject* object = Engine::GameObject::Create("Run");
        auto* graph = object->AddComponent<Engine::NavGraph>();
        if (preloadedGraph) {
            // Fills the graph before the run starts, which stands for a graph the scene already
            // held. With a null name the graph stays empty and Initialize has to load it.
            EXPECT_TRUE(graph->LoadFromBytes(*Engine::Resources::LoadBytes(preloadedGraph)));
        }
        auto* run = object->AddComponent<GamePlayController>();
        run->levels = levels;
        run->playerPrefab = Engine::Content::FindPrefab("stages/Hero")->GetComponent<Player>();
        run->navGraph = Engine::Handle<Engine::NavGraph>(graph);
        run->skillManager = Asset<SkillManager>("skillManager");
        run->pools = pools;
        return run;
    }

    // Keeps only entries of level Error, in the order logged, so other messages do not disturb the
    // checks.
    static std::vector<std::string> Errors(const Engine::LogCapture& log) {
        std::vector<std::string> lines;
        for (const Engine::LogEntry& entry : log.entries()) {
            if (entry.level == Engine::LogLevel::Error)
                lines.push_back(entry.text);
        }
        return lines;
    }

    Levels* levels = nullptr;
    Kelvane::Variables::StringVariable* currentId = nullptr;
    GameLauncher* launcher = nullptr;
    // Set by OpenGameScene only; tests that use MakeController work with the pointer it returns.
    GamePlayController* controller = nullptr;
};

TEST_F(RunStartTest, TheRunIsReadyBeforeTheLoadingScreenHearsOfItAndThenTimeRuns) {
    Skill* skill = MakeSkill("test_skill");
    // Set beforehand so that the reset by the run start can be seen.
    skill->Activated = true;
    Asset<SkillManager>("skillManager")->skills = {skill};
    currentId->SetValue("Stage_2");
    // Any value other than 1 would do: it lets the listener tell whether the run's time scale had
    // been set yet when the event was raised.
    Engine::Time::SetTimeScale(0.25f);
    // The state is copied at the moment of the raise. Checked after OpenGameScene, it would be
    // ready in any case and say nothing about the order.
    struct AtDone {
        bool heard = false;
        bool mapReady = false;
        bool heroReady = false;
        float timeScale = -1;
    } atDone;
    // Must be listening before the scene is opened, as the event is raised during the launcher's
    // start. Declared after atDone, it is destroyed first and never writes to a dead struct.
    OnRaise done(*Asset<Kelvane::Events::Event>("loadingDoneEvent"), [&] {
        atDone.heard = true;
        Engine::GameObject* run = Root("Run (Clone)");
        // Null checks let a raise that comes too early be recorded as not ready instead of
        // crashing the test.
        auto* started = run ? run->GetComponent<GamePlayController>() : nullptr;
        atDone.mapReady = started && started->Map();
        atDone.heroReady = started && started->SpawnedPlayer();
        atDone.timeScale = Engine::Time::timeScale();
    });
    OpenGameScene();
    EXPECT_TRUE(atDone.heard);
    EXPECT_TRUE(atDone.mapReady);
    EXPECT_TRUE(atDone.heroReady);
    // Still 0.25 when the event was heard and 1 afterwards: the run is built first, then the event
    // is raised, and only then does time run at full speed.
    EXPECT_EQ(atDone.timeScale, 0.25f);
    EXPECT_EQ(Engine::Time::timeScale(), 1);

    EXPECT_FALSE(skill->Activated);  // the skills' run state was reset
    MapController* map = controller->Map();
    ASSERT_NE(map, nullptr);
    EXPECT_EQ(map->level, Asset<Level>("Stage_2"));
    EXPECT_EQ(map->cameraConfig, Asset<CameraConfig>("stageCameraConfig"));
    EXPECT_EQ(map->transform().position(), Vector3(0, 0, 0));
    Player* hero = controller->SpawnedPlayer();
    ASSERT_NE(hero, nullptr);
    EXPECT_EQ(hero->transform().position().x, 0);
    EXPECT_EQ(hero->transform().position().z, 5);
    EXPECT_TRUE(hero->Alive());
    EXPECT_EQ(hero->Hp(), hero->MaxHp());
    EXPECT_TRUE(Asset<WeaponSkill>("pistol")->Activated);
    EXPECT_EQ(map->player.Get(), hero);
    // Both came from the pool; the graph is the stage's own.
    bool mapPooled = false, heroPooled = false;
    // Compares addresses, so the map and the hero must be the very objects the pool tracks, not
    // just copies of the same prefabs.
    for (const auto& active : pools->activePool()) {
        mapPooled |= active.Get() == &map->gameObject();
        heroPooled |= active.Get() == &hero->gameObject();
    }
    EXPECT_TRUE(mapPooled);
    EXPECT_TRUE(heroPooled);
    EXPECT_TRUE(controller->navGraph->mesh().loaded());
    EXPECT_TRUE(controller->navGraph->mesh().IsOnMesh({18, 0, 21}));  // room 3, only Stage_2 has it
}

TEST_F(RunStartTest, AMissingGraphIsLoggedWithItsPathAndTheRunGoesOnWithTheGraphAlreadyHeld) {
    struct Case {
        const char* id;
        const char* error;
    };
    // The id is put into the resource name as it stands. One with path separators ends in the same
    // logged miss as a plain unknown one.
    const Case cases[] = {
        {"Stage_X", "AStarPath data not found at AStarPath/AStarPath_Stage_X"},
        {"../../settings", "AStarPath data not found at AStarPath/AStarPath_../../settings"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.id);
        currentId->SetValue(c.id);
        GamePlayController* run = MakeController("AStarPath/AStarPath_Stage_1");
        // Starts after the controller is built, so it holds only what Initialize logs.
        Engine::LogCapture log;
        run->Initialize();
        const std::vector<std::string> errors = Errors(log);
        // Also guards the call to back, which is undefined on an empty vector. Only the last error
        // is compared; others may come before it.
        ASSERT_FALSE(errors.empty());
        EXPECT_EQ(errors.back(), c.error);
        // The id names no stage: the first stage is played on the graph the scene held.
        ASSERT_NE(run->Map(), nullptr);
        EXPECT_EQ(run->Map()->level, Asset<Level>("Stage_1"));
        ASSERT_NE(run->SpawnedPlayer(), nullptr);
        EXPECT_EQ(run->SpawnedPlayer()->transform().position().z, 5);
        // Each case needs a fresh start: the run goes, the map and hero return to the pool, and a
        // frame passes before the next controller is built.
        Engine::Destroy(&run->gameObject());
        pools->DespawnAll();
        StepFrames(1);
    }
}

TEST_F(RunStartTest, WithTheEntryOffTheMeshOrWithoutAGraphNoHeroIsSpawnedAndNothingIsLogged) {
    // The entry room's centre off the mesh.
    auto* stage = Engine::Content::FindPrefab("levels/Stage_1")->GetComponent<MapController>();
    // Changed on the prefab and before Initialize, because the map is spawned from it in there.
    stage->roomConfigs[0].center = {40, 0, 5};
    GamePlayController* run = MakeController(nullptr);
    {
        Engine::LogCapture log;
        run->Initialize();
        EXPECT_TRUE(Errors(log).empty());
    }
    // The graph was loaded, so it is the entry position and not a missing mesh that keeps the hero
    // away.
    EXPECT_TRUE(run->navGraph->mesh().loaded());
    EXPECT_EQ(run->Map()->EntryPosition(), Vector3(40, 0, 5));
    EXPECT_EQ(run->SpawnedPlayer(), nullptr);
    Engine::Destroy(&run->gameObject());
    StepFrames(1);

    // No graph component at all.
    GamePlayController* graphless = MakeController(nullptr);
    Engine::Destroy(graphless->navGraph.Get());
    // Cleared as well as destroyed, so the run sees a plain empty handle.
    graphless->navGraph.Reset();
    Engine::LogCapture log;
    graphless->Initialize();
    EXPECT_TRUE(Errors(log).empty());
    // The map does not depend on the graph: it is spawned, and only the hero is left out.
    EXPECT_NE(graphless->Map(), nullptr);
    EXPECT_EQ(graphless->SpawnedPlayer(), nullptr);
}

TEST_F(RunStartTest, PausesNeverChangeTheRunsTimeScale) {
    OpenGameScene();
    auto* pause = Asset<Kelvane::Events::BooleanEvent>("pauseGameEvent");
    auto* slowMotion = Asset<Kelvane::Events::FloatEvent>("setTimeScaleEvent");
    struct Step {
        const char* what;
        std::function<void()> act;
        float timeScale;
    };
    // The steps build on each other, so their order matters. Two pauses are undone by one resume,
    // so pauses are not counted, and a resume returns to the scale set before the pause: 0.2 in
    // slow motion, not 1.
    const Step steps[] = {
        {"pause", [&] { pause->Raise(true); }, 0},
        {"pause again", [&] { pause->Raise(true); }, 0},
        {"resume", [&] { pause->Raise(false); }, 1},
        {"slow motion", [&] { slowMotion->Raise(0.2f); }, 0.2f},
        {"pause in slow motion", [&] { pause->Raise(true); }, 0},
        {"resume", [&] { pause->Raise(false); }, 0.2f},
        {"slow motion ends", [&] { slowMotion->Raise(1); }, 1},
    };
    for (const Step& step : steps) {
        SCOPED_TRACE(step.what);
        step.act();
        // No frame is stepped between the raise and the check: the scale must change within the
        // raise itself.
        EXPECT_EQ(Engine::Time::timeScale(), step.timeScale);
    }
}

TEST_F(RunStartTest, GoingToTheBackgroundNotesTheMomentAndSavesAndQuittingSaves) {
    constexpr int64_t kNowUtc = 638'000'000'000'000'000;
    // A clock that stands still makes the stored moment and the later call to CurrentSeconds agree
    // exactly; with a running one they could differ.
    TimeUtils::SetClock([] { return kNowUtc; }, [](int64_t) { return int64_t{0}; });
    OpenGameScene();
    const auto saveFile = std::filesystem::path(Engine::Application::persistentDataPath()) / "data.dat";
    // Removes a file the run's start may have written, so that one found later comes from the
    // pause. A missing file is no error here.
    std::filesystem::remove(saveFile);
    auto* lastTimeActive = Asset<Kelvane::Variables::DoubleVariable>("lastTimeActive");

    Engine::Application::SetPaused(true);
    EXPECT_EQ(lastTimeActive->Value(), TimeUtils::CurrentSeconds());
    EXPECT_TRUE(std::filesystem::exists(saveFile));

    std::filesystem::remove(saveFile);
    // A marker value: had the resume noted the time as the pause does, it would be overwritten.
    lastTimeActive->SetValue(1);
    Engine::Application::SetPaused(false);
    EXPECT_EQ(lastTimeActive->Value(), 1);
    EXPECT_FALSE(std::filesystem::exists(saveFile));

    // The file was just shown to be absent, so the one found next can only come from quitting.
    Engine::Application::Quit();
    EXPECT_TRUE(std::filesystem::exists(saveFile));
}

}  // namespace
}  // namespace Torvask::Testing
