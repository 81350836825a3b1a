/*
 * Turns movement requests into calls on the navigation agent held in a handle. Movement commands
 * go through Active(), which yields null for a missing or disabled agent, while the plain reads
 * only need the agent to exist. Moving, warping and setting a destination first lift an earlier
 * Stop, and they keep hasDestination_ in step so that an unchanged point is not sent to the agent
 * twice. The MovePosition overloads write the speed and then hand over to SetDestination.
 */
#include "combat/characters/CharacterAgentController.h"

#include <cmath>

#include "engine/core/Transform.h"
#include "engine/nav/NavAgent.h"
#include "engine/reflect/Registry.h"

namespace Torvask {

namespace {
// Screens speeds before they reach the agent. NaN differs even from itself, so the comparison in
// WriteSpeed alone would pass it on every call.
bool Finite(float value) {
    return std::isfinite(value);
}
}  // namespace

void CharacterAgentController::Initialize() {
    BaseMono::Initialize();
    avoidanceQuality_ = AvoidanceQuality::High;
}

Engine::NavAgent* CharacterAgentController::Active() const {
    Engine::NavAgent* navAgent = agent.Get();
    return navAgent && navAgent->isActiveAndEnabled() ? navAgent : nullptr;
}

float CharacterAgentController::Radius() const {
    Engine::NavAgent* navAgent = agent.Get();
    return navAgent ? navAgent->radius() : 0.0f;
}
float CharacterAgentController::Height() const {
    Engine::NavAgent* navAgent = agent.Get();
    return navAgent ? navAgent->height() : 0.0f;
}
float CharacterAgentController::Speed() const {
    Engine::NavAgent* navAgent = agent.Get();
    return navAgent ? navAgent->speed() : 0.0f;
}
Engine::Vector3 CharacterAgentController::Velocity() const {
    Engine::NavAgent* navAgent = agent.Get();
    return navAgent ? navAgent->velocity() : Engine::Vector3();
}
bool CharacterAgentController::IsActiveAndEnabled() const {
    return Active() != nullptr;
}
bool CharacterAgentController::HasPath() const {
    Engine::NavAgent* navAgent = agent.Get();
    return navAgent && navAgent->hasPath();
}
bool CharacterAgentController::IsPathPending() const {
    Engine::NavAgent* navAgent = agent.Get();
    return navAgent && navAgent->pathPending();
}

// Reads the handle directly: Active() returns null for a disabled agent, so going through it would
// make switching the agent back on impossible.
void CharacterAgentController::SetAgentActive(bool enable) {
    if (Engine::NavAgent* navAgent = agent.Get())
        navAgent->SetEnabled(enable);
}

// Stop leaves the agent's stopped flag set, so each command that moves the agent calls this first.
void CharacterAgentController::Resume(Engine::NavAgent& navAgent) {
    if (navAgent.isStopped())
        navAgent.SetStopped(false);
}

void CharacterAgentController::WriteSpeed(Engine::NavAgent& navAgent, float speed) {
    if (navAgent.speed() != speed)
        navAgent.SetSpeed(speed);
}

void CharacterAgentController::WriteStoppingDistance(Engine::NavAgent& navAgent, float distance) {
    if (navAgent.stoppingDistance() != distance)
        navAgent.SetStoppingDistance(distance);
}

// The direction is not normalised: (0, 0, 2) at speed 4 sets a maximum speed of 4 but passes on a
// velocity of (0, 0, 8).
void CharacterAgentController::Move(const Engine::Vector3& direction, float speed) {
    Engine::NavAgent* navAgent = Active();
    if (!navAgent)
        return;
    if (Finite(speed))
        WriteSpeed(*navAgent, speed);
    Move(direction * speed);
}

void CharacterAgentController::Move(const Engine::Vector3& velocity) {
    Engine::NavAgent* navAgent = Active();
    if (!navAgent)
        return;
    Resume(*navAgent);
    // Forget the point. Otherwise a later request for the same point would match in SetDestination
    // and return without giving it to the agent again.
    hasDestination_ = false;
    navAgent->Move(velocity);
}

void CharacterAgentController::Warp(const Engine::Vector3& position) {
    Engine::NavAgent* navAgent = Active();
    if (!navAgent)
        return;
    Resume(*navAgent);
    hasDestination_ = false;
    navAgent->Warp(position);
}

void CharacterAgentController::MovePosition(const Engine::Vector3& position, float speed, float stoppingDistance) {
    Engine::NavAgent* navAgent = Active();
    // A speed that is not finite drops the whole request, destination included.
    if (!navAgent || !Finite(speed))
        return;
    // Stop sets the speed to zero, so it has to be written again even when the destination is
    // unchanged.
    WriteSpeed(*navAgent, speed);
    SetDestination(position, stoppingDistance);
}

void CharacterAgentController::SetDestination(const Engine::Vector3& position, float stoppingDistance) {
    Engine::NavAgent* navAgent = Active();
    if (!navAgent)
        return;
    Resume(*navAgent);
    WriteStoppingDistance(*navAgent, stoppingDistance);
    // Compares squared lengths, so 1e-10 means points less than 0.00001 apart. The resume and the
    // stopping distance come before this return, so repeating a point after Stop still sets the
    // agent going again.
    if (hasDestination_ && (destination_ - position).sqrMagnitude() < 1e-10f)
        return;
    // Setting a point drops the followed target.
    if (navAgent->SetDestination(position)) {
        // Remembered only when the agent accepts the point, so a refused request is tried again on
        // the next call.
        hasDestination_ = true;
        destination_ = position;
    }
}

void CharacterAgentController::MovePosition(Engine::Transform* target, float speed, float stoppingDistance) {
    Engine::NavAgent* navAgent = Active();
    if (!navAgent || !Finite(speed))
        return;
    WriteSpeed(*navAgent, speed);
    SetDestination(target, stoppingDistance);
}

void CharacterAgentController::SetDestination(Engine::Transform* target, float stoppingDistance) {
    Engine::NavAgent* navAgent = Active();
    if (!navAgent)
        return;
    Resume(*navAgent);
    if (navAgent->target() != target) {
        navAgent->SetTarget(target);
        hasDestination_ = false;
    }
    WriteStoppingDistance(*navAgent, stoppingDistance);
}

// Keeps hasDestination_, so a later request for the same point resumes without a new destination
// being written.
void CharacterAgentController::Stop() {
    Engine::NavAgent* navAgent = Active();
    if (!navAgent)
        return;
    WriteSpeed(*navAgent, 0.0f);
    navAgent->SetStopped(true);
}

// With a stopping distance of 1.5 and a threshold of 0.2, 1.6 remaining counts as reached because
// it is below 1.7.
bool CharacterAgentController::IsReachDestination(float threshold) const {
    Engine::NavAgent* navAgent = Active();
    if (!navAgent || navAgent->pathPending())
        return false;
    if (navAgent->reachedEndOfPath())
        return true;
    return navAgent->remainingDistance() < navAgent->stoppingDistance() + threshold;
}

void CharacterAgentController::SetRadius(float radius) {
    if (Engine::NavAgent* navAgent = Active())
        navAgent->SetRadius(radius);
}

void CharacterAgentController::SetLocalAvoidanceEnable(bool enable) {
    Engine::NavAgent* navAgent = Active();
    if (navAgent && navAgent->localAvoidance() != enable)
        navAgent->SetLocalAvoidance(enable);
}

// Uses the handle rather than Active(), so the speed can be set while the agent is disabled.
void CharacterAgentController::SetSpeed(float speed) {
    Engine::NavAgent* navAgent = agent.Get();
    if (navAgent && Finite(speed))
        navAgent->SetSpeed(speed);
}

void CharacterAgentController::Reflect(Engine::Registry& registry) {
    registry.Class<CharacterAgentController, Kelvane::Core::BaseMono>("Torvask::CharacterAgentController")
        .Field("agent", &CharacterAgentController::agent);
}

}  // namespace Torvask
