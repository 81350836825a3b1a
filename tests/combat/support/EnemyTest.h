#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "combat/characters/Enemy.h"
#include "combat/characters/EnemyStates.h"
#include "combat/skills/SkillMono.h"
#include "combat/weapons/EnemyAction.h"
#include "engine/content/Content.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "tests/combat/support/HeroTest.h"

namespace Torvask::Testing {

// Enemies of the game's content against the hero, on the two-room level (two 10 x 10 rooms, x -10..0 and 0..10,
// with a wall along x = 0 and a doorway at z -1..1).
class EnemyTest : public HeroTest {
protected:
    void SetUp() override {
        HeroTest::SetUp();
        TwoRooms();
    }

    // An enemy of a content kind ("Zombie", "Gunner", ...) placed and initialised as a room would, with patrol
    // points at the given places; its actions are set up unless asked not to.
    Enemy* SpawnEnemy(std::string_view kind, const Engine::Vector3& at, bool withActions = true,
                      const std::vector<Engine::Vector3>& patrol = {}) {
        const std::string path = "enemies/" + std::string(kind);
        Engine::GameObject* object = Engine::Instantiate(*Engine::Content::FindPrefab(path));
        object->transform().SetPosition(at);
        auto* enemy = object->GetComponent<Enemy>();
        for (const Engine::Vector3& point : patrol) {
            Engine::GameObject* marker = Engine::GameObject::Create("PatrolPoint");
            marker->transform().SetPosition(point);
            enemy->patrolPoints.emplace_back(&marker->transform());
        }
        enemy->Initialize();
        if (withActions)
            enemy->SetupSkill();
        return enemy;
    }

    // The enemy's copy of its action of that type.
    template <class A>
    static A* ActionOf(const Enemy& enemy) {
        for (const auto& handle : enemy.Actions()) {
            if (auto* action = dynamic_cast<A*>(handle.Get()))
                return action;
        }
        return nullptr;
    }

    template <class S>
    static bool In(const Enemy& enemy) {
        return dynamic_cast<const S*>(enemy.stateMachine.CurrentState()) != nullptr;
    }

    // Steps until the condition holds, at most `seconds` of game time; true when it held.
    template <class Condition>
    static bool StepUntil(Condition condition, float seconds) {
        const float until = Engine::Time::time() + seconds;
        while (!condition()) {
            if (Engine::Time::time() > until)
                return false;
            StepFrames(1);
        }
        return true;
    }
    static void StepSeconds(float seconds) { StepFrames(static_cast<int>(seconds * 60.0f + 0.5f)); }
};

}  // namespace Torvask::Testing
