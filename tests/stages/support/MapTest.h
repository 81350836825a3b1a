#pragma once

#include <map>
#include <string>
#include <vector>

#include "combat/characters/Enemy.h"
#include "combat/skills/SkillCollections.h"
#include "engine/anim/Animator.h"
#include "engine/content/Resources.h"
#include "engine/core/Screen.h"
#include "engine/nav/NavMeshCut.h"
#include "engine/render/ParticleSystem.h"
#include "framework/events/Channels.h"
#include "framework/pooling/Pools.h"
#include "framework/variables/Variables.h"
#include "stages/camera/CameraConfig.h"
#include "stages/map/Door.h"
#include "stages/map/DoorPassTrigger.h"
#include "stages/map/MapController.h"
#include "tests/stages/support/StageTest.h"

namespace Torvask::Testing {

// The stage map of the first stage spawned from the pool and bound to its stage as the run start does, on the
// stage's own navigation graph, with the run's hero. The stage's multipliers are raised so that they show.
class MapTest : public StageTest {
protected:
    void SetUp() override {
        StageTest::SetUp();
        Engine::Screen::SetSize(1080, 1920);
        Asset<Levels>("levels")->Initialize();
        level = Asset<Level>("Stage_1");
        level->mulATK = 1.5f;
        level->mulHP = 2;
        camera = level->cameraConfig;
        camera->fov = 60;
        runGold = Asset<Kelvane::Variables::FloatVariable>("runGold");
        currentId = Asset<Kelvane::Variables::StringVariable>("currentLevelId");
        rewards = Asset<RewardDataCollection>("rewardCollection");
        gold = Asset<Kelvane::Variables::ShortDoubleVariable>("gold");
        diamond = Asset<Kelvane::Variables::ShortDoubleVariable>("diamond");
    }
    void TearDown() override {
        StageTest::TearDown();
        Engine::Screen::Reset();
    }

    // The stage's map (by default the first stage's), spawned and bound; `fighters` are its enemies, room by room.
    MapController* Spawn(Level* stage = nullptr) {
        if (stage)
            level = stage;
        auto* graph = Engine::GameObject::Create("Navigation")->AddComponent<Engine::NavGraph>();
        const auto bytes = Engine::Resources::LoadBytes("AStarPath/AStarPath_" + level->id);
        EXPECT_TRUE(bytes && graph->LoadFromBytes(*bytes));
        map = pools->Spawn(*level->map);
        map->SetLevel(level);
        for (const RoomConfig& room : map->roomConfigs) {
            for (const auto& enemy : room.enemies)
                fighters.push_back(enemy.Get());
        }
        return map;
    }

    // A stage of the tests on a test map (content/prefabs/test/stages/<name>), with its graph baked from the map.
    MapController* SpawnTestMap(const std::string& name) {
        Level* stage = MakeLevel("Stage_T");
        stage->cameraConfig = camera;
        stage->map = Engine::Content::FindPrefab("test/stages/" + name)->GetComponent<MapController>();
        stage->winReward = level->winReward;
        stage->loseReward = level->loseReward;
        const Engine::NavBakeInput input =
            Engine::NavBaker::Collect(stage->map->gameObject(), Mask("Ground"), Mask("Wall"));
        auto* graph = Engine::GameObject::Create("Navigation")->AddComponent<Engine::NavGraph>();
        EXPECT_TRUE(graph->LoadFromBytes(Engine::NavBaker::Bake(input)));
        level = stage;
        map = pools->Spawn(*level->map);
        map->SetLevel(level);
        return map;
    }

    // The run's hero at the map's entry, without weapons.
    Player* SpawnHero() {
        Engine::GameObject* object = Engine::Instantiate(*Engine::Content::FindPrefab("stages/Hero"));
        hero = object->GetComponent<Player>();
        hero->Initialize();
        object->transform().SetPosition(map->EntryPosition());
        hero->ResetStats(1, 1);
        return hero;
    }

    RoomConfig& Room(float id) {
        for (RoomConfig& room : map->roomConfigs) {
            if (room.id == id)
                return room;
        }
        throw std::out_of_range("no room");
    }
    Door* DoorNamed(const std::string& name) {
        for (const auto& door : map->doors) {
            if (door && door->gameObject().name() == name)
                return door.Get();
        }
        return nullptr;
    }
    static bool Open(Door& door) { return door.animator->GetBool("open"); }
    static bool Blocked(Door& door) { return door.navmeshCut->enabled(); }
    static bool TriggersShown(Door& door) {
        return door.doorPassTriggerA->gameObject().activeSelf() && door.doorPassTriggerB->gameObject().activeSelf();
    }

    static void Kill(Character& enemy) {
        DamageData hit;
        hit.Damage = 100000;
        enemy.TakeDamage(hit);
    }

    // Steps frames until the condition holds; false after `frames` frames without it.
    bool StepUntil(const std::function<bool()>& condition, int frames = 600, float delta = 1.0f / 60.0f) {
        for (int i = 0; i < frames; ++i) {
            if (condition())
                return true;
            StepFrames(1, delta);
        }
        return condition();
    }

    // Walks the hero up (+z) with the stick until the map starts a passage, then lets go of the stick.
    bool WalkThroughDoorUp() {
        Stick(0, 1);
        const bool passing = StepUntil([this] { return map->isTransitioning || !map->currentRoom; }, 600);
        Stick(0, 0);
        return passing;
    }

    // Walks into the next room and waits until the map has entered it.
    void EnterNextRoom() {
        ASSERT_TRUE(WalkThroughDoorUp());
        ASSERT_TRUE(StepUntil([this] { return !map->isTransitioning; }, 600));
    }

    CameraConfig* camera = nullptr;
    Level* level = nullptr;
    MapController* map = nullptr;
    Player* hero = nullptr;
    std::vector<Enemy*> fighters;
    Kelvane::Variables::FloatVariable* runGold = nullptr;
    Kelvane::Variables::StringVariable* currentId = nullptr;
    RewardDataCollection* rewards = nullptr;
};

}  // namespace Torvask::Testing
