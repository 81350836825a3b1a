/*
 * Runs an opponent from set-up to removal. ResetStats copies the stat asset into run-time values
 * that perception, movement and damage then read, while SetupSkill clones the authored actions
 * into actions_ and ReleaseActions frees them again. Sight and hearing both go through
 * TargetablePlayer, so a hero that cannot be targeted goes unnoticed. EvaluateDamage works out
 * what a hit takes, and TakeDamage sends a survivor into the chase. At death DoDie switches to the
 * dead state, OnDead drops the loot and starts the animation, and Remove disposes of the object.
 */
#include "combat/characters/Enemy.h"

#include <algorithm>
#include <array>
#include <cmath>

#include "combat/characters/Chance.h"
#include "combat/characters/CharacterAgentController.h"
#include "combat/characters/DamageTextSO.h"
#include "combat/characters/EnemyFieldOfView.h"
#include "combat/characters/EnemyStat.h"
#include "combat/characters/EnemyStates.h"
#include "combat/characters/Player.h"
#include "combat/characters/SoundListeners.h"
#include "combat/drops/EnemyDrop.h"
#include "combat/weapons/EnemyAction.h"
#include "engine/core/DebugDraw.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/math/Mathf.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"
#include "engine/physics/RaycastHit.h"
#include "engine/reflect/Registry.h"
#include "engine/tween/Tweens.h"
#include "framework/debug/Quodrik.h"
#include "framework/pooling/PooledObjectId.h"
#include "framework/pooling/Pools.h"
#include "framework/variables/Variables.h"

