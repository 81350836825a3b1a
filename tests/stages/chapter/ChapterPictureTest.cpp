// The chapter scene drawn by OpenGL off-screen on two phone shapes while the boss fence stands: the corridor's ground
// and walls, the ring of logs around the hero and the HUD over it. The picture is kept in the build folder.
#include <gtest/gtest.h>

#include "combat/characters/Enemy.h"
#include "combat/characters/EnemyStat.h"
#include "stages/arena/Fence.h"
#include "stages/arena/FenceDropper.h"
#include "stages/chapter/Chapter.h"
#include "stages/chapter/ChapterPlayController.h"
#include "stages/chapter/ChapterSpawner.h"
#include "tests/screens/support/ScreenTest.h"
#include "tests/support/OffscreenGL.h"

namespace Torvask::Testing {
namespace {

struct Shape {
    int width, height;
};

class ChapterPictureTest : public ScreenTest, public ::testing::WithParamInterface<Shape> {};

TEST_P(ChapterPictureTest, TheFenceStandsAroundTheHero) {
    Engine::Testing::OffscreenGL gl("chapter", GetParam().width, GetParam().height);
    if (!gl.ok())
        GTEST_SKIP() << "no OpenGL";
    Chapter* chapter = Asset<Chapter>("Chapter_1");
    EnemySpawnTimeConfig boss{1, 8, {{EnemySpawnType::Boss, {}, -1}}};
    boss.fence = Engine::Content::FindPrefab("arena/Fence")->GetComponent<Fence>();
    boss.fenceDropper = Engine::Content::FindPrefab("arena/FenceDropper")->GetComponent<FenceDropper>();
    chapter->spawnConfigs = {chapter->spawnConfigs.front(), boss, {60, 0, {}}};
    OpenScene("ChapterScene");
    StepFrames(1);
    ChapterSpawner* spawner = nullptr;
    for (Engine::GameObject* root : Engine::Scenes::active().rootObjects()) {
        if (auto* controller = root->GetComponent<ChapterPlayController>())
            spawner = controller->Spawner();
    }
    ASSERT_NE(spawner, nullptr);
    for (int frame = 0; frame < 120 && !spawner->isBossFighting; ++frame)
        StepFrames(1);
    ASSERT_TRUE(spawner->isBossFighting);
    StepFrames(24);  // the logs have risen
    const auto pixels =
        Picture("chapter_fence_" + std::to_string(GetParam().width) + "x" + std::to_string(GetParam().height));
    const Engine::Color32 log{128, 82, 41, 255};
    int logPixels = 0;
    for (const Engine::Color32& pixel : pixels)
        logPixels +=
            std::abs(pixel.r - log.r) <= 12 && std::abs(pixel.g - log.g) <= 12 && std::abs(pixel.b - log.b) <= 12;
    EXPECT_GT(logPixels, 2000) << "the logs show";
}

INSTANTIATE_TEST_SUITE_P(PhoneShapes, ChapterPictureTest, ::testing::Values(Shape{540, 960}, Shape{540, 1200}),
                         [](const auto& info) {
                             return std::to_string(info.param.width) + "x" + std::to_string(info.param.height);
                         });

}  // namespace
}  // namespace Torvask::Testing
