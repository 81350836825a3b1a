/*
 * Decides what an enemy does from frame to frame, one state at a time. Entering a state sets up
 * movement and animation, updating looks for a reason to leave, and leaving undoes what entering
 * switched on. A hurt status is looked at before sight, and sight before noise. The usual round
 * runs from waiting and patrolling to chasing and attacking, and a chase that takes too long falls
 * back to the patrol. The states work on one shared Enemy and keep timers, the patrol index and
 * saved view values for themselves.
 */
#include "combat/characters/EnemyStates.h"

#include "combat/characters/CharacterAgentController.h"
#include "combat/characters/Enemy.h"
#include "combat/characters/Player.h"
#include "combat/weapons/EnemyAction.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"

namespace Torvask {

namespace {
float Now() {
    return Engine::Time::time();
}
}  // namespace

// ---- Shared reactions

void EnemyState::Stop() {
    if (CharacterAgentController* agent = enemy.agentController.Get())
        agent->Stop();
}

// An else-if chain, so an enemy with several statuses enters just one state: frozen and stunned at
// once leads to the freeze. The caller must return on true, since another state has been asked for
// by then.
bool EnemyState::ReactToStatus() {
    if (enemy.IsKnockBack()) {
        ChangeState<EnemyKnockBackState>();
    } else if (enemy.IsFreeze()) {
        ChangeState<EnemyFreezeState>();
    } else if (enemy.IsStun()) {
        ChangeState<EnemyStunState>();
    } else {
        return false;
    }
    return true;
}

bool EnemyState::ReactToPlayer() {
    if (enemy.CanSeePlayer()) {
        ChangeState<EnemyChaseState>();
    } else if (enemy.HearNoiseSound()) {
        ChangeState<EnemyAlertState>();
    } else {
        return false;
    }
    return true;
}

// The view is saved before it is changed, so each call needs a RestoreView before the next; a
// second call in a row would save 360 degrees as the enemy's own angle. Without a weapon range the
// distance stays as it was and just the angle widens.
void EnemyWideViewState::WidenView() {
    lookingAngle_ = enemy.LookingAngle;
    lookingDistance_ = enemy.LookingDistance;
    enemy.LookingAngle = 360.0f;
    if (const std::optional<float> reach = enemy.ShortestWeaponRange())
        enemy.LookingDistance = *reach;
}

void EnemyWideViewState::RestoreView() {
    enemy.LookingAngle = lookingAngle_;
    enemy.LookingDistance = lookingDistance_;
}

// ---- Idle

void EnemyIdleState::OnStateEnter(State*, const std::any&) {
    Stop();
    enemy.PlayAnim(enemy.idleAnim, true, 1.0f, false);
    enteredAt_ = Now();
}

void EnemyIdleState::OnStateUpdate() {
    if (ReactToStatus() || ReactToPlayer())
        return;
    if (Now() - enteredAt_ > Enemy::IdleInterval)
        ChangeState<EnemyPatrolState>();
}

// ---- Patrol

void EnemyPatrolState::OnStateEnter(State*, const std::any&) {
    // NextPoint takes a remainder by the number of points, so an enemy without any goes back to
    // waiting before that.
    if (enemy.PatrolPositions().empty()) {
        ChangeState<EnemyIdleState>();
        return;
    }
    enemy.ToggleFieldOfView(true);
    NextPoint();
}

void EnemyPatrolState::NextPoint() {
    const auto& points = enemy.PatrolPositions();
    // Starts at -1, so the first call gives 0; with three points it goes on to 1, 2 and back to 0.
    index_ = (index_ + 1) % static_cast<int>(points.size());
    if (CharacterAgentController* agent = enemy.agentController.Get())
        agent->MovePosition(points[static_cast<size_t>(index_)], enemy.MoveSpeed(), 0.3f);
    enemy.PlayAnim(enemy.walkAnim, true, 1.0f, false);
    waiting_ = false;
}

void EnemyPatrolState::OnStateUpdate() {
    if (ReactToStatus() || ReactToPlayer())
        return;
    enemy.Rotate();
    const CharacterAgentController* agent = enemy.agentController.Get();
    if (!agent || !agent->IsReachDestination(0.1f))
        return;
    if (!waiting_) {
        waiting_ = true;
        enemy.PlayAnim(enemy.idleAnim, true, 1.0f, false);
        waitingSince_ = Now();
    } else if (Now() - waitingSince_ > enemy.IdleTimeAtPatrolPoint) {
        NextPoint();
    }
}

void EnemyPatrolState::OnStateExit(State*) {
    waiting_ = false;
    enemy.ToggleFieldOfView(false);
}

// ---- Alert: the hero's position when the search starts, not the noise's

void EnemyAlertState::OnStateEnter(State*, const std::any&) {
    const Player* player = enemy.GetPlayer();
    if (!player) {
        ChangeState<EnemyIdleState>();
        return;
    }
    const Engine::Vector3 searched = player->Position();
    Stop();
    enemy.PlayAnim(enemy.runAnim, true, 1.0f, false);
    enemy.ToggleFieldOfView(true);
    if (CharacterAgentController* agent = enemy.agentController.Get())
        agent->MovePosition(searched, enemy.SeekMoveSpeed, 0.01f);
}

void EnemyAlertState::OnStateUpdate() {
    if (enemy.IsKnockBack()) {
        ChangeState<EnemyKnockBackState>();
        return;
    }
    // Stun is tested before freeze here, the reverse of ReactToStatus; an enemy with both passes
    // through the stun state, whose update hands it on to the freeze.
    if (enemy.IsStun()) {
        ChangeState<EnemyStunState>();
        return;
    }
    if (enemy.IsFreeze()) {
        ChangeState<EnemyFreezeState>();
        return;
    }
    if (enemy.CanSeePlayer()) {
        ChangeState<EnemyChaseState>();
        return;
    }
    const CharacterAgentController* agent = enemy.agentController.Get();
    if (agent && !agent->IsReachDestination(1.0f)) {
        enemy.Rotate();
        return;
    }
    Stop();
    ChangeState<EnemyIdleState>();
}

void EnemyAlertState::OnStateExit(State*) {
    // Forgets the noise, so that the same one doesn't start another search from Idle or Patrol.
    enemy.NoiseSoundPosition.reset();
    enemy.ToggleFieldOfView(false);
}

// ---- Chase

void EnemyChaseState::OnStateEnter(State*, const std::any&) {
    enteredAt_ = Now();
    WidenView();
    Stop();
    enemy.PlayAnim(enemy.runAnim, true, 1.0f, false);
}

void EnemyChaseState::OnStateUpdate() {
    if (ReactToStatus())
        return;
    if (enemy.CanSeePlayer() && enemy.AnyWeaponCanUse()) {
        ChangeState<EnemyActionState>();
        return;
    }
    // The time counts from entering the chase, not from the last sight of the hero, so even a hero
    // in plain view is given up after ChaseInterval if no weapon could be used.
    if (Now() - enteredAt_ > Enemy::ChaseInterval) {
        ChangeState<EnemyPatrolState>();
        return;
    }
    enemy.MoveToPlayer();
    enemy.Rotate();
}

void EnemyChaseState::OnStateExit(State*) {
    RestoreView();
}

// ---- Action

void EnemyActionState::OnStateEnter(State*, const std::any&) {
    Stop();
    enemy.PlayAnim(enemy.idleAnim, true, 1.0f, false);
    // Widened before the check below, because leaving for the chase runs OnStateExit, which puts
    // back the values saved here.
    WidenView();
    if (!enemy.AnyWeaponCanUse()) {
        ChangeState<EnemyChaseState>();
        return;
    }
    UseEveryAction();
}

void EnemyActionState::UseEveryAction() {
    for (const auto& handle : enemy.Actions()) {
        EnemyAction* action = handle.Get();
        if (action && action->CanUse())
            action->DoUse();
    }
}

void EnemyActionState::OnStateUpdate() {
    if (ReactToStatus())
        return;
    bool inUse = false;
    for (const auto& handle : enemy.Actions()) {
        const EnemyAction* action = handle.Get();
        inUse = inUse || (action && action->Using);
    }
    // An action still running keeps the enemy here even when the hero is out of sight; the chase
    // resumes once none is in use.
    if (!inUse && !enemy.CanSeePlayer()) {
        ChangeState<EnemyChaseState>();
        return;
    }
    UseEveryAction();
}

void EnemyActionState::OnStateExit(State*) {
    for (const auto& handle : enemy.Actions()) {
        if (EnemyAction* action = handle.Get())
            action->DoForceStopUse();
    }
    RestoreView();
}

// ---- Stun and freeze

void EnemyStunState::OnStateEnter(State*, const std::any&) {
    Stop();
    enemy.PlayAnim(enemy.idleAnim, true, 1.0f, false);
    enemy.SetStunFxEnable(true);
}

void EnemyStunState::OnStateUpdate() {
    if (enemy.IsKnockBack()) {
        ChangeState<EnemyKnockBackState>();
    } else if (enemy.IsFreeze()) {
        ChangeState<EnemyFreezeState>();
    } else if (!enemy.IsStun()) {
        ChangeState<EnemyIdleState>();
    }
}

void EnemyStunState::OnStateExit(State*) {
    enemy.SetStunFxEnable(false);
}

void EnemyFreezeState::OnStateEnter(State*, const std::any&) {
    Stop();
    enemy.PlayAnim(enemy.idleAnim, true, 1.0f, false);
    enemy.SetFreezeFxEnable(true);
}

void EnemyFreezeState::OnStateUpdate() {
    if (enemy.IsKnockBack()) {
        ChangeState<EnemyKnockBackState>();
    } else if (enemy.IsFreeze()) {
        // The freeze holds as long as its status, even if a stun runs beside it; the stun gets its
        // turn afterwards if it still lasts.
        return;
    } else if (enemy.IsStun()) {
        ChangeState<EnemyStunState>();
    } else {
        ChangeState<EnemyIdleState>();
    }
}

void EnemyFreezeState::OnStateExit(State*) {
    enemy.SetFreezeFxEnable(false);
}

// ---- Knock-back

void EnemyKnockBackState::OnStateEnter(State*, const std::any&) {
    Stop();
}

void EnemyKnockBackState::OnStateUpdate() {
    enemy.MoveKnockBack();
    if (enemy.IsKnockBack())
        return;
    // A freeze or stun that is still on isn't checked here: the chase or idle state picks it up in
    // its update.
    const Player* player = enemy.GetPlayer();
    if (player && player->Alive() && player->CanBeTargeted()) {
        ChangeState<EnemyChaseState>();
    } else {
        ChangeState<EnemyIdleState>();
    }
}

// ---- Dead: the body slides back a unit a second until the dead animation ends

void EnemyDeadState::OnStateEnter(State*, const std::any&) {
    slide_ = enemy.Direction;
    enemy.OnDead();
    enteredAt_ = Now();
    // Half the length of the dead animation: a clip of 2 seconds has the body removed after 1.
    removalDelay_ = enemy.GetAnimationDuration(enemy.deadAnim) * 0.5f;
}

void EnemyDeadState::OnStateUpdate() {
    enemy.SetPosition(enemy.transform().position() - slide_ * Engine::Time::deltaTime());
    if (Now() - enteredAt_ > removalDelay_)
        enemy.DoDestroy();
}

}  // namespace Torvask
