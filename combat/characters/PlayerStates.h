#pragma once

#include "engine/core/Coroutine.h"
#include "framework/fsm/State.h"

namespace Torvask {

class Player;

// The hero's states. Idle and Move follow the joystick; the hurt states hold while their status lasts; Dead brings
// the hero back after 2 s while a revive is left, and removes the body when none is.
class PlayerState : public Kelvane::FiniteStateMachine::State {
public:
    explicit PlayerState(Player& player) : player(player) {}

protected:
    // Knock-back, freeze or stun, in that order: true when one took over.
    bool ReactToStatus();
    // The joystick into the hero's direction; true when it points somewhere.
    bool ReadJoystick();

    Player& player;
};

class PlayerIdleState : public PlayerState {
public:
    using PlayerState::PlayerState;

protected:
    void OnStateEnter(State* from, const std::any& data) override;
    void OnStateUpdate() override;
};

class PlayerMoveState : public PlayerState {
public:
    using PlayerState::PlayerState;

protected:
    void OnStateEnter(State* from, const std::any& data) override;
    void OnStateUpdate() override;
};

class PlayerDeadState : public PlayerState {
public:
    using PlayerState::PlayerState;
    static constexpr float kReviveDelay = 2.0f;

protected:
    void OnStateEnter(State* from, const std::any& data) override;
    void OnStateUpdate() override;

private:
    float enteredAt_ = 0.0f;
    float removalDelay_ = 0.0f;
};

class PlayerKnockBackState : public PlayerState {
public:
    using PlayerState::PlayerState;

protected:
    void OnStateEnter(State* from, const std::any& data) override;
    void OnStateUpdate() override;
};

class PlayerStunState : public PlayerState {
public:
    using PlayerState::PlayerState;

protected:
    void OnStateEnter(State* from, const std::any& data) override;
    void OnStateUpdate() override;
    void OnStateExit(State* to) override;
};

// Walks to the position handed in on entry, then Idle; no status reaction on the way.
class PlayerForceMoveState : public PlayerState {
public:
    using PlayerState::PlayerState;

protected:
    void OnStateEnter(State* from, const std::any& data) override;
    void OnStateExit(State* to) override;

private:
    Engine::CoroutineHandle walk_;
};

class PlayerFreezeState : public PlayerState {
public:
    using PlayerState::PlayerState;

protected:
    void OnStateEnter(State* from, const std::any& data) override;
    void OnStateUpdate() override;
    void OnStateExit(State* to) override;
};

}  // namespace Torvask
