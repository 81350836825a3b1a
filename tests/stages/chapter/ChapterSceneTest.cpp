// The chapter scene played headless on a 20-second timeline of the first chapter's corridor, with a hero too strong
// to die: the chapter starts, the arena clock runs, enemies come, the boss fence rises (the camera zooms out while it
// stands), and the last step wins the chapter with its reward and the win popup. The camera follows the hero along
// the corridor, and the stage runs' camera bounds come back once the scene goes.
#include <gtest/gtest.h>

#include "engine/content/SceneManager.h"
#include "engine/core/Scene.h"
#include "engine/render/Camera.h"
#include "framework/input/InputHandlerData.h"
#include "framework/input/InputHandlerDataVariable.h"
#include "screens/run/GamePopupController.h"
#include "screens/run/WinPopup.h"
#include "stages/arena/EndlessGround.h"
#include "stages/arena/Fence.h"
#include "stages/arena/FenceDropper.h"
#include "stages/camera/CameraFollow.h"
#include "stages/chapter/ChapterPlayController.h"
#include "stages/chapter/Chapters.h"
#include "tests/stages/support/ArenaTest.h"

namespace Torvask::Testing {
namespace {

class ChapterSceneTest : public StageTest {
protected:
    // Loads the chapter scene and picks out its controller, its popups and its camera rig. The
    // load gets ten frames at most, so one that never finishes fails the test rather than hanging
    // it. The return type has to stay void, because gtest's ASSERT macros leave the function with
    // a plain return.
    void Open() {
        auto load = Engine::SceneManager::LoadSceneAsync("ChapterScene");
        for (int frame = 0; frame < 10 && !load->isDone(); ++frame)
            StepFrames(1);
        ASSERT_TRUE(load->isDone());
        StepFrames(1);
        for (Engine::GameObject* root : Engine::Scenes::active().rootObjects()) {
            // The controller is looked for on the roots themselves, the popups and the rig further
            // down as well. If several roots matched, the last one would be kept.
            if (auto* run = root->GetComponent<ChapterPlayController>())
                controller = run;
            if (auto* found = root->GetComponentInChildren<UI::GamePopupController>())
                popups = found;
            if (auto* found = root->GetComponentInChildren<CameraFollow>())
                rig = found;
        }
        ASSERT_NE(controller, nullptr);
        ASSERT_NE(popups, nullptr);
        ASSERT_NE(rig, nullptr);
    }

