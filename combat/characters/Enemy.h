#pragma once

#include <optional>
#include <span>
#include <vector>

#include "combat/characters/Character.h"
#include "combat/characters/ISoundListener.h"
#include "engine/core/Handle.h"
#include "engine/math/Vector3.h"

namespace Engine {
class Registry;
class Transform;
}  // namespace Engine

namespace Torvask {

class EnemyAction;
class EnemyDrop;
class EnemyFieldOfView;
class EnemyStat;
class Player;
class PlayerVariable;

// An opponent. Its numbers come from its stat asset scaled by the stage; it notices the hero by its view cone and
// by noise, idles, patrols, searches where it last heard something, chases, and attacks through private copies of
// its authored actions. Any hit wakes it. After death its body slides back and is removed when the (doubled-speed)
// dead animation ends: back to the pool when it came from one, destroyed when it was summoned, else deactivated.
class Enemy : public Character, public ISoundListener {
public:
    // Idle turns to Patrol after this long; a chase that never gets to act gives up after ChaseInterval.
    static constexpr float IdleInterval = 2.0f;
    static constexpr float ChaseInterval = 3.0f;

    EnemyStat* stat = nullptr;
    PlayerVariable* playerVariable = nullptr;
    std::vector<Engine::Handle<Engine::Transform>> patrolPoints;
    Engine::Handle<EnemyFieldOfView> fieldOfView;
    // The authored actions; the enemy attacks with copies of its own.
    std::vector<EnemyAction*> weapons;

    // Run-time values from the stat; the chase and action states change the view values for a while.
    float SeekMoveSpeed = 0.0f;
    float LookingDistance = 0.0f;
    float LookingAngle = 0.0f;
    float IdleTimeAtPatrolPoint = 0.0f;
    // The remembered noise, forgotten when the search for it ends.
    std::optional<Engine::Vector3> NoiseSoundPosition;
    // The loot dropped at its death: the room's drop, given by the stage map to the room's last living enemy.
    EnemyDrop* Drop = nullptr;

    // The hero, when there is one.
    Player* GetPlayer() const;
    // The hero when it can be targeted.
    Player* TargetablePlayer() const;
    bool HearNoiseSound() const { return NoiseSoundPosition.has_value(); }
    const std::vector<Engine::Vector3>& PatrolPositions() const { return patrolPositions_; }
    const std::vector<EnemyAction*>& Weapons() const { return weapons; }
    // The private copies the enemy attacks with.
    std::span<const Engine::Handle<EnemyAction>> Actions() const { return actions_; }
    bool IsBoss() const { return isBoss_; }
    // Some private copy can be used now.
    bool AnyWeaponCanUse() const;
    // The shortest range of the weapon actions; none without one.
    std::optional<float> ShortestWeaponRange() const;

    // ---- Set-up
    void DoEnable() override;
    void DoDisable() override;
    void Initialize() override;
    void Tick() override;
    void CleanUp() override;
    void OnDestroy() override;
    void ResetStats(float mulAtk, float mulHp) override;
    void InitStateMachine() override;
    // Fresh private copies of the authored actions, each initialised and activated on this enemy; the earlier ones
    // are deactivated and freed first.
    void SetupSkill();
    void SetStat(EnemyStat* newStat);
    void SetAgentEnable(bool enable);
    void SetDrop(EnemyDrop* drop) { Drop = drop; }
    // A summoned enemy is destroyed at its removal instead of being deactivated.
    void MarkSummoned() { summoned_ = true; }
    bool Summoned() const { return summoned_; }

    // ---- Perception
    // In the cone (at most half the looking angle from Direction), within the looking distance, and nothing on the
    // obstruction mask in the way.
    bool CanSeePlayer() const;
    float HearingRadius() const override { return hearingRadius_; }
    void SetHearingRadius(float radius) override { hearingRadius_ = radius; }
    // Remembers the noise nearest to the hero; deaf while stunned or knocked back or without a targetable hero.
    void HearSound(const Engine::Vector3& position) override;
    bool PlayerInRange(float range) const;

    // ---- Movement
    void Move(const Engine::Vector3& dir, float speed);
    void MoveToPlayer();
    void ResetPath();
    // Direction := the agent's velocity on the ground, while it moves.
    void UpdateDirection();
    void UpdateDirection(const Engine::Vector3& dir);
    void UpdatePlayerDirectionAndRotate();
    void MoveKnockBack() override;
    void ToggleFieldOfView(bool show);
    // Slots from 1: one weapon half a unit to the side it faces, two 0.8 to its left and right, more on a circle of
    // 0.8 around the cast origin.
    Engine::Vector3 GetWeaponPostion(int index) const override;

    // ---- Damage and death
    void TakeDamage(DamageData hit) override;
    // No floor: a hit that does not pass the defence takes nothing and shows no number. A boss turns an instant
    // kill into a doubled critical.
    float EvaluateDamage(DamageData& hit) override;
    void DoDie() override;
    void OnDead() override;

    static void Reflect(Engine::Registry& registry);

protected:
    // A wooden box in the way does not hide a target.
    bool InSight(const Engine::Vector3& pos, const Engine::Vector3& direction, float distance) const override;
    void Remove() override;

private:
    // Moving speed with the slow and the kill buff applied.
    float BuffedSpeed(float speed) const;
    void ReleaseActions();

    float hearingRadius_ = 0.0f;
    bool isBoss_ = false;
    bool summoned_ = false;
    std::vector<Engine::Vector3> patrolPositions_;
    std::vector<Engine::Handle<EnemyAction>> actions_;
};

}  // namespace Torvask
