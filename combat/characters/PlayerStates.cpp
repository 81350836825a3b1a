/*
 * Runs the hero one state at a time: updates poll status flags, the joystick or a timer and call
 * ChangeState when another state should take over. Idle and Move test for a status before reading
 * the joystick, and the hurt states hand control back through Idle. What must end with a state,
 * such as an effect or the forced walk, is ended in its exit.
 */
#include "combat/characters/PlayerStates.h"

#include "combat/characters/CharacterAgentController.h"
#include "combat/characters/Player.h"
#include "engine/core/Time.h"
#include "engine/math/Vector3.h"

namespace Torvask {

namespace {
void Stop(Player& player) {
    if (CharacterAgentController* agent = player.agentController.Get())
        agent->Stop();
}
}  // namespace

// After a true result a state change has been requested, so the caller must do nothing more in
// this update.
bool PlayerState::ReactToStatus() {
    if (player.IsKnockBack()) {
        ChangeState<PlayerKnockBackState>();
    } else if (player.IsFreeze()) {
        ChangeState<PlayerFreezeState>();
    } else if (player.IsStun()) {
        ChangeState<PlayerStunState>();
    } else {
        return false;
    }
    return true;
}

bool PlayerState::ReadJoystick() {
    player.UpdateDirection();
    // The squared length is compared, so 1e-10 means a stick length of 0.00001; anything shorter
    // counts as released.
    return player.Direction.sqrMagnitude() >= 1e-10f;
}

void PlayerIdleState::OnStateEnter(State*, const std::any&) {
    Stop(player);
    player.PlayAnim(player.idleAnim, true, 1.0f, false);
}

void PlayerIdleState::OnStateUpdate() {
    if (!ReactToStatus() && ReadJoystick())
        ChangeState<PlayerMoveState>();
}

void PlayerMoveState::OnStateEnter(State*, const std::any&) {
    player.PlayAnim(player.walkAnim, true, 1.0f, false);
}

void PlayerMoveState::OnStateUpdate() {
    if (ReactToStatus())
        return;
    if (!ReadJoystick()) {
        ChangeState<PlayerIdleState>();
        return;
    }
    player.Move();
    player.Rotate();
}

void PlayerDeadState::OnStateEnter(State*, const std::any&) {
    player.PlayAnim(player.deadAnim, false, 1.0f, false);
    player.OnDead();
    enteredAt_ = Engine::Time::time();
    // A dead animation of 3 s gives a delay of 1.5 s.
    removalDelay_ = player.GetAnimationDuration(player.deadAnim) * 0.5f;
}

void PlayerDeadState::OnStateUpdate() {
    const float elapsed = Engine::Time::time() - enteredAt_;
    // The body stays while a revive is left; once none is, it is removed after half the dead animation.
    if (player.Revive() > 0) {
        if (elapsed > kReviveDelay) {
            player.DoRevive();
            ChangeState<PlayerIdleState>();
        }
        // Without this return, an update past removalDelay_ would also destroy a body that is
        // waiting for its revive or has just had it.
        return;
    }
    if (elapsed > removalDelay_)
        player.DoDestroy();
}

void PlayerKnockBackState::OnStateEnter(State*, const std::any&) {
    Stop(player);
}

void PlayerKnockBackState::OnStateUpdate() {
    player.MoveKnockBack();
    // Tested after the move, so the final update still moves the hero. A freeze or stun still
    // running is picked up by Idle's next update.
    if (!player.IsKnockBack())
        ChangeState<PlayerIdleState>();
}

void PlayerStunState::OnStateEnter(State*, const std::any&) {
    Stop(player);
    player.PlayAnim(player.idleAnim, true, 1.0f, false);
    player.SetStunFxEnable(true);
}

void PlayerStunState::OnStateUpdate() {
    if (player.IsKnockBack()) {
        ChangeState<PlayerKnockBackState>();
    } else if (player.IsFreeze()) {
        ChangeState<PlayerFreezeState>();
    } else if (!player.IsStun()) {
        ChangeState<PlayerIdleState>();
    }
}

void PlayerStunState::OnStateExit(State*) {
    player.SetStunFxEnable(false);
}

void PlayerFreezeState::OnStateEnter(State*, const std::any&) {
    Stop(player);
    player.PlayAnim(player.idleAnim, true, 1.0f, false);
    player.SetFreezeFxEnable(true);
}

void PlayerFreezeState::OnStateUpdate() {
    if (player.IsKnockBack()) {
        ChangeState<PlayerKnockBackState>();
    } else if (player.IsFreeze()) {
        // With freeze and stun both running the hero stays here; stun is entered only once the
        // freeze ends.
        return;
    } else if (player.IsStun()) {
        ChangeState<PlayerStunState>();
    } else {
        ChangeState<PlayerIdleState>();
    }
}

void PlayerFreezeState::OnStateExit(State*) {
    player.SetFreezeFxEnable(false);
}

void PlayerForceMoveState::OnStateEnter(State*, const std::any& data) {
    const auto* target = std::any_cast<Engine::Vector3>(&data);
    // The pointer form of any_cast gives null for empty or differently typed data instead of
    // throwing.
    if (!target) {
        ChangeState<PlayerIdleState>();
        return;
    }
    walk_ = player.StartCoroutine(player.ForceMoveTo(*target));
}

void PlayerForceMoveState::OnStateExit(State*) {
    // Leaving early (a death on the way) ends the walk, so it cannot send the hero back to Idle later.
    player.StopCoroutine(walk_);
}

}  // namespace Torvask
