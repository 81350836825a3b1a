// The chapter scene played headless on a 20-second timeline of the first chapter's corridor, with a hero too strong
// to die: the chapter starts, the arena clock runs, enemies come, the boss fence rises, and the last step wins the
// chapter with its reward and the win popup.
#include <gtest/gtest.h>

#include "engine/content/SceneManager.h"
#include "engine/core/Scene.h"
#include "screens/run/GamePopupController.h"
#include "screens/run/WinPopup.h"
#include "stages/arena/EndlessGround.h"
#include "stages/arena/Fence.h"
#include "stages/arena/FenceDropper.h"
#include "stages/chapter/ChapterPlayController.h"
#include "stages/chapter/Chapters.h"
#include "tests/stages/support/ArenaTest.h"

namespace Torvask::Testing {
namespace {

class ChapterSceneTest : public StageTest {
protected:
    void Open() {
        auto load = Engine::SceneManager::LoadSceneAsync("ChapterScene");
        for (int frame = 0; frame < 10 && !load->isDone(); ++frame)
            StepFrames(1);
        ASSERT_TRUE(load->isDone());
        StepFrames(1);
        for (Engine::GameObject* root : Engine::Scenes::active().rootObjects()) {
            if (auto* run = root->GetComponent<ChapterPlayController>())
                controller = run;
            if (auto* found = root->GetComponentInChildren<UI::GamePopupController>())
                popups = found;
        }
        ASSERT_NE(controller, nullptr);
        ASSERT_NE(popups, nullptr);
    }

    ChapterPlayController* controller = nullptr;
    UI::GamePopupController* popups = nullptr;
};

TEST_F(ChapterSceneTest, ATwentySecondChapterIsHeldAndWon) {
    Chapter* chapter = Asset<Chapter>("Chapter_1");
    const EnemySpawnProbability zombie{Engine::Content::FindPrefab("enemies/Zombie")->GetComponent<Enemy>(),
                                       Asset<EnemyStat>("zombieStat"), 1};
    EnemySpawnTimeConfig boss{10, 8, {{EnemySpawnType::Boss, {}, -1}, {EnemySpawnType::Random, {zombie}, -1}}};
    boss.fence = Engine::Content::FindPrefab("arena/Fence")->GetComponent<Fence>();
    boss.fenceDropper = Engine::Content::FindPrefab("arena/FenceDropper")->GetComponent<FenceDropper>();
    chapter->spawnConfigs = {{0, 6, {{EnemySpawnType::Random, {zombie}, -1}}}, boss, {20, 0, {}}};
    Heard<Kelvane::DataType::ShortDouble> cleared(*Asset<Kelvane::Events::ShortDoubleEvent>("clearChapterEvent"));
    Heard<Kelvane::DataType::ShortDouble> clearedX(*Asset<Kelvane::Events::ShortDoubleEvent>("clearChapterXEvent"));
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
    player->SetMaxHp(1e9f);
    player->SetHp(1e9f);

    auto* clock = Asset<Kelvane::Variables::FloatVariable>("arenaTime");
    StepFrames(5 * 60);
    EXPECT_NEAR(clock->Value(), 5, 0.1);
    EXPECT_GT(spawner->LiveEnemies(), 0);
    bool fenceSeen = false;
    for (int frame = 0; frame < 16 * 60 && !spawner->win; ++frame) {
        StepFrames(1);
        fenceSeen = fenceSeen || spawner->isBossFighting;
    }
    EXPECT_TRUE(fenceSeen);
    ASSERT_TRUE(spawner->win);
    EXPECT_TRUE(player->Win) << "the hero lived to the end and dances";
    EXPECT_GT(player->Hp(), 0);
    const float wonAt = clock->Value();
    EXPECT_NEAR(wonAt, 20, 0.1);
    EXPECT_TRUE(chapter->Won());
    EXPECT_FLOAT_EQ(chapter->PlayTime(), 180) << "a win counts as holding out for every chest";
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

TEST_F(ChapterSceneTest, TheHerosLossShowsNoRewardsAndTheLosePopup) {
    Open();
    auto* rewards = Asset<RewardDataCollection>("rewardCollection");
    rewards->Add(RewardData{});
    std::vector<std::string> log;
    Timed lost(*Asset<Kelvane::Events::Event>("showLosePopupEvent"),
               *Asset<Kelvane::Variables::FloatVariable>("arenaTime"), "lose", log, false);
    Asset<Kelvane::Events::Event>("loseEvent")->Raise();
    EXPECT_EQ(rewards->Count(), 0);
    EXPECT_EQ(log, std::vector<std::string>{"lose"});
}

}  // namespace
}  // namespace Torvask::Testing
