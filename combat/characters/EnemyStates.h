#pragma once

#include "engine/math/Vector3.h"
#include "framework/fsm/State.h"

namespace Torvask {

class Enemy;

// The enemy's nine states. Idle and Patrol wait for the hero to show up or make noise, Alert walks to where the hero
// stood when the noise was heard, Chase follows the hero with a cone widened to every side, Action uses the enemy's
// actions, the hurt states hold while their status lasts, and Dead slides the body back until it is removed.
class EnemyState : public Kelvane::FiniteStateMachine::State {
public:
    explicit EnemyState(Enemy& enemy) : enemy(enemy) {}

protected:
    void Stop();
    // The common reactions in the usual order (knock-back, freeze, stun); true when one took over.
    bool ReactToStatus();
    // Sight first, then a remembered noise: true when one took over.
    bool ReactToPlayer();

    Enemy& enemy;
};

// Chase and Action look in every direction, as far as the shortest weapon reach, and give the view back on exit.
class EnemyWideViewState : public EnemyState {
public:
    using EnemyState::EnemyState;

protected:
    void WidenView();
    void RestoreView();

private:
    float lookingAngle_ = 0.0f;
    float lookingDistance_ = 0.0f;
};

class EnemyIdleState : public EnemyState {
public:
    using EnemyState::EnemyState;

protected:
    void OnStateEnter(State* from, const std::any& data) override;
    void OnStateUpdate() override;

private:
    float enteredAt_ = 0.0f;
};

class EnemyPatrolState : public EnemyState {
public:
    using EnemyState::EnemyState;
    int PointIndex() const { return index_; }

protected:
    void OnStateEnter(State* from, const std::any& data) override;
    void OnStateUpdate() override;
    void OnStateExit(State* to) override;

private:
    void NextPoint();

    // Kept while the enemy is elsewhere, so the round goes on where it stopped.
    int index_ = -1;
    bool waiting_ = false;
    float waitingSince_ = 0.0f;
};

class EnemyAlertState : public EnemyState {
public:
    using EnemyState::EnemyState;

protected:
    void OnStateEnter(State* from, const std::any& data) override;
    void OnStateUpdate() override;
    void OnStateExit(State* to) override;
};

class EnemyChaseState : public EnemyWideViewState {
public:
    using EnemyWideViewState::EnemyWideViewState;

protected:
    void OnStateEnter(State* from, const std::any& data) override;
    void OnStateUpdate() override;
    void OnStateExit(State* to) override;

private:
    float enteredAt_ = 0.0f;
};

class EnemyActionState : public EnemyWideViewState {
public:
    using EnemyWideViewState::EnemyWideViewState;

protected:
    void OnStateEnter(State* from, const std::any& data) override;
    void OnStateUpdate() override;
    void OnStateExit(State* to) override;

private:
    void UseEveryAction();
};

class EnemyStunState : public EnemyState {
public:
    using EnemyState::EnemyState;

protected:
    void OnStateEnter(State* from, const std::any& data) override;
    void OnStateUpdate() override;
    void OnStateExit(State* to) override;
};

class EnemyFreezeState : public EnemyState {
public:
    using EnemyState::EnemyState;

protected:
    void OnStateEnter(State* from, const std::any& data) override;
    void OnStateUpdate() override;
    void OnStateExit(State* to) override;
};

class EnemyKnockBackState : public EnemyState {
public:
    using EnemyState::EnemyState;

protected:
    void OnStateEnter(State* from, const std::any& data) override;
    void OnStateUpdate() override;
};

class EnemyDeadState : public EnemyState {
public:
    using EnemyState::EnemyState;

protected:
    void OnStateEnter(State* from, const std::any& data) override;
    void OnStateUpdate() override;

private:
    Engine::Vector3 slide_;
    float enteredAt_ = 0.0f;
    float removalDelay_ = 0.0f;
};

}  // namespace Torvask
