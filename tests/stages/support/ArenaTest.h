/*
 * Sets up a playable arena from the game's assets so that a test can run chapters of its own
 * making. SetUp loads the graph, places the hero and takes the spawner from the pool; a test then
 * builds a chapter with MakeChapter and moves time with Advance, which writes the spawner's own
 * clock before each frame. LiveEnemies and Barrels read the same `enemies` collection and sort its
 * members by type.
 */
#pragma once

#include <cmath>
#include <string>
#include <vector>

#include "combat/characters/Enemy.h"
#include "combat/characters/EnemyStat.h"
#include "engine/content/Content.h"
#include "engine/content/Resources.h"
#include "engine/core/Time.h"
#include "engine/math/Random.h"
#include "engine/nav/NavGraph.h"
#include "framework/events/Channels.h"
#include "framework/pooling/Pools.h"
#include "framework/variables/Variables.h"
#include "stages/arena/Barrel.h"
#include "stages/camera/CameraConfig.h"
#include "stages/chapter/Chapter.h"
#include "stages/chapter/ChapterSpawner.h"
#include "tests/stages/support/StageTest.h"

namespace Torvask::Testing {

// Notes each raise of a channel without payload, with the arena clock's reading unless told not to.
class Timed : public Kelvane::Events::IEventListener<> {
public:
    // The channel, the clock and the log are held by reference, so all three must outlive this
    // listener.
    Timed(Kelvane::Events::Event& channel, const Kelvane::Variables::FloatVariable& clock, std::string name,
          std::vector<std::string>& log, bool withTime = true)
        : channel_(channel), clock_(clock), name_(std::move(name)), log_(log), withTime_(withTime) {
        // The channel is handed this very object, so it has to stay at its address until the
        // destructor takes it off again.
        channel.AddListener(*this);
    }
    ~Timed() override { channel_.RemoveListener(*this); }
    void OnEventRaised() override {
        // A name "spawn" with the clock at 1.5 is logged as "spawn 1.5", or as plain "spawn"
        // without the time.
        log_.push_back(withTime_ ? name_ + " " + Engine::Strings::Format("{0:0.0}", clock_.Value()) : name_);
    }

private:
    Kelvane::Events::Event& channel_;
    const Kelvane::Variables::FloatVariable& clock_;
    std::string name_;
    std::vector<std::string>& log_;
    bool withTime_;
};

// Arena tests: the first chapter's corridor on its own navigation graph with the run's hero at the origin, and the
// corridor's spawner taken from the pool as a chapter starts it. Chapters are made in code on its camera bounds.
class ArenaTest : public StageTest {
protected:
    void SetUp() override {
        StageTest::SetUp();
        // A fixed seed makes random draws repeat from run to run.
        Engine::Random::InitState(7);
        auto* graph = Engine::GameObject::Create("Navigation")->AddComponent<Engine::NavGraph>();
        const auto bytes = Engine::Resources::LoadBytes("AStarPath/AStarPath_Chapter_1");
        // A failed load ends SetUp here and googletest then skips the test body, so the pointers
        // still null below are not used by it.
        ASSERT_TRUE(bytes && graph->LoadFromBytes(*bytes));
        camera = Asset<CameraConfig>("chapter1CameraConfig");
        Asset<CameraConfigVariable>("currentCameraConfig")->SetValue(camera);
        Engine::GameObject* heroObject = Engine::Instantiate(*Engine::Content::FindPrefab("stages/Hero"));
        hero = heroObject->GetComponent<Player>();
        hero->Initialize();
        hero->ResetStats(1, 1);
        spawner = pools->Spawn(*Engine::Content::FindPrefab("levels/Chapter_1")->GetComponent<ChapterSpawner>());
        // This is the spawner's variable itself, not a copy, so what Advance writes is what the
        // spawner holds.
        clock = spawner->gameTime;
        zombie = EnemyEntry("enemies/Zombie", "zombieStat");
    }

    EnemySpawnProbability EnemyEntry(const std::string& prefab, const std::string& stat, float probability = 1) {
        return {Engine::Content::FindPrefab(prefab)->GetComponent<Enemy>(), Asset<EnemyStat>(stat), probability};
    }

    Chapter* MakeChapter(std::vector<EnemySpawnTimeConfig> steps) {
        // The number goes up before use: the first chapter is "test chapter 1" with the id
        // "Chapter_T1", and later ones in the same test stay distinct.
        auto* chapter = Keep<Chapter>("test chapter " + std::to_string(++made_));
        chapter->id = "Chapter_T" + std::to_string(made_);
        chapter->cameraConfig = camera;
        chapter->spawnConfigs = std::move(steps);
        return chapter;
    }

    // Runs the arena clock along with the frames, as the chapter's play controller does.
    void Advance(float seconds) {
        // Rounding keeps a product just below a whole number from losing a frame; 0.5 seconds
        // gives 30 frames.
        const int frames = static_cast<int>(std::lround(seconds * 60));
        for (int i = 0; i < frames; ++i) {
            // The clock moves first, so code run by this frame sees the new time.
            clock->SetValue(clock->Value() + 1.0f / 60.0f);
            StepFrames(1);
        }
    }

    std::vector<Enemy*> LiveEnemies() const {
        std::vector<Enemy*> found;
        for (IDamageTaker* member : *enemies) {
            if (auto* enemy = dynamic_cast<Enemy*>(member))
                found.push_back(enemy);
        }
        return found;
    }
    std::vector<Barrel*> Barrels() const {
        std::vector<Barrel*> found;
        for (IDamageTaker* member : *enemies) {
            if (auto* barrel = dynamic_cast<Barrel*>(member))
                found.push_back(barrel);
        }
        return found;
    }

    CameraConfig* camera = nullptr;
    Player* hero = nullptr;
    ChapterSpawner* spawner = nullptr;
    Kelvane::Variables::FloatVariable* clock = nullptr;
    EnemySpawnProbability zombie;

private:
    int made_ = 0;
};

}  // namespace Torvask::Testing
