/*
 * Runs the chapter spawner on timelines built in code, with time moved by hand. Setup gives the
 * spawner a chapter, Advance lets time pass, and listeners write the raised events into a log that
 * is compared as a whole, order included. Other tests leave the timeline aside, set the spawner's
 * public fields and call Spawn, GetRandomEnemy or OnWin directly. The set of targets on the enemy
 * side is shared with the spawner and counts towards its caps, so tests clear it where an exact
 * number matters. Enemies and barrels come from pools, which hand the same object out again.
 */
#include <gtest/gtest.h>

#include <set>
#include <utility>

#include "combat/drops/EnemyDrop.h"
#include "stages/arena/Fence.h"
#include "stages/arena/FenceDropper.h"
#include "tests/stages/support/ArenaTest.h"

namespace Torvask::Testing {
namespace {

using Kelvane::DataStorage::GameData;

// The defaults describe a pattern with nobody to spawn and no limit on its count, enough for tests
// that only watch the timeline.
EnemySpawnConfig Pattern(EnemySpawnType type, std::vector<EnemySpawnProbability> enemies = {}, int count = -1) {
    return {type, std::move(enemies), count};
}

// A target on the enemy side that is neither an enemy nor a barrel: it only takes up room in the set.
class Standee : public IDamageTaker {
public:
    Engine::Vector3 Position() const override { return {}; }
    void SetPosition(const Engine::Vector3&) override {}
    Engine::Vector3 CastPosition() const override { return {}; }
    float Hp() const override { return 1; }
    float MaxHp() const override { return 1; }
    bool Alive() const override { return true; }
    bool CanBeTargeted() const override { return true; }
    void TakeDamage(DamageData) override {}
    void DoDie() override {}
};

class ChapterSpawnerTest : public ArenaTest {};

TEST_F(ChapterSpawnerTest, IdleWithoutAChapter) {
    std::vector<std::string> log;
    Timed won(*spawner->winEvent, *clock, "win", log);
    Advance(1);
    // Called straight, as if the win had been raised. Without a chapter it must return before it
    // sets win or touches a reward.
    spawner->OnWin();
    EXPECT_TRUE(log.empty());
    EXPECT_FALSE(spawner->win);
    EXPECT_TRUE(Barrels().empty());
}

TEST_F(ChapterSpawnerTest, TheTimelineAnnouncesRunsItsStepsAndIsWonAfterTheLast) {
    EnemySpawnTimeConfig boss{20, 4, {Pattern(EnemySpawnType::Boss), Pattern(EnemySpawnType::Wave)}};
    boss.fence = Engine::Content::FindPrefab("arena/Fence")->GetComponent<Fence>();
    boss.fenceDropper = Engine::Content::FindPrefab("arena/FenceDropper")->GetComponent<FenceDropper>();
    Chapter* chapter = MakeChapter({
        {0, 3, {Pattern(EnemySpawnType::Wave)}},  // due at once: announced, then run, on the first tick
        {8, 5, {Pattern(EnemySpawnType::Random), Pattern(EnemySpawnType::Wave)}},
        boss,
        {30, 6, {Pattern(EnemySpawnType::Flock)}},  // nothing to announce
        {40, 0, {}},
    });
    spawner->Setup(chapter);
    // Barrels come at 0, 9 and 18 s, so exactly three stand when the fence rises at 20 s.
    spawner->spawnBarrelInterval = 9;
    std::vector<std::string> log;
    // Attached before the first tick, because the first announcement is made on that tick. The win
    // listener alone logs no time: its event repeats on successive ticks and only the number of
    // repeats matters.
    Timed wave(*spawner->waveIncomingEvent, *clock, "wave incoming", log);
    Timed bossSoon(*spawner->bossIncomingEvent, *clock, "boss incoming", log);
    Timed begin(*spawner->onBossBeginEvent, *clock, "boss begins", log);
    Timed end(*spawner->onBossEndEvent, *clock, "boss ends", log);
    Timed won(*spawner->winEvent, *clock, "win", log, false);

    // Ticked once with the clock still at 0, which already runs the first step and sets its cap of
    // 3. That cap is the starting value below and so doesn't appear in the log.
    spawner->Tick();
    EXPECT_EQ(spawner->maxEnemy, 3);
    int lastMax = spawner->maxEnemy;
    std::vector<bool> barrelsStandingAtBoss;
    bool fenceUp = false;
    for (int frame = 0; frame < 41 * 60; ++frame) {
        Advance(1.0f / 60.0f);
        // Each step has a cap different from the one before it (3, 5, 4, 6, 0), so a change marks
        // the moment a step starts. It is noted after Advance returns, which is why "boss begins"
        // stands before "cap 4" at the same second.
        if (spawner->maxEnemy != lastMax) {
            lastMax = spawner->maxEnemy;
            log.push_back(Engine::Strings::Format("cap {0} {1:0.0}", lastMax, clock->Value()));
        }
        // Entered once, on the first frame of the fight. Barrels broken in that frame are still
        // listed, so their Alive flags can be read.
        if (spawner->isBossFighting && !fenceUp) {
            fenceUp = true;
            for (Barrel* barrel : Barrels())
                barrelsStandingAtBoss.push_back(barrel->Alive());
            const Engine::Rect rect = Asset<Kelvane::Variables::RectVariable>("bossFenceRect")->Value();
            EXPECT_EQ(rect.center(), Engine::Vector2(0, 4)) << "on the hero's line, a quarter of the fence ahead";
            EXPECT_EQ(rect.size(), Engine::Vector2(22, 14));
        }
        // Three wins are enough to show the repetition. The 41 seconds of the loop leave one
        // second after the last step for them.
        if (std::count(log.begin(), log.end(), "win") == 3)
            break;
    }
    // Announcements come five seconds ahead: the wave due at 8 s at 3.0, the boss due at 20 s at
    // 15.0. The step at 0 has no such lead and is announced at once. The boss step also holds a
    // wave, but only the boss is announced, and the Flock step at 30 s shows up through its cap
    // alone.
    const std::vector<std::string> expected = {"wave incoming 0.0",
                                               "wave incoming 3.0",
                                               "cap 5 8.0",
                                               "boss incoming 15.0",
                                               "boss begins 20.0",
                                               "cap 4 20.0",
                                               "boss ends 22.0",
                                               "cap 6 30.0",
                                               "cap 0 40.0",
                                               "win",
                                               "win",
                                               "win"};
    EXPECT_EQ(log, expected) << "the win is raised on every tick until it is taken";
    // The barrels standing when the fence rose all broke (one came at 0 s and one every 9 s).
    EXPECT_EQ(barrelsStandingAtBoss, std::vector<bool>(3, false));

    // Taking the win is what ends the repetition: half a second more adds no fourth entry.
    spawner->OnWin();
    Advance(0.5f);
    EXPECT_EQ(std::count(log.begin(), log.end(), "win"), 3);
}

TEST_F(ChapterSpawnerTest, CapsOnLiveEnemies) {
    // Barrels would take up room in the set as well, and the cases need exact numbers.
    spawner->barrelPrefab = nullptr;
    // More than the 31 the largest case needs, since c.live indexes into this list.
    std::vector<Standee> standees(40);
    // live is how many targets already stand in the set, stepCap goes to maxEnemy and limit to
    // enemyLimit.
    struct Case {
        int live, stepCap, limit;
        bool ignoreMax, spawns;
    };
    // The two bounds compare differently. The limit refuses only when it is exceeded: at a limit
    // of 20, 20 live still spawn and 21 don't. The step's cap refuses as soon as it is reached: at
    // a cap of 5, 4 live spawn and 5 don't, unless ignoreMax is set.
    const std::vector<Case> cases = {
        {20, 100, 20, false, true},  // the limit lets one more through
        {21, 100, 20, false, false}, {5, 5, 30, false, false},
        {4, 5, 30, false, true},     {5, 5, 30, true, true},  // waves ignore the step's cap...
        {31, 5, 30, true, false},                             // ...but not the limit
    };
    for (const Case& c : cases) {
        enemies->Clear();
        for (int i = 0; i < c.live; ++i)
            enemies->Add(&standees[static_cast<size_t>(i)]);
        spawner->maxEnemy = c.stepCap;
        spawner->enemyLimit = c.limit;
        Enemy* spawned = spawner->Spawn(&zombie, {2, 0, 6}, c.ignoreMax);
        EXPECT_EQ(spawned != nullptr, c.spawns) << c.live << " live, cap " << c.stepCap << ", limit " << c.limit;
        if (spawned) {
            EXPECT_NEAR(spawned->transform().position().x, 2, 1e-4);
            EXPECT_NEAR(spawned->transform().position().z, 6, 1e-4);
            EXPECT_EQ(spawned->stat, zombie.stat);
            EXPECT_FALSE(spawned->Actions().empty()) << "it can attack";
            EXPECT_TRUE(spawned->agentController->agent->enabled());
        }
    }
    // A stage's room drop given to a pooled enemy does not come back on an arena enemy.
    enemies->Clear();
    // Spawned and handed back so that the pool holds this very enemy. The assertion that Spawn
    // returns the same pointer matters: with a fresh enemy, the check for an empty drop would
    // prove nothing.
    auto* pooled = pools->Spawn(*static_cast<Enemy*>(zombie.prefab));
    pooled->SetDrop(Asset<EnemyDrop>("enemyLoot"));
    pools->Despawn(pooled->gameObject());
    spawner->maxEnemy = 100;
    ASSERT_EQ(spawner->Spawn(&zombie, {2, 0, 6}, false), pooled);
    EXPECT_EQ(pooled->Drop, nullptr);
    enemies->Clear();
    // An empty pool and a missing entry both give null instead of failing.
    EXPECT_EQ(spawner->GetRandomEnemy({}), nullptr);
    EXPECT_EQ(spawner->Spawn(nullptr, {}, true), nullptr);
}

TEST_F(ChapterSpawnerTest, ARandomPatternStopsAtItsCount) {
    spawner->barrelPrefab = nullptr;
    spawner->spawnRandomInterval = 0.5f;
    // With a spawn every 0.5 s starting at 0, the unlimited pattern has spawned at 0, 0.5 and so
    // on up to 4.5 s, ten times in all. Stopping at 4.9 s stays clear of the one due at 5. The cap
    // of 100 keeps out of the way.
    for (const auto& [count, expected] : std::vector<std::pair<int, size_t>>{{5, 5}, {-1, 10}}) {
        // One spawner serves both rounds, so it is initialized again before it gets the next
        // timeline.
        spawner->Initialize();
        spawner->Setup(MakeChapter({{0, 100, {Pattern(EnemySpawnType::Random, {zombie}, count)}}, {60, 0, {}}}));
        Advance(4.9f);
        EXPECT_EQ(LiveEnemies().size(), expected) << "count " << count;
        // Handed back to the pool so that the second round counts from zero.
        for (Enemy* enemy : LiveEnemies())
            pools->Despawn(enemy->gameObject());
    }
}

TEST_F(ChapterSpawnerTest, WeightedDrawsAndPointsOutsideTheView) {
    const EnemySpawnProbability gunner = EnemyEntry("enemies/Gunner", "gunnerStat", 3);
    const std::vector<EnemySpawnProbability> pool = {zombie, gunner};
    int gunners = 0;
    for (int i = 0; i < 4000; ++i)
        gunners += spawner->GetRandomEnemy(pool)->stat == gunner.stat ? 1 : 0;
    // Weights 1 and 3 give the gunner three draws in four, 3000 of 4000. The standard deviation is
    // about 27, so a margin of 120 is more than four of them and chance rarely breaks it.
    EXPECT_NEAR(gunners, 3000, 120);
    const std::vector<EnemySpawnProbability> unweighted = {{zombie.prefab, zombie.stat, 0},
                                                           {gunner.prefab, gunner.stat, 0}};
    // When the weights add up to nothing, the first entry is taken. The result points into the
    // list passed in, so that list must outlive it.
    EXPECT_EQ(spawner->GetRandomEnemy(unweighted), &unweighted.front());

    // Mostly ahead of the hero, at the spawn radius, within the walls.
    hero->Direction = {0, 0, 1};
    int ahead = 0;
    for (int i = 0; i < 200; ++i) {
        const Engine::Vector3 point = spawner->GetRandomPosOutside();
        EXPECT_LE(std::abs(point.x), 10.5f);
        ahead += point.z > 0 ? 1 : 0;
    }
    // Not all 200, because a few points may still fall beside or behind the hero.
    EXPECT_GT(ahead, 190);
}

TEST_F(ChapterSpawnerTest, BarrelsFillTheCellsAroundTheHeroButNeverItsLine) {
    spawner->Setup(MakeChapter({{0, 0, {}}, {600, 0, {}}}));
    // Twenty intervals fit into the two seconds, far more than there are cells, so stopping at
    // eight means the cells are full and not that time ran out.
    spawner->spawnBarrelInterval = 0.1f;
    hero->transform().SetPosition({1, 0, 17});  // cell (0, 2) on an 8-unit grid
    Advance(2);
    EXPECT_EQ(spawner->barrelCount, 8) << "no more once every cell holds one";
    std::set<std::pair<int, int>> cells;
    for (Barrel* barrel : Barrels()) {
        const GridCell cell = spawner->Vector3ToCoords(barrel->Position());
        // Row 2 is the hero's, so taking it away gives cells relative to the hero. The set drops
        // duplicates: eight different cells for eight barrels means one in each.
        cells.insert({cell.x, cell.y - 2});
    }
    // The columns to the left and right are filled in three rows. In the hero's own column only
    // the cells two rows away are used, so its own cell and the ones directly ahead and behind
    // stay free.
    const std::set<std::pair<int, int>> expected = {{-1, -1}, {-1, 0}, {-1, 1}, {1, -1},
                                                    {1, 0},   {1, 1},  {0, -2}, {0, 2}};
    EXPECT_EQ(cells, expected);
    EXPECT_EQ(spawner->LiveEnemies(), 0) << "barrels are not enemies";

    // A barrel that breaks frees its cell for the next one.
    Barrels().front()->TakeDamage({});
    Advance(1);
    // The counter runs over every barrel placed, broken ones included: 8 + 1 = 9, while 8 are
    // standing.
    EXPECT_EQ(spawner->barrelCount, 9);
    EXPECT_EQ(Barrels().size(), 8u);
}

TEST_F(ChapterSpawnerTest, OnlyACellsOwnBarrelFreesIt) {
    // On a grid finer than the scatter two barrels can land in one cell; the one registered there is the later.
    spawner->tileSize = {2, 2};
    Barrel* first = pools->Spawn(*spawner->barrelPrefab);
    Barrel* second = pools->Spawn(*spawner->barrelPrefab);
    // Both barrels are registered for the same cell in turn, so the second replaces the first.
    // OnBreak is connected by hand because these barrels come straight from the pool and not from
    // the spawner.
    for (Barrel* barrel : {first, second}) {
        barrel->transform().SetPosition({0.5f, 0, 0.5f});
        barrel->OnBreak.Add(spawner, &ChapterSpawner::OnBarrelBreak);
        spawner->barrelDict[{0, 0}] = Engine::Handle<Barrel>(barrel);
    }
    first->TakeDamage({});
    Advance(1);
    // The break handler has to compare the barrel and not just the cell, or the first one breaking
    // would free a cell the second still occupies. The count is asserted first because at() throws
    // on a missing key.
    ASSERT_EQ(spawner->barrelDict.count({0, 0}), 1u);
    EXPECT_EQ(spawner->barrelDict.at({0, 0}).Get(), second);
    second->TakeDamage({});
    Advance(1);
    EXPECT_EQ(spawner->barrelDict.count({0, 0}), 0u);
}

TEST_F(ChapterSpawnerTest, TheWinSavesRaisesTheBestTimeAndGrantsTheReward) {
    Chapter* chapter = MakeChapter({});
    chapter->winReward = MakeReward({Entry(RewardType::Gold, 50)});
    for (int second : {60, 120, 180}) {
        auto* chest = Keep<ChapterRewardConfig>("test chest " + std::to_string(second));
        chest->second = second;
        chapter->rewardConfigs.push_back(chest);
    }
    // The index counts from zero and the second event from one, hence the 3.0 expected below.
    chapter->Index = 2;
    chapter->SetPlayTime(12);
    auto* rewards = Asset<RewardDataCollection>("rewardCollection");
    // A leftover entry. A count of 1 after the win shows that the collection was emptied before
    // the reward went in.
    rewards->Add(RewardData{});
    Heard<Kelvane::DataType::ShortDouble> cleared(*spawner->clearChapterEvent);
    Heard<Kelvane::DataType::ShortDouble> clearedX(*spawner->clearChapterXEvent);
    spawner->Setup(chapter);
    spawner->OnWin();

    EXPECT_TRUE(spawner->win);
    EXPECT_TRUE(chapter->Won());
    // The saved 12 is raised to the second of the latest chest, 180.
    EXPECT_FLOAT_EQ(chapter->PlayTime(), 180);
    ASSERT_EQ(rewards->Count(), 1);
    EXPECT_EQ((*rewards)[0].Type, RewardType::Gold);
    EXPECT_EQ(gold->Value(), 50.0);
    EXPECT_EQ(cleared.values, std::vector<Kelvane::DataType::ShortDouble>{1.0});
    EXPECT_EQ(clearedX.values, std::vector<Kelvane::DataType::ShortDouble>{3.0});

    // A longer best time stays; no chests, no change.
    chapter->SetPlayTime(200);
    // The win is handled in full again although win is already true, so one spawner can serve all
    // three situations.
    spawner->OnWin();
    EXPECT_FLOAT_EQ(chapter->PlayTime(), 200);
    chapter->rewardConfigs.clear();
    chapter->SetPlayTime(12);
    spawner->OnWin();
    EXPECT_FLOAT_EQ(chapter->PlayTime(), 12);
}

}  // namespace
}  // namespace Torvask::Testing
