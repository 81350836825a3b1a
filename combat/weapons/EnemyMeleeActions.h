#pragma once

#include <array>
#include <string>
#include <vector>

#include "combat/weapons/EnemyAction.h"
#include "engine/core/Coroutine.h"
#include "engine/core/Handle.h"

namespace Engine {
class Collider;
class GameObject;
class ParticleSystem;
class Registry;
}  // namespace Engine

namespace Torvask {

class Enemy;
class IDamageTaker;
class MeleeWeapon;

// Runs at the hero for up to `chaseTime` seconds; once within `range` it stops, winds up and strikes. Too slow, and
// the use ends harmlessly.
class EnemyRushAction : public EnemyAction {
public:
    float chaseTime = 2.0f;
    float range;

    void DoUse() override;

    static void Reflect(Engine::Registry& registry);

protected:
    explicit EnemyRushAction(float defaultRange) : range(defaultRange) {}

    // In reach: starts the wind-up's animation and gives its seconds.
    virtual float WindUp(Enemy& enemy) = 0;
    // The strike after the wind-up; gives the seconds the enemy recovers before the use ends (if it still lives).
    virtual float Land(Enemy& enemy) = 0;
    // Every alive taker within the radius of the enemy, on its enemy layers, gets the record aimed away from it.
    void Strike(Enemy& enemy, float radius);

private:
    enum class Rush { Running, GaveUp, Reached };
    // One frame of the run: a step toward the hero, facing it; the use ends when the time is up.
    Rush RunStep(Enemy& enemy, float& elapsed);
    Engine::Coroutine RunAndStrike();

    std::array<Engine::Collider*, 32> buffer_{};
};

// Runs up and bites whatever is within twice its agent's radius.
class EnemyBiteAction : public EnemyRushAction {
public:
    std::string attackAnim = "attack";

    EnemyBiteAction() : EnemyRushAction(1.5f) {}

    static void Reflect(Engine::Registry& registry);

private:
    float WindUp(Enemy& enemy) override;
    float Land(Enemy& enemy) override;
};

// Runs up and blows itself up: it dies first, then everything within `explosionRadius` is hit.
class EnemySuicideAction : public EnemyRushAction {
public:
    float explosionRadius = 5.0f;
    std::string chargeAnim = "attack";

    EnemySuicideAction() : EnemyRushAction(2.0f) {}

    static void Reflect(Engine::Registry& registry);

private:
    float WindUp(Enemy& enemy) override;
    float Land(Enemy& enemy) override;
};

// A charged dash with one or two blades: the indicator grows along the dash while the enemy charges, then the enemy
// dashes (stopping short of the navigation graph's edge) with its blades out and their colliders on, and pulls them
// back. Local avoidance is off only during the dash.
class EnemySlashAction : public EnemyAction {
public:
    float dashRange = 6.0f;
    float dashSpeed = 10.0f;
    std::string chargeAnim;
    std::string attackAnim;
    Engine::GameObject* indicatorPrefab = nullptr;
    MeleeWeapon* machetePrefab = nullptr;
    // Optional second blade.
    MeleeWeapon* swordPrefab = nullptr;

    MeleeWeapon* Machete() const { return machete_.Get(); }
    MeleeWeapon* Sword() const { return sword_.Get(); }
    Engine::GameObject* Indicator() const { return indicator_.Get(); }

    void Activate(ISkillCaster* caster) override;
    void Deactivate() override;
    void DoUpdate() override;
    void DoUse() override;
    void ForceStopUse() override;

    static void Reflect(Engine::Registry& registry);

private:
    Engine::Coroutine Dash();
    // Blades back at their rest places, colliders off, shown, with no tween left on them.
    void RestBlades();
    void DespawnIndicator();
    void SetAvoidance(bool on) const;

    Engine::Handle<Engine::GameObject> indicator_;
    Engine::Handle<MeleeWeapon> machete_;
    Engine::Handle<MeleeWeapon> sword_;
    Engine::Handle<IDamageTaker> target_;
};

// Calls in another enemy where it stands; the summons die with it.
class EnemySummonEnemyAction : public EnemyAction {
public:
    Enemy* enemy = nullptr;
    Engine::ParticleSystem* summonEffect = nullptr;

    const std::vector<Engine::Handle<Enemy>>& summonedEnemies() const { return summonedEnemies_; }

    void Activate(ISkillCaster* caster) override;
    void Deactivate() override;
    void DoUse() override;

    static void Reflect(Engine::Registry& registry);

private:
    std::vector<Engine::Handle<Enemy>> summonedEnemies_;
};

}  // namespace Torvask
