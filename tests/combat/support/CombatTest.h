/*
 * Provides the ground that combat tests stand on: a fixture that loads the game's content, a
 * fighter with freely set stats, and recorders for floating texts and event channels. SetUp
 * prepares storage, types and layers before it loads the content, then looks up the shared assets
 * that Fighter wires into each character. Fighters of one test thus share the same pools, target
 * collections and text recorder, which is how they find each other and how a test reads what
 * happened.
 */
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "BakedSkinMesh/BakedSkinMeshTypes.h"
#include "combat/characters/Character.h"
#include "combat/characters/CharacterAgentController.h"
#include "combat/characters/DamageTakerCollection.h"
#include "combat/characters/DamageTextSO.h"
#include "engine/content/Content.h"
#include "engine/content/EngineTypes.h"
#include "engine/core/Application.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/nav/NavAgent.h"
#include "engine/nav/NavBaker.h"
#include "engine/nav/NavGraph.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/Layers.h"
#include "engine/reflect/Registry.h"
#include "engine/text/Format.h"
#include "framework/FrameworkTypes.h"
#include "framework/core/Ticker.h"
#include "framework/events/BaseEvent.h"
#include "framework/events/Channels.h"
#include "framework/pooling/Pools.h"
#include "framework/storage/GameData.h"
#include "screens/GameTypes.h"
#include "tests/support/EngineTest.h"
#include "tests/support/TempFolder.h"

namespace Torvask::Testing {

// Notes every floating text a character asks for, as "<kind> <value>" lines.
class RecordingTexts : public DamageTextSO {
public:
    void SpawnDamage(float damage, const Engine::Vector3&, bool isCritical) override {
        // The position is dropped; a critical hit differs from a normal one only in its first
        // word.
        lines.push_back(Engine::Strings::Format(isCritical ? "critical {0}" : "damage {0}", damage));
    }
    void SpawnHeal(float value, const Engine::Vector3&) override {
        lines.push_back(Engine::Strings::Format("heal {0}", value));
    }
    void SpawnBlocked(const Engine::Vector3&) override { lines.push_back("blocked"); }
    void SpawnInvincible(const Engine::Vector3&) override { lines.push_back("invincible"); }
    void SpawnInstantKill(const Engine::Vector3&) override { lines.push_back("instant kill"); }

    // Empties the list while returning it, so each check sees only the texts since the previous
    // call.
    std::vector<std::string> Take() { return std::exchange(lines, {}); }
    std::vector<std::string> lines;
};

// A character with plain stats set by the test. Its death leads straight to the base removal (OnDead), as a dead
// state would.
class TestFighter : public Character {
public:
    // The defaults make damage easy to predict: no defence, no block and no critical hits unless a
    // test asks for them.
    struct Stats {
        float maxHp = 100, damage = 10, defence = 0, criticalRate = 0, criticalDamage = 2, moveSpeed = 3, regen = 0,
              block = 0, lifeSteal = 0, goldPerKill = 0;
        int revive = 0;
    };
    Stats stats;
    bool removeOnDeath = true;

    void ResetStats(float mulAtk, float mulHp) override {
        // The base reset comes first so that the test's values overwrite whatever it sets.
        Character::ResetStats(mulAtk, mulHp);
        SetMaxHp(stats.maxHp * mulHp);
        // Must follow SetMaxHp, whose result it reads: 100 with a multiplier of 2 gives a fighter
        // with 200 of 200.
        SetHp(MaxHp());
        SetDamage(stats.damage * mulAtk);
        SetDefence(stats.defence);
        SetCriticalRate(stats.criticalRate);
        SetCriticalDamage(stats.criticalDamage);
        SetMoveSpeed(stats.moveSpeed);
        SetRegen(stats.regen);
        SetBlock(stats.block);
        SetRevive(stats.revive);
    }
    void DoDie() override {
        Character::DoDie();
        // A test that wants to revive the fighter turns this off, so that death does not go on to
        // the removal.
        if (removeOnDeath)
            OnDead();
    }
    // Read from stats on each call, so a change shows at once, whereas the values copied in
    // ResetStats wait for the next reset.
    float LifeSteal() const override { return stats.lifeSteal; }
    float GoldBonusPerKill() const override { return stats.goldPerKill; }
    // Only counts and does not call the base, so a knocked-back fighter is not moved by it.
    void MoveKnockBack() override { ++knockBackSteps; }
    using Character::SetRevive;
    void OnTakeDamage() override { ++damageHooks; }

