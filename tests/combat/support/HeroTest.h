#pragma once

#include <memory>
#include <string>
#include <vector>

#include "combat/characters/DamageData.h"
#include "combat/characters/DamageTakerCollection.h"
#include "combat/characters/IDamageTaker.h"
#include "combat/characters/ISoundListener.h"
#include "combat/characters/Player.h"
#include "combat/characters/SoundListeners.h"
#include "combat/progression/ProgressionVariables.h"
#include "combat/stats/Stat.h"
#include "combat/stats/StatModifier.h"
#include "engine/core/GameObject.h"
#include "engine/platform/Haptics.h"
#include "engine/render/Material.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"
#include "framework/core/BaseMono.h"
#include "framework/input/InputHandlerDataVariable.h"
#include "tests/combat/support/CombatTest.h"

namespace Torvask::Testing {

// A target on the enemy side that notes every hit and every noise it hears: a capsule on "Enemy" with a red box to
// be seen by. It dies when its health runs out, leaving the enemy set.
class Dummy : public Kelvane::Core::BaseMono, public IDamageTaker, public ISoundListener {
public:
    DamageTakerCollection* enemies = nullptr;
    float hp = 100;
    float maxHp = 100;
    float hearing = 2;
    bool alive = true;
    std::vector<DamageData> hits;
    std::vector<Engine::Vector3> noises;

    void DoEnable() override {
        BaseMono::DoEnable();
        if (enemies)
            enemies->Add(this);
        SoundListeners::Add(*this, *this);
    }
    void DoDisable() override {
        BaseMono::DoDisable();
        if (enemies)
            enemies->Remove(this);
        SoundListeners::Remove(*this);
    }

    Engine::Vector3 Position() const override { return transform().position(); }
    void SetPosition(const Engine::Vector3& position) override { transform().SetPosition(position); }
    Engine::Vector3 CastPosition() const override { return Position() + Engine::Vector3(0, 1, 0); }
    float Hp() const override { return hp; }
    float MaxHp() const override { return maxHp; }
    bool Alive() const override { return alive; }
    bool CanBeTargeted() const override { return alive; }
    void TakeDamage(DamageData hit) override {
        if (!alive)
            return;
        hits.push_back(hit);
        hp -= hit.Damage;
        if (hp <= 0)
            DoDie();
    }
    void DoDie() override {
        alive = false;
        gameObject().SetActive(false);
    }
    float HearingRadius() const override { return hearing; }
    void SetHearingRadius(float radius) override { hearing = radius; }
    void HearSound(const Engine::Vector3& position) override { noises.push_back(position); }
};

// Tests of the hero and its weapons on the game's content, with vibration recorded.
class HeroTest : public CombatTest {
protected:
    void SetUp() override {
        CombatTest::SetUp();
        auto recorder = std::make_unique<Engine::RecordingHaptics>();
        haptics = recorder.get();
        Engine::Haptics::SetService(std::move(recorder));
        input = Asset<Kelvane::Variables::InputHandlerDataVariable>("playerInput");
        input->SetValue(std::make_shared<Kelvane::Inputs::InputHandlerData>());
        // The hero owns nothing between runs: no class is picked, and a fresh save holds no evolve step or artifact.
        Asset<ClassVariable>("selectedClass")->SetValue(nullptr);
    }
    void TearDown() override {
        CombatTest::TearDown();
        Engine::Haptics::SetService(nullptr);
    }

    // The arena level with its navigation graph baked from its colliders.
    Engine::GameObject* Arena() {
        Engine::GameObject* level = Engine::Instantiate(*Engine::Content::FindPrefab("levels/arena"));
        const Engine::NavBakeInput input = Engine::NavBaker::Collect(*level, Mask("Ground"), Mask("Wall"));
        auto* graph = level->AddComponent<Engine::NavGraph>();
        EXPECT_TRUE(graph->LoadFromBytes(Engine::NavBaker::Bake(input)));
        return level;
    }

    // The hero of the content, set up as the run start does: initialised where the pool leaves it, placed, stats
    // reset, weapons set up when asked.
    Player* Hero(const Engine::Vector3& at, bool withWeapons = false) {
        Engine::GameObject* object = Engine::Instantiate(*Engine::Content::FindPrefab("characters/Hero"));
        auto* hero = object->GetComponent<Player>();
        hero->Initialize();
        object->transform().SetPosition(at);
        hero->ResetStats(1, 1);
        if (withWeapons)
            hero->SetupSkills();
        return hero;
    }

    Dummy* MakeDummy(const Engine::Vector3& at, float hp = 100) {
        Engine::GameObject* object = Engine::GameObject::Create("Dummy");
        object->SetLayer(Layer("Enemy"));
        object->transform().SetPosition(at);
        auto* capsule = object->AddComponent<Engine::CapsuleCollider>();
        capsule->SetRadius(0.5f);
        capsule->SetHeight(2);
        capsule->SetCenter({0, 1, 0});
        Engine::GameObject* look = Engine::GameObject::Create("Look", &object->transform());
        look->transform().SetLocalPosition({0, 1, 0});
        look->transform().SetLocalScale({1, 2, 1});
        look->AddComponent<Engine::MeshFilter>()->SetMesh(Asset<Engine::Mesh>("CubeMesh"));
        dummyLook = std::make_unique<Engine::Material>("Unlit");
        dummyLook->SetColor(Engine::Color(0.9f, 0.15f, 0.15f, 1));
        look->AddComponent<Engine::MeshRenderer>()->SetSharedMaterial(dummyLook.get());
        auto* dummy = object->AddComponent<Dummy>();
        dummy->hp = dummy->maxHp = hp;
        dummy->enemies = enemies;
        dummy->SetEnabled(false);  // joins the enemy set now that it has one
        dummy->SetEnabled(true);
        return dummy;
    }

    void Stick(float x, float y) { input->Value()->Direction = {x, y}; }

    // A run-time modifier of the test's own.
    StatModifier* Modifier(Stat* target, StatModifyOperator op, float value) {
        auto* modifier = Keep<StatModifier>("modifier" + std::to_string(++made_));
        modifier->stat = target;
        modifier->modifyOperator = op;
        modifier->modifyValue = value;
        return modifier;
    }
    // Adds `value` to the combat layer of a stat, as a skill would.
    void Raise(Stat* stat, float value) { Modifier(stat, StatModifyOperator::Add, value)->ActivateTemp(); }

    // The pooled objects out now that carry a T, in spawn order.
    template <class T>
    std::vector<T*> Out() const {
        std::vector<T*> found;
        for (const auto& handle : pools->activePool()) {
            Engine::GameObject* object = handle.Get();
            if (T* component = object && object->activeSelf() ? object->GetComponent<T>() : nullptr)
                found.push_back(component);
        }
        return found;
    }

    Engine::RecordingHaptics* haptics = nullptr;
    Kelvane::Variables::InputHandlerDataVariable* input = nullptr;
    std::unique_ptr<Engine::Material> dummyLook;

private:
    int made_ = 0;
};

}  // namespace Torvask::Testing
