/*
 * Turns requests on an agent component into operations on a Detour crowd, with Navigation as the
 * go-between. Enabling registers the agent and disabling unregisters it; movement requests are
 * refused outside that span. Setters store values and mostly raise a dirty flag, while
 * destinations go through Navigation::RequestMove. Move edits the crowd agent directly, and the
 * path queries look that agent up afresh, so they cope with its absence.
 */
#include "engine/nav/NavAgent.h"

#include <DetourCommon.h>
#include <DetourCrowd.h>
#include <DetourNavMeshQuery.h>

#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/nav/NavMesh.h"
#include "engine/nav/Navigation.h"

namespace Engine {

namespace {

// Keeps NaN and infinity out of the crowd and the transform, since one bad component would spread
// through later arithmetic.
bool IsFinite(const Vector3& v) {
    return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z);
}

}  // namespace

// Copies settings only. Crowd and registry indices, destination and target keep their defaults, so
// the copy does not claim the original's crowd slot.
NavAgent::NavAgent(const NavAgent& other)
    : Behaviour(other),
      speed_(other.speed_),
      radius_(other.radius_),
      height_(other.height_),
      stoppingDistance_(other.stoppingDistance_),
      localAvoidance_(other.localAvoidance_),
      stopped_(other.stopped_) {}

NavAgent::~NavAgent() {
    // A non-negative index means the agent is still registered, and Navigation would otherwise
    // keep a reference to a destroyed object.
    if (registryIndex_ >= 0) {
        Navigation::AgentDisabled(*this);
    }
}

void NavAgent::OnEnable() {
    Navigation::AgentEnabled(*this);
}

void NavAgent::OnDisable() {
    Navigation::AgentDisabled(*this);
}

void NavAgent::SetSpeed(float speed) {
    if (std::isfinite(speed)) {
        speed_ = speed;
        // Marks the stored settings as changed; the crowd is not touched in this call.
        paramsDirty_ = true;
    }
}

void NavAgent::SetRadius(float radius) {
    radius_ = radius;
    paramsDirty_ = true;
}

void NavAgent::SetHeight(float height) {
    height_ = height;
    paramsDirty_ = true;
}

void NavAgent::SetStoppingDistance(float distance) {
    stoppingDistance_ = distance;
}

void NavAgent::SetLocalAvoidance(bool enabled) {
    localAvoidance_ = enabled;
    paramsDirty_ = true;
}

void NavAgent::SetStopped(bool stopped) {
    stopped_ = stopped;
    paramsDirty_ = true;
}

bool NavAgent::SetDestination(const Vector3& point) {
    if (!isActiveAndEnabled() || !IsFinite(point)) {
        return false;
    }
    // The followed target is dropped before the request, so it stays dropped even if the request
    // fails. The previous destination fields are then left as they were.
    target_.Reset();
    if (!Navigation::RequestMove(*this, point)) {
        return false;
    }
    hasDestination_ = true;
    destination_ = point;
    return true;
}

void NavAgent::SetTarget(Transform* target) {
    if (!isActiveAndEnabled()) {
        return;
    }
    // Passing null ends the following but leaves hasDestination_ and the current crowd request
    // alone; ResetPath is the call that clears those.
    target_ = Handle<Transform>(target);
    if (target) {
        // Planned for at the next navigation update.
        hasDestination_ = false;
    }
}

void NavAgent::ResetPath() {
    if (!isActiveAndEnabled()) {
        return;
    }
    target_.Reset();
    hasDestination_ = false;
    if (dtCrowd* crowd = Navigation::crowd(); crowd && crowdIndex_ >= 0) {
        crowd->resetMoveTarget(crowdIndex_);
    }
}