namespace Torvask {

namespace {

// Horizontal part of v over its horizontal length; zero when that is 1e-5 or less.
Engine::Vector3 Flat(const Engine::Vector3& v) {
    const float length = std::sqrt(v.x * v.x + v.z * v.z);
    return length > 1e-5f ? Engine::Vector3(v.x / length, 0.0f, v.z / length) : Engine::Vector3::zero();
}

// The hearing circle's 36 segments, as points on the unit circle.
const std::array<Engine::Vector3, 37>& UnitCircle() {
    // Built once and shared by all enemies. The 37th point, at 360 degrees, repeats the first, so
    // a loop over neighbouring pairs closes the circle without wrapping its index.
    static const std::array<Engine::Vector3, 37> points = [] {
        std::array<Engine::Vector3, 37> made{};
        for (size_t i = 0; i < made.size(); ++i) {
            const float angle = static_cast<float>(i) * 10.0f * Engine::Mathf::Deg2Rad;
            made[i] = Engine::Vector3(std::cos(angle), 0.0f, std::sin(angle));
        }
        return made;
    }();
    return points;
}

}  // namespace

// ---- Properties

Player* Enemy::GetPlayer() const {
    return playerVariable ? playerVariable->Value().Get() : nullptr;
}

Player* Enemy::TargetablePlayer() const {
    Player* player = GetPlayer();
    return player && player->CanBeTargeted() ? player : nullptr;
}

bool Enemy::AnyWeaponCanUse() const {
    // Asks the private copies, since those are what the enemy attacks with. A handle whose copy is
    // gone counts as not usable.
    return std::any_of(actions_.begin(), actions_.end(), [](const Engine::Handle<EnemyAction>& copy) {
        const EnemyAction* action = copy.Get();
        return action && action->CanUse();
    });
}

std::optional<float> Enemy::ShortestWeaponRange() const {
    std::optional<float> shortest;
    for (const EnemyAction* action : weapons) {
        // Reads the authored list, so the answer does not depend on SetupSkill having run. The
        // cast gives null for an empty entry as well as for an action that is not a weapon, and
        // both are skipped; ranges 6 and 2 give 2.
        if (const auto* held = dynamic_cast<const EnemyWeaponAction*>(action))
            shortest = shortest ? std::min(*shortest, held->Range()) : held->Range();
    }
    return shortest;
}

// ---- Set-up

void Enemy::DoEnable() {
    Character::DoEnable();
    // Paired with the removal in DoDisable, so a disabled enemy is no longer on the listener list.
    SoundListeners::Add(*this, *this);
}

void Enemy::DoDisable() {
    Character::DoDisable();
    SoundListeners::Remove(*this);
}

void Enemy::Initialize() {
    // The character's set-up resets the stats with multipliers 1, clears the statuses, builds the machine in Idle
    // and switches the agent on.
    Character::Initialize();
    // The cone draws nothing until it knows its enemy.
    if (EnemyFieldOfView* cone = fieldOfView.Get())
        cone->enemy = this;
    // Initialize can run again on the same object, so the earlier route is cleared first.
    // Positions are stored instead of transforms: moving a patrol point later does not change the
    // route.
    patrolPositions_.clear();
    for (const auto& point : patrolPoints) {
        if (const Engine::Transform* at = point.Get())
            patrolPositions_.push_back(at->position());
    }
    ToggleFieldOfView(false);
    Drop = nullptr;  // a drop is given anew in every run
}

// Without a stat the enemy keeps what the character's own reset gave it. The multipliers touch
// only damage and maximum health: a stat of 10 damage and 100 health with 1.5 and 2 gives 15 and
// 200.
void Enemy::ResetStats(float mulAtk, float mulHp) {
    Character::ResetStats(mulAtk, mulHp);
    if (!stat) {
        Kelvane::DebugUtils::Quodrik::LogError(gameObject().name(), "has no enemy stat");
        return;
    }
    isBoss_ = stat->type == EnemyType::Boss;
    SetDamage(stat->damage * mulAtk);
    SetMaxHp(stat->maxHp * mulHp);
    // Must follow SetMaxHp, so that health fills to the scaled maximum and not to the earlier one.
    SetHp(MaxHp());
    SetMoveSpeed(stat->moveSpeed);
    SeekMoveSpeed = stat->seekMoveSpeed;
    SetDefence(stat->def);
    SetBlock(stat->block);
    SetCriticalRate(stat->criticalRate);
    SetCriticalDamage(stat->criticalDamage);
    LookingDistance = stat->lookingDistance;
    LookingAngle = stat->lookingAngle;
    IdleTimeAtPatrolPoint = stat->idleTimeAtPatrolPoint;
    hearingRadius_ = stat->hearingRadius;
}

// Every state that is entered by type elsewhere, such as chase after a hit or dead in DoDie, has
// to be added here before Build.
void Enemy::InitStateMachine() {
    stateMachine.Add<EnemyIdleState>(*this);
    stateMachine.Add<EnemyActionState>(*this);
    stateMachine.Add<EnemyPatrolState>(*this);
    stateMachine.Add<EnemyChaseState>(*this);
    stateMachine.Add<EnemyAlertState>(*this);
    stateMachine.Add<EnemyStunState>(*this);
    stateMachine.Add<EnemyKnockBackState>(*this);
    stateMachine.Add<EnemyDeadState>(*this);
    stateMachine.Add<EnemyFreezeState>(*this);
    stateMachine.Build();
    stateMachine.ChangeState<EnemyIdleState>();
}

void Enemy::SetupSkill() {
    ReleaseActions();
    for (const EnemyAction* authored : weapons) {
        if (!authored)
            continue;
        // Cloning keeps run-time state apart: two enemies that list the same authored action do
        // not share it.
        EnemyAction* copy = Engine::CloneAsset(*authored);
        if (!copy)
            continue;
        actions_.emplace_back(copy);
        copy->Initialize();
        copy->Activate(this);
    }
}

void Enemy::ReleaseActions() {
    for (const auto& handle : actions_) {
        EnemyAction* copy = handle.Get();
        if (!copy)
            continue;
        copy->Deactivate();
        // Forgets this enemy altogether (its clean-up and revive callbacks), so nothing calls the freed copy.
        copy->Initialize();
        Engine::ReleaseClone(copy);
    }
    // Leaves the list empty, so a second call, such as OnDestroy after CleanUp, frees nothing
    // twice.
    actions_.clear();
}

// Resets with multipliers of 1 and refills health, so any stage scaling has to be applied again
// afterwards.
void Enemy::SetStat(EnemyStat* newStat) {
    stat = newStat;
    ResetStats(1.0f, 1.0f);
}

void Enemy::SetAgentEnable(bool enable) {
    if (CharacterAgentController* agent = agentController.Get())
        agent->SetAgentActive(enable);
}

void Enemy::Tick() {
    Character::Tick();
    UpdateDirection();
    const Engine::Color yellow(1.0f, 0.92156863f, 0.015686275f, 1.0f);
    const auto& circle = UnitCircle();
    const Engine::Vector3 centre = transform().position();
    for (size_t i = 0; i + 1 < circle.size(); ++i)
        Engine::DebugDraw::DrawLine(centre + circle[i] * hearingRadius_, centre + circle[i + 1] * hearingRadius_,
                                    yellow);
}

void Enemy::CleanUp() {
    Character::CleanUp();
    ReleaseActions();
    SetAgentEnable(false);
}

void Enemy::OnDestroy() {
    Character::OnDestroy();
    ReleaseActions();
}

// ---- Perception

bool Enemy::CanSeePlayer() const {
    // The cheap tests run first and the physics ray last. No targetable hero means nothing is
    // seen.
    const Player* player = TargetablePlayer();
    if (!player)
        return false;
    const Engine::Vector3 from = transform().position();
    const Engine::Vector3 toward = player->CastOrigin() - from;
    // Half the angle counts to each side: a looking angle of 90 accepts up to 45 degrees off
    // Direction. Direction may be shorter than one, so it is normalised here.
    if (Engine::Vector3::Angle(Direction.normalized(), toward.normalized()) > LookingAngle / 2)
        return false;
    const float distance = Engine::Vector3::Distance(from, player->Position());
    if (distance > LookingDistance)
        return false;
    // The ray is only as long as the distance to the hero, so an obstacle behind the hero does not
    // block the view.
    return !Engine::Physics::Raycast(CastOrigin(), toward.normalized(), distance, ObstructionLayerMask());
}

void Enemy::HearSound(const Engine::Vector3& position) {
    const Player* player = TargetablePlayer();
    if (IsStun() || IsKnockBack() || !player)
        return;
    const Engine::Vector3 hero = player->Position();
    // Both noises are measured from where the hero stands now. With a remembered noise 5 units
    // away from the hero, one at 3 replaces it and one at 7 is ignored. Squared lengths order the
    // same way and save the roots.
    if (!NoiseSoundPosition || (position - hero).sqrMagnitude() < (*NoiseSoundPosition - hero).sqrMagnitude())
        NoiseSoundPosition = position;
}

bool Enemy::PlayerInRange(float range) const {
    const Player* player = TargetablePlayer();
    return player && Engine::Vector3::Distance(Position(), player->Position()) <= range;
}

// ---- Movement

float Enemy::BuffedSpeed(float speed) const {
    // The two effects multiply: speed 4 with a slow of 0.5 and a kill buff of 0.2 gives 4 * 0.5 *
    // 1.2 = 2.4. An effect that is not active contributes a factor of 1.
    return speed * (IsSlow() ? Slow : 1.0f) * (1.0f + (IsSpeedBuffOnKill() ? SpeedBuffOnKill : 0.0f));
}

void Enemy::Move(const Engine::Vector3& dir, float speed) {
    CharacterAgentController* agent = agentController.Get();
    if (!agent)
        return;
    const Engine::Vector3 target = Position() + dir.normalized() * speed * Engine::Time::deltaTime();
    agent->MovePosition(target, BuffedSpeed(speed), 0.01f);
}

void Enemy::MoveToPlayer() {
    // Uses GetPlayer and not TargetablePlayer, so the hero is still followed while it cannot be
    // targeted. The agent gets the hero's transform, not a fixed point.
    Player* player = GetPlayer();
    CharacterAgentController* agent = agentController.Get();
    if (player && agent)
        agent->MovePosition(&player->transform(), BuffedSpeed(SeekMoveSpeed), 1.0f);
}

void Enemy::ResetPath() {
    if (CharacterAgentController* agent = agentController.Get())
        agent->Stop();
}

void Enemy::UpdateDirection() {
    const CharacterAgentController* agent = agentController.Get();
    if (!agent)
        return;
    const Engine::Vector3 moving = agent->Velocity().normalized();
    // A standing agent has no direction of its own, so the last facing is kept instead of being
    // reset to zero.
    if (moving.sqrMagnitude() > 0)
        Direction = Engine::Vector3(moving.x, 0.0f, moving.z);
}

void Enemy::UpdateDirection(const Engine::Vector3& dir) {
    // A near-zero vector has no usable direction; the current one stays.
    if (dir.sqrMagnitude() < 1e-10f)
        return;
    Direction = Flat(dir);
}

void Enemy::UpdatePlayerDirectionAndRotate() {
    const Player* player = TargetablePlayer();
    if (!player)
        return;
    const Engine::Vector3 offset = player->Position() - Position();
    const float length = offset.magnitude();
    Direction = length > 1e-5f ? Engine::Vector3(offset.x, 0.0f, offset.z) / length : Engine::Vector3::zero();
    Rotate();
}

void Enemy::MoveKnockBack() {
    Move(KnockBackDir, 3.0f);
}

void Enemy::ToggleFieldOfView(bool show) {
    if (EnemyFieldOfView* cone = fieldOfView.Get())
        cone->gameObject().SetActive(show);
}

Engine::Vector3 Enemy::GetWeaponPostion(int index) const {
    // Without weapons the cast origin itself is the answer.
    const int count = WeaponCount();
    const Engine::Vector3 origin = CastOrigin();
    if (count <= 0)
        return origin;
    if (count == 2)
        return origin + (index == 1 ? Engine::Vector3::left() : Engine::Vector3::right()) * 0.8f;
    if (count == 1)
        return origin + Engine::Vector3(IsRight() ? 0.5f : -0.5f, 0.0f, 0.0f);
    // Slots are spread evenly from +x toward +z. With four weapons, slot 1 sits at 90 degrees on
    // +z and slot 4 at 360 degrees on +x.
    const float angle = 360.0f / static_cast<float>(count) * static_cast<float>(index) * Engine::Mathf::Deg2Rad;
    return origin + Engine::Vector3(std::cos(angle), 0.0f, std::sin(angle)) * 0.8f;
}

bool Enemy::InSight(const Engine::Vector3& pos, const Engine::Vector3& direction, float distance) const {
    Engine::RaycastHit hit;
    if (!Engine::Physics::Raycast(pos, direction, hit, distance, ObstructionLayerMask()))
        return true;
    // Only the first thing hit is judged, and a hit without a collider counts as blocked.
    return hit.collider && hit.collider->gameObject().CompareTag("WoodenBox");
}

// ---- Damage and death

void Enemy::TakeDamage(DamageData hit) {
    Character::TakeDamage(hit);
    // A hit that killed must not go on to the state change below, which would pull the enemy out
    // of its dead state.
    if (!Alive())
        return;
    const auto* current = stateMachine.CurrentState();
    // An enemy already chasing or acting is left alone, so a hit does not restart its chase or cut
    // off its attack.
    if (!dynamic_cast<const EnemyChaseState*>(current) && !dynamic_cast<const EnemyActionState*>(current))
        stateMachine.ChangeState<EnemyChaseState>();
}

float Enemy::EvaluateDamage(DamageData& hit) {
    // Checked before any roll and for bosses too. A threshold of 0.1 finishes an enemy with 9 of
    // 100 health left but not one with exactly 10.
    if (Hp() / MaxHp() < hit.ExecuteThreshold) {
        if (damageTextSO)
            damageTextSO->SpawnInstantKill(HeadPos());
        // One more than the remaining health, so the amount is lethal whatever the defence.
        return Hp() + 1.0f;
    }
    bool critical = false;
    if (Roll() < hit.InstantKill) {
        if (!isBoss_) {
            if (damageTextSO)
                damageTextSO->SpawnInstantKill(HeadPos());
            return Hp() + 1.0f;
        }
        // The hit is passed by reference, so the caller sees the doubled value as well.
        hit.CriticalDamage *= 2.0f;
        critical = true;
    } else {
        critical = Roll() < hit.CriticalRate;
    }
    // The critical factor applies before defence, and half the defence is then subtracted. Damage
    // 20 with a critical factor of 1.5 against defence 10 gives 30 - 5 = 25; the same hit as a
    // boss's doubled critical gives 60 - 5 = 55.
    float amount = std::max(hit.Damage, 0.0f) * (critical ? hit.CriticalDamage : 1.0f);
    if (!hit.IgnoreDefence)
        amount -= 0.5f * Defence();
    // Written as a negated test so that an amount that is not a number also ends as 0.
    if (!(amount > 0))
        return 0.0f;
    if (damageTextSO)
        damageTextSO->SpawnDamage(amount, HeadPos(), critical);
    return amount;
}

void Enemy::DoDie() {
    Character::DoDie();
    if (isBoss_) {
        // A boss pays its 50 gold here, at the moment of death, while the loot waits for OnDead.
        if (gold) {
            gold->SetValue(gold->Value() + 50.0f);
        } else {
            Kelvane::DebugUtils::Quodrik::LogError(gameObject().name(), "is a boss without the run's gold");
        }
    }
    stateMachine.ChangeState<EnemyDeadState>();
}

void Enemy::OnDead() {
    if (Drop)
        Drop->Spawn(Position());
    // The running tween is stopped before the visual is reset; otherwise it could go on moving the
    // visual afterwards.
    if (Engine::Transform* drawn = visual.Get())
        Engine::Tweens::Kill(drawn);
    ResetVisual();
    PlayAnim(deadAnim, false, 2.0f, false);
    SetAgentEnable(false);
    TriggerOnDeadEvent();
}

void Enemy::Remove() {
    // Summoned is tested first, so a summoned enemy is destroyed even when it carries a pool id.
    if (summoned_) {
        Engine::Destroy(&gameObject());
    } else if (pools && gameObject().GetComponent<Kelvane::Pooling::PooledObjectId>()) {
        pools->Despawn(gameObject());
    } else {
        gameObject().SetActive(false);
    }
}

// ---- Registration

void Enemy::Reflect(Engine::Registry& registry) {
    // Only authored members are registered. Looking values, hearing radius and the like are filled
    // in by ResetStats.
    registry.Class<Enemy, Character>("Torvask::Enemy")
        .Field("stat", &Enemy::stat)
        .Field("playerVariable", &Enemy::playerVariable)
        .Field("patrolPoints", &Enemy::patrolPoints)
        .Field("fieldOfView", &Enemy::fieldOfView)
        .Field("weapons", &Enemy::weapons);
}

}  // namespace Torvask