    int knockBackSteps = 0;
    int damageHooks = 0;
};

// Notes what a channel raises.
template <class T>
class Heard : public Kelvane::Events::IEventListener<T> {
public:
    // Listens for exactly as long as it exists. The channel is held by reference and used again in
    // the destructor, so it has to outlive the listener.
    explicit Heard(Kelvane::Events::BaseEvent<T>& channel) : channel_(channel) { channel.AddListener(*this); }
    ~Heard() override { channel_.RemoveListener(*this); }
    void OnEventRaised(const T& value) override { values.push_back(value); }
    std::vector<T> values;

private:
    Kelvane::Events::BaseEvent<T>& channel_;
};

// Counts the raises of a channel without payload.
class Counted : public Kelvane::Events::IEventListener<> {
public:
    explicit Counted(Kelvane::Events::Event& channel) : channel_(channel) { channel.AddListener(*this); }
    // Unregisters before the object goes away, so the channel is not left with a dangling
    // listener.
    ~Counted() override { channel_.RemoveListener(*this); }
    void OnEventRaised() override { ++count; }
    int count = 0;

private:
    Kelvane::Events::Event& channel_;
};

// Combat tests run on the game's content (layers, target sets, pool, ticker, skill object) with fighters built in
// code. Game data lives in memory and in a folder of the test's own.
class CombatTest : public Engine::Testing::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        // Set before the store is cleared, so that data read or saved from here on belongs to the
        // new folder.
        Engine::Application::SetPersistentDataPath(Engine::Testing::FreshTempFolder("combat").string());
        Kelvane::DataStorage::GameData::Clear();
        // The types have to be registered before the content is loaded, since its assets are built
        // from them.
        auto& registry = Engine::Registry::Instance();
        Engine::RegisterTypes(registry);
        Kelvane::RegisterTypes(registry);
        Torvask::RegisterTypes(registry);
        RegisterBakedSkinMeshTypes(registry);
        const std::string content = std::string(TORVASK_SOURCE_DIR) + "/content";
        // Fatal, because masks and fighters depend on the layers: when it fails, the rest of SetUp
        // and the test body are skipped. Content errors below are not fatal, so all of them are
        // reported in one run.
        ASSERT_TRUE(Engine::Layers::Load(content + "/settings.json"));
        for (const auto& error : Engine::Content::Load(content))
            ADD_FAILURE() << error.ToString();
        texts = Keep<RecordingTexts>("recordingTexts");
        allies = Asset<DamageTakerCollection>("allyCollection");
        enemies = Asset<DamageTakerCollection>("enemyCollection");
        pools = Asset<Kelvane::Pooling::Pools>("pools");
    }
    void TearDown() override {
        EngineTest::TearDown();
        // Cleared after the engine is torn down, so that values stored during the tear-down do not
        // reach the next test either.
        Kelvane::DataStorage::GameData::Clear();
    }

    template <class T>
    static T* Asset(std::string_view name) {
        T* asset = Engine::Content::Find<T>(name);
        // Records a failure with the asset's name but still returns the null pointer, so a test
        // that needs the asset goes on and may crash on it.
        EXPECT_NE(asset, nullptr) << name;
        return asset;
    }
    // A run-time asset of a test type, owned by the content like a copy.
    template <class T>
    static T* Keep(std::string name) {
        auto made = std::make_unique<T>();
        made->SetName(std::move(name));
        // Ownership passes to the content here; the returned pointer is only borrowed and must not
        // be deleted.
        return static_cast<T*>(Engine::Content::Keep(std::move(made)));
    }

    static int Layer(std::string_view name) { return Engine::Layers::NameToLayer(name); }
    // Turns a layer number into a mask with that one bit set, for example 3 into 8. The name must
    // belong to a loaded layer, as a negative number is no valid shift.
    static int Mask(std::string_view name) { return 1 << Layer(name); }

    // A fighter on the "Player" side (allies) or the "Enemy" side, with a capsule collider and a navigation agent,
    // initialised as a pool or launcher would.
    template <class T = TestFighter>
    T* Fighter(const char* name, const Engine::Vector3& at, bool playerSide = true, TestFighter::Stats stats = {}) {
        Engine::GameObject* object = Engine::GameObject::Create(name);
        object->SetLayer(Layer(playerSide ? "Player" : "Enemy"));
        object->transform().SetPosition(at);
        auto* capsule = object->AddComponent<Engine::CapsuleCollider>();
        capsule->SetRadius(0.4f);
        capsule->SetHeight(2.0f);
        // Half the height, so the fighter's position lies at its feet and not at its middle.
        capsule->SetCenter({0, 1, 0});
        auto* agent = object->AddComponent<Engine::NavAgent>();
        auto* controller = object->AddComponent<CharacterAgentController>();
        controller->agent = agent;
        T* fighter = object->AddComponent<T>();
        // Stats, shared assets, collections and masks are all assigned before the fighter is
        // enabled and initialised, so that neither step meets an unset pointer.
        fighter->stats = stats;
        fighter->pools = pools;
        fighter->ticker = Asset<Kelvane::Core::Ticker>("ticker");
        fighter->tick = true;
        fighter->agentController = controller;
        fighter->damageTextSO = texts;
        // Both collections are meant from the fighter's own view, so they swap for the enemy side.
        // The masks follow suit: an enemy attacks on "EnemyAttack" and looks for targets on
        // "Player".
        fighter->allyCollection = playerSide ? allies : enemies;
        fighter->enemyCollection = playerSide ? enemies : allies;
        fighter->damageLayer = Mask(playerSide ? "PlayerAttack" : "EnemyAttack");
        fighter->enemyLayer = Mask(playerSide ? "Enemy" : "Player");
        fighter->obstructionLayer = Mask("Wall");
        // Enabled before it is set up, as the pool and the launchers do.
        fighter->SetEnabled(false);
        fighter->SetEnabled(true);
        controller->Initialize();
        fighter->Initialize();
        return fighter;
    }

    // The two-room test level with its navigation graph baked from its colliders.
    Engine::GameObject* TwoRooms() {
        Engine::GameObject* level = Engine::Instantiate(*Engine::Content::FindPrefab("test/TwoRooms"));
        const Engine::NavBakeInput input = Engine::NavBaker::Collect(*level, Mask("Ground"), Mask("Wall"));
        auto* graph = level->AddComponent<Engine::NavGraph>();
        // The baked bytes go straight into the graph component, so the test also covers that
        // baking and loading agree on their format.
        EXPECT_TRUE(graph->LoadFromBytes(Engine::NavBaker::Bake(input)));
        return level;
    }

    RecordingTexts* texts = nullptr;
    DamageTakerCollection* allies = nullptr;
    DamageTakerCollection* enemies = nullptr;
    Kelvane::Pooling::Pools* pools = nullptr;
};

}  // namespace Torvask::Testing