    ChapterPlayController* controller = nullptr;
    UI::GamePopupController* popups = nullptr;
    CameraFollow* rig = nullptr;
};

TEST_F(ChapterSceneTest, ATwentySecondChapterIsHeldAndWon) {
    Chapter* chapter = Asset<Chapter>("Chapter_1");
    // The only entry in either pool, so whatever is drawn is a zombie.
    const EnemySpawnProbability zombie{Engine::Content::FindPrefab("enemies/Zombie")->GetComponent<Enemy>(),
                                       Asset<EnemyStat>("zombieStat"), 1};
    // Due at 10 s with a cap of 8 live enemies. The Boss pattern lists no enemy of its own; the
    // zombies of this step come from the Random pattern beside it. A count of -1 sets no limit on
    // a pattern.
    EnemySpawnTimeConfig boss{10, 8, {{EnemySpawnType::Boss, {}, -1}, {EnemySpawnType::Random, {zombie}, -1}}};
    boss.fence = Engine::Content::FindPrefab("arena/Fence")->GetComponent<Fence>();
    boss.fenceDropper = Engine::Content::FindPrefab("arena/FenceDropper")->GetComponent<FenceDropper>();
    // Steps at 0, 10 and 20 s. The last one has no patterns and a cap of 0: it only marks the end,
    // and reaching it wins the chapter. The list must be in place before Open, because the scene
    // sets the chapter running by itself.
    chapter->spawnConfigs = {{0, 6, {{EnemySpawnType::Random, {zombie}, -1}}}, boss, {20, 0, {}}};
    // Both listeners are attached before the scene opens, so they hear whatever is raised from its
    // first frame on.
    Heard<Kelvane::DataType::ShortDouble> cleared(*Asset<Kelvane::Events::ShortDoubleEvent>("clearChapterEvent"));
    Heard<Kelvane::DataType::ShortDouble> clearedX(*Asset<Kelvane::Events::ShortDoubleEvent>("clearChapterXEvent"));
    // The reward is added to what the player already owns, so the test compares the difference.
    const double goldBefore = Asset<Kelvane::Variables::ShortDoubleVariable>("gold")->Value();

    Open();
    ChapterSpawner* spawner = controller->Spawner();
    Player* player = controller->SpawnedPlayer();
    ASSERT_NE(spawner, nullptr);
    ASSERT_NE(player, nullptr);
    ASSERT_NE(controller->Ground(), nullptr);
    EXPECT_EQ(spawner->chapter, chapter);
    EXPECT_EQ(player->transform().position().x, 0);
    EXPECT_EQ(Asset<CameraConfigVariable>("currentCameraConfig")->Value(), chapter->cameraConfig);
    // The hero stands still among zombies for the whole run, so it needs health they can't wear
    // down. Maximum first, so that current health is at no moment above it.
    player->SetMaxHp(1e9f);
    player->SetHp(1e9f);

    auto* clock = Asset<Kelvane::Variables::FloatVariable>("arenaTime");
    // Five seconds at 60 frames each, which is still inside the first step and well before the
    // fence.
    StepFrames(5 * 60);
    EXPECT_NEAR(clock->Value(), 5, 0.1);
    EXPECT_GT(spawner->LiveEnemies(), 0);
    bool fenceSeen = false;
    // Read before the boss step, to have something to compare with both during the fight and after
    // it.
    const float normalSize = rig->camera->orthographicSize();
    float sizeWhileFenced = 0;
    // Sixteen seconds on top of the five already played reach 21 s, one second past the end of the
    // timeline. The loop stops on the winning frame, so the clock read below is the time of the
    // win.
    for (int frame = 0; frame < 16 * 60 && !spawner->win; ++frame) {
        StepFrames(1);
        // Latched, because the fight is expected to be over again by the time the loop ends.
        fenceSeen = fenceSeen || spawner->isBossFighting;
        // Overwritten on every fenced frame, so what remains is the size on the last one, when the
        // zoom has had the whole fight to arrive.
        if (spawner->isBossFighting)
            sizeWhileFenced = rig->camera->orthographicSize();
    }
    EXPECT_TRUE(fenceSeen);
    EXPECT_FLOAT_EQ(sizeWhileFenced, rig->bossOrthoSize);
    EXPECT_FLOAT_EQ(rig->camera->orthographicSize(), normalSize) << "back after the fence";
    ASSERT_TRUE(spawner->win);
    EXPECT_TRUE(player->Win) << "the hero lived to the end and dances";
    EXPECT_GT(player->Hp(), 0);
    const float wonAt = clock->Value();
    EXPECT_NEAR(wonAt, 20, 0.1);
    EXPECT_TRUE(chapter->Won());
    // The clock stands at 20, yet 180 is stored: a win raises the best time beyond the time really
    // played.
    EXPECT_FLOAT_EQ(chapter->PlayTime(), 180) << "a win counts as holding out for every chest";
    // The first event carries a plain 1 for one clear. The second carries the chapter's number
    // counted from one, which is also 1 for the first chapter.
    EXPECT_EQ(cleared.values, std::vector<Kelvane::DataType::ShortDouble>{1.0});
    EXPECT_EQ(clearedX.values, std::vector<Kelvane::DataType::ShortDouble>{1.0});
    EXPECT_EQ(Asset<Kelvane::Variables::ShortDoubleVariable>("gold")->Value(), goldBefore + 300);
    EXPECT_EQ(Asset<RewardDataCollection>("rewardCollection")->Count(), 2);

    StepFrames(2 * 60);
    auto* win = popups->GetPopup<UI::WinPopup>();
    ASSERT_NE(win, nullptr);
    EXPECT_TRUE(win->gameObject().activeSelf());
    EXPECT_NEAR(clock->Value(), wonAt, 0.01) << "the clock stops at the win";
}

TEST_F(ChapterSceneTest, TheCameraFollowsTheHeroAlongTheCorridor) {
    Chapter* chapter = Asset<Chapter>("Chapter_1");
    // The second step lies at 600 s, so the chapter can't be won during the nine seconds played
    // here.
    chapter->spawnConfigs = {{0, 0, {}}, {600, 0, {}}};  // nobody in the way
    auto* bounds = Asset<CameraConfigVariable>("currentCameraConfig");
    // Has to be read before Open, which puts the chapter's own config into this variable.
    CameraConfig* stageBounds = bounds->Value();
    Open();
    Player* player = controller->SpawnedPlayer();
    ASSERT_NE(player, nullptr);
    // The test writes the stick's direction straight into the shared input record, which the hero
    // reads as it would a player's touch.
    auto record = Asset<Kelvane::Variables::InputHandlerDataVariable>("playerInput")->Value();
    ASSERT_TRUE(record);
    const float height = chapter->cameraConfig->height;
    // Up the corridor, a little to the right, for eight seconds; then the stick is let go.
    for (int frame = 0; frame < 9 * 60; ++frame) {
        // Normalized, the direction is about (0.196, 0.981): a full push that drifts right by a
        // fifth of the way up. The ninth second has no input and gives the camera time to come
        // within half a unit of the hero.
        record->Direction = frame < 8 * 60 ? Engine::Vector2(0.2f, 1.0f).normalized() : Engine::Vector2();
        StepFrames(1);
    }
    const Engine::Vector3 hero = player->transform().position();
    EXPECT_GT(hero.z, 25) << "well past what a camera over the start would see";
    EXPECT_GT(hero.x, 1);
    const Engine::Vector3 at = rig->transform().position();
    EXPECT_NEAR(at.z, hero.z, 0.5f);
    // The hero is more than one unit to the right by now, so an x of 0 shows that the camera
    // follows along z alone.
    EXPECT_FLOAT_EQ(at.x, 0) << "the corridor's axis";
    EXPECT_FLOAT_EQ(at.y, height);

    // The bounds are put back when the chapter scene goes, so another scene has to replace it
    // before they can be checked.
    auto leave = Engine::SceneManager::LoadSceneAsync("test/ChapterSelect");
    for (int frame = 0; frame < 10 && !leave->isDone(); ++frame)
        StepFrames(1);
    ASSERT_TRUE(leave->isDone());
    EXPECT_EQ(bounds->Value(), stageBounds) << "the stage runs' bounds are back";
}

TEST_F(ChapterSceneTest, TheHerosLossShowsNoRewardsAndTheLosePopup) {
    Open();
    auto* rewards = Asset<RewardDataCollection>("rewardCollection");
    // An empty entry, there only so that the collection has something to lose.
    rewards->Add(RewardData{});
    std::vector<std::string> log;
    Timed lost(*Asset<Kelvane::Events::Event>("showLosePopupEvent"),
               *Asset<Kelvane::Variables::FloatVariable>("arenaTime"), "lose", log, false);
    // Raised directly, without killing the hero. No frame is stepped afterwards, so the rewards
    // must be emptied and the popup asked for within this call.
    Asset<Kelvane::Events::Event>("loseEvent")->Raise();
    EXPECT_EQ(rewards->Count(), 0);
    EXPECT_EQ(log, std::vector<std::string>{"lose"});
}

}  // namespace
}  // namespace Torvask::Testing
