#pragma once

#include <map>
#include <string>
#include <vector>

#include "combat/characters/Enemy.h"
#include "combat/characters/EnemyStat.h"
#include "combat/skills/SkillCollections.h"
#include "engine/anim/Animator.h"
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

// Counts the raises of a channel without payload.
class Counted : public Kelvane::Events::IEventListener<> {
public:
    explicit Counted(Kelvane::Events::Event& channel) : channel_(channel) { channel.AddListener(*this); }
    ~Counted() override { channel_.RemoveListener(*this); }
    void OnEventRaised() override { ++count; }
    int count = 0;

private:
    Kelvane::Events::Event& channel_;
};

// A stage map of the content spawned as the run start does, with fighters of the tests as its enemies, its
// navigation graph baked from its colliders, and the run's hero.
class MapTest : public StageTest {
protected:
    void SetUp() override {
        StageTest::SetUp();
        Engine::Screen::SetSize(1080, 1920);
        camera = Keep<CameraConfig>("test camera");
        camera->fov = 60;
        level = MakeLevel("Stage_T");
        level->cameraConfig = camera;
        level->mulATK = 1.5f;
        level->mulHP = 2;
        level->levelConfigs = {LevelConfig{.roomId = 2, .skillTypes = {SkillType::Stat}}};
        level->winReward = MakeReward({Entry(RewardType::Gold, 100), Entry(RewardType::Diamond, 5)});
        level->loseReward = MakeReward({Entry(RewardType::Gold, 20)});
        runGold = Asset<Kelvane::Variables::FloatVariable>("runGold");
        currentId = Asset<Kelvane::Variables::StringVariable>("currentLevelId");
        rewards = Asset<RewardDataCollection>("rewardCollection");
    }
    void TearDown() override {
        StageTest::TearDown();
        Engine::Screen::Reset();
    }

    // An enemy of 100 health that hits for 10, blind and deaf, standing where it is put.
    Enemy* MakeEnemy(const Engine::Vector3& at) {
        if (!enemyStat) {
            enemyStat = Keep<EnemyStat>("test enemy stat");
            enemyStat->maxHp = 100;
            enemyStat->damage = 10;
        }
        Engine::GameObject* object = Engine::GameObject::Create("Enemy");
        object->SetLayer(Layer("Enemy"));
        object->transform().SetPosition(at);
        auto* capsule = object->AddComponent<Engine::CapsuleCollider>();
        capsule->SetRadius(0.4f);
        capsule->SetHeight(2.0f);
        capsule->SetCenter({0, 1, 0});
        auto* controller = object->AddComponent<CharacterAgentController>();
        controller->agent = object->AddComponent<Engine::NavAgent>();
        auto* enemy = object->AddComponent<Enemy>();
        enemy->stat = enemyStat;
        enemy->playerVariable = Asset<PlayerVariable>("playerVariable");
        enemy->pools = pools;
        enemy->ticker = Asset<Kelvane::Core::Ticker>("ticker");
        enemy->tick = true;
        enemy->agentController = controller;
        enemy->damageTextSO = texts;
        enemy->allyCollection = enemies;
        enemy->enemyCollection = allies;
        enemy->damageLayer = Mask("EnemyAttack");
        enemy->enemyLayer = Mask("Player");
        enemy->obstructionLayer = Mask("Wall");
        enemy->SetEnabled(false);  // enabled again once set up, as the pool does
        enemy->SetEnabled(true);
        return enemy;
    }

    // The test map with enemies at the given points of its rooms (by room id), spawned and bound to the stage.
    MapController* Spawn(const std::string& name, const std::map<float, std::vector<Engine::Vector3>>& enemies = {}) {
        Engine::GameObject* object = Engine::Instantiate(*Engine::Content::FindPrefab("test/stages/" + name));
        map = object->GetComponent<MapController>();
        for (const auto& [roomId, points] : enemies) {
            RoomConfig& room = Room(roomId);
            for (const Engine::Vector3& at : points) {
                Enemy* enemy = MakeEnemy(at);
                enemy->transform().SetParent(&object->transform(), true);
                room.enemies.push_back(Engine::Handle<Enemy>(enemy));
                fighters.push_back(enemy);
            }
        }
        const Engine::NavBakeInput input = Engine::NavBaker::Collect(*object, Mask("Ground"), Mask("Wall"));
        auto* graph = Engine::GameObject::Create("Navigation")->AddComponent<Engine::NavGraph>();
        EXPECT_TRUE(graph->LoadFromBytes(Engine::NavBaker::Bake(input)));
        pools->Initialize(*object);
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
    EnemyStat* enemyStat = nullptr;
    std::vector<Enemy*> fighters;
    Kelvane::Variables::FloatVariable* runGold = nullptr;
    Kelvane::Variables::StringVariable* currentId = nullptr;
    RewardDataCollection* rewards = nullptr;
};

}  // namespace Torvask::Testing
