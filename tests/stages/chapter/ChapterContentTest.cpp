#include <gtest/gtest.h>

#include "stages/chapter/Chapters.h"
#include "tests/stages/support/ArenaTest.h"

namespace Torvask::Testing {
namespace {

class ChapterContentTest : public ArenaTest {};

// Every authored chapter holds together: its pieces are set, its steps come in order of time and end with an empty
// one, its enemies notice the hero from where they appear (all round, beyond the spawn radius), its chests in order of
// time, its barrels on a grid no finer than their scatter (so two never share a cell), and its graph holds the hero's
// spawn point.
TEST_F(ChapterContentTest, EveryChapterHoldsTogether) {
    auto* chapters = Asset<Chapters>("chapters");
    const float spawnRadius = Asset<Kelvane::Variables::FloatVariable>("arenaScreenRadius")->Value();
    ASSERT_FALSE(chapters->chapters.empty());
    for (const Chapter* chapter : chapters->chapters) {
        ASSERT_NE(chapter, nullptr);
        SCOPED_TRACE(chapter->id);
        ASSERT_NE(chapter->ground, nullptr);
        ASSERT_NE(chapter->spawner, nullptr);
        ASSERT_NE(chapter->cameraConfig, nullptr);
        EXPECT_NE(chapter->winReward, nullptr);
        ASSERT_FALSE(chapter->spawnConfigs.empty());
        for (size_t i = 1; i < chapter->spawnConfigs.size(); ++i)
            EXPECT_LT(chapter->spawnConfigs[i - 1].time, chapter->spawnConfigs[i].time);
        EXPECT_TRUE(chapter->spawnConfigs.back().spawnConfigs.empty()) << "the last step is the end";
        for (const EnemySpawnTimeConfig& step : chapter->spawnConfigs) {
            for (const EnemySpawnConfig& pattern : step.spawnConfigs) {
                if (pattern.spawnType == EnemySpawnType::Boss) {
                    EXPECT_TRUE(step.fence || step.fenceDropper);
                    continue;
                }
                EXPECT_FALSE(pattern.enemies.empty());
                for (const EnemySpawnProbability& entry : pattern.enemies) {
                    ASSERT_TRUE(entry.prefab && entry.prefab->gameObject().GetComponent<Enemy>() && entry.stat);
                    EXPECT_GT(entry.stat->lookingDistance, spawnRadius) << entry.stat->name();
                    EXPECT_EQ(entry.stat->lookingAngle, 360) << entry.stat->name();
                }
            }
        }
        for (size_t i = 1; i < chapter->rewardConfigs.size(); ++i)
            EXPECT_LT(chapter->rewardConfigs[i - 1]->second, chapter->rewardConfigs[i]->second);
        EXPECT_GE(chapter->spawner->tileSize.x, 6);
        EXPECT_GE(chapter->spawner->tileSize.y, 6);
        EXPECT_GT(chapter->spawner->enemyLimit, 0);

        auto* graph = Engine::GameObject::Create("Graph " + chapter->id)->AddComponent<Engine::NavGraph>();
        const auto bytes = Engine::Resources::LoadBytes("AStarPath/AStarPath_" + chapter->id);
        ASSERT_TRUE(bytes && graph->LoadFromBytes(*bytes));
        EXPECT_TRUE(graph->mesh().IsOnMesh(Engine::Vector3::zero()));
    }
}

}  // namespace
}  // namespace Torvask::Testing