void NavAgent::Move(const Vector3& offset) {
    if (!isActiveAndEnabled() || !IsFinite(offset)) {
        return;
    }
    ResetPath();
    // A difference of more than 0.001 units from the last written position means something else
    // moved the transform. The agent must be placed there first, or the offset would start from
    // its old position.
    if ((transform().position() - writtenPosition_).sqrMagnitude() > 1e-6f) {
        Navigation::Place(*this, transform().position());
    }
    dtCrowdAgent* ag = Navigation::CrowdAgent(*this);
    NavMesh* mesh = Navigation::mesh();
    if (!ag || !mesh || ag->state != DT_CROWDAGENT_STATE_WALKING) {
        return;
    }
    const float end[3] = {ag->npos[0] + offset.x, ag->npos[1] + offset.y, ag->npos[2] + offset.z};
    // The corridor constrains the move to the mesh, so the position read back next can fall short
    // of the requested end.
    ag->corridor.movePosition(end, mesh->query(), Navigation::crowd()->getFilter(0));
    dtVcopy(ag->npos, ag->corridor.getPos());
    // Clears the actual, desired and avoidance-adjusted velocities so earlier steering does not
    // carry on after the displacement.
    dtVset(ag->vel, 0, 0, 0);
    dtVset(ag->dvel, 0, 0, 0);
    dtVset(ag->nvel, 0, 0, 0);
    transform().SetPosition({ag->npos[0], ag->npos[1], ag->npos[2]});
    // Read back from the transform, not taken from npos, so that rounding in the transform is not
    // mistaken for an outside move.
    writtenPosition_ = transform().position();
    const float dt = Time::deltaTime();
    // An offset of 0.1 over 0.02 s reports 5 units per second; a zero time step reports zero
    // instead of dividing.
    velocity_ = dt > 0.0f ? offset / dt : Vector3::zero();
    moveFrame_ = Time::frameCount();
}

bool NavAgent::Warp(const Vector3& position) {
    if (!isActiveAndEnabled() || !IsFinite(position) || !Navigation::crowd()) {
        return false;
    }
    // The old path starts from the old place, so it is dropped before the agent is repositioned.
    ResetPath();
    Navigation::Place(*this, position);
    const dtCrowdAgent* ag = Navigation::CrowdAgent(*this);
    return ag && ag->state == DT_CROWDAGENT_STATE_WALKING;
}

bool NavAgent::pathPending() const {
    const dtCrowdAgent* ag = Navigation::CrowdAgent(*this);
    if (!ag) {
        return false;
    }
    // A followed target not planned for yet counts as pending too.
    return ag->targetState == DT_CROWDAGENT_TARGET_REQUESTING ||
           ag->targetState == DT_CROWDAGENT_TARGET_WAITING_FOR_QUEUE ||
           ag->targetState == DT_CROWDAGENT_TARGET_WAITING_FOR_PATH || (target_.Get() && !hasDestination_);
}

bool NavAgent::hasPath() const {
    const dtCrowdAgent* ag = Navigation::CrowdAgent(*this);
    return ag && ag->targetState == DT_CROWDAGENT_TARGET_VALID;
}

float NavAgent::remainingDistance() const {
    // Must come first: a pending request is not yet VALID and would otherwise report 0, which
    // looks like arrival.
    if (pathPending()) {
        return INFINITY;
    }
    const dtCrowdAgent* ag = Navigation::CrowdAgent(*this);
    if (!ag || ag->targetState != DT_CROWDAGENT_TARGET_VALID) {
        return 0.0f;
    }
    bool toEnd = false;
    return Navigation::PathDistance(*ag, toEnd);
}

// With no path the distance is 0, so this returns true. A stopping distance of 0.5 accepts up to
// 0.51, and a negative one counts as 0.
bool NavAgent::reachedEndOfPath() const {
    // The crowd stops steering within 0.01 of a path's end.
    return !pathPending() && remainingDistance() <= std::max(stoppingDistance_, 0.0f) + 0.01f;
}

Vector3 NavAgent::velocity() const {
    return Navigation::CrowdAgent(*this) ? velocity_ : Vector3::zero();
}

bool NavAgent::isOnNavMesh() const {
    const dtCrowdAgent* ag = Navigation::CrowdAgent(*this);
    // Also false while the agent crosses an off-mesh connection, which is a separate crowd state.
    return ag && ag->state == DT_CROWDAGENT_STATE_WALKING;
}

}  // namespace Engine
