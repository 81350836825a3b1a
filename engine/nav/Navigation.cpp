/*
 * Drives a Detour crowd from lists of enabled graphs, agents and cuts held in one process-wide
 * state. The graph enabled last supplies the mesh, and a change of that mesh rebuilds the crowd,
 * because a crowd and its agent indices belong to one mesh. Each update runs in a fixed order:
 * take over moves made from outside, request paths, walk final approaches directly, step the
 * crowd, then write positions back to the transforms.
 */
#include "engine/nav/Navigation.h"

#include <DetourCommon.h>
#include <DetourCrowd.h>
#include <DetourNavMeshQuery.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/nav/NavAgent.h"
#include "engine/nav/NavFormat.h"
#include "engine/nav/NavGraph.h"
#include "engine/nav/NavMesh.h"
#include "engine/nav/NavMeshCut.h"

namespace Engine {

namespace {

constexpr int kMaxAgents = 1024;
// The crowd is set up for this radius, so ParamsOf clamps larger agents to it.
constexpr float kMaxAgentRadius = 2.0f;
// Agents reach full speed (and stop) within a frame.
constexpr float kAcceleration = 1000.0f;
// A followed target is re-planned for once it has moved this far from where the path was planned to.
constexpr float kRetargetDistance = 0.1f;
// How far an agent looks for neighbours to steer around and keep apart from. The separation pushes away from every
// neighbour in this range, so a long range slows an agent that walks up to another (a chaser to its target).
constexpr float kQueryRangeInRadii = 4.0f;
// A transform this far from where the agent last put it was moved from outside.
constexpr float kMovedOutside = 1e-3f;

struct CrowdDeleter {
    void operator()(dtCrowd* crowd) const { dtFreeCrowd(crowd); }
};

// The lists do not own what they point to. An agent's registryIndex_ is its slot in `agents`, so a
// change to that list must keep the two in step.
struct State {
    std::vector<NavGraph*> graphs;  // enabled, the last one active
    std::vector<NavAgent*> agents;  // enabled
    std::vector<NavMeshCut*> cuts;  // enabled
    std::unique_ptr<dtCrowd, CrowdDeleter> crowd;
    // Holds the full-crowd error to one line until the runtime reset; a rebuilt crowd does not log
    // it again.
    bool crowdFullLogged = false;
};

State& state() {
    static State* instance = new State();  // outlives every component, whatever the exit order
    return *instance;
}

// Only the graph enabled last counts: while its mesh is not loaded the result is null, even if an
// earlier graph has one.
NavMesh* ActiveMesh() {
    State& s = state();
    if (s.graphs.empty()) {
        return nullptr;
    }
    NavGraph* graph = s.graphs.back();
    return graph->mesh().loaded() ? const_cast<NavMesh*>(&graph->mesh()) : nullptr;
}

Vector3 FromDt(const float* v) {
    return {v[0], v[1], v[2]};
}

// An item that is not in the list changes nothing, so callers may remove before adding to rule out
// duplicates.
template <class T>
void Remove(std::vector<T*>& list, T* item) {
    list.erase(std::remove(list.begin(), list.end(), item), list.end());
}

// Passes the boxes of all enabled cuts every time, because SetBlockedAreas switches on whatever
// lies outside the boxes it gets. An empty list therefore opens every cut.
void ApplyCuts() {
    NavMesh* mesh = ActiveMesh();
    if (!mesh) {
        return;
    }
    std::vector<NavBox> boxes;
    for (NavMeshCut* cut : state().cuts) {
        boxes.push_back(cut->worldBox());
    }
    mesh->SetBlockedAreas(boxes);
}

dtCrowdAgentParams ParamsOf(const NavAgent& agent, void* user) {
    dtCrowdAgentParams p{};
    p.radius = std::clamp(agent.radius(), 0.01f, kMaxAgentRadius);
    p.height = std::max(agent.height(), 0.01f);
    p.maxAcceleration = kAcceleration;
    p.maxSpeed = agent.isStopped() ? 0.0f : std::max(agent.speed(), 0.0f);
    // Radius 0.5 gives a range of 2. Without local avoidance the range is 0 and the two steering
    // flags below stay off.
    p.collisionQueryRange = agent.localAvoidance() ? p.radius * kQueryRangeInRadii : 0.0f;
    p.pathOptimizationRange = p.radius * 30.0f;
    p.separationWeight = 2.0f;
    p.updateFlags = DT_CROWD_ANTICIPATE_TURNS | DT_CROWD_OPTIMIZE_VIS | DT_CROWD_OPTIMIZE_TOPO;
    if (agent.localAvoidance()) {
        p.updateFlags |= DT_CROWD_OBSTACLE_AVOIDANCE | DT_CROWD_SEPARATION;
    }
    p.obstacleAvoidanceType = 0;
    // Filter 0 is the one RebuildCrowd limits to kWalkFlag polygons; RequestMove searches with it
    // too.
    p.queryFilterType = 0;
    p.userData = user;
    return p;
}

}  // namespace

NavMesh* Navigation::mesh() {
    return ActiveMesh();
}

// Adds up ground-plane legs: an agent at (0,0,0) with corners (3,0,0) and (3,0,4) gets 3 + 4 = 7.
// If the last corner is not the path's end, a straight leg to the corridor's target is added,
// which may be shorter than the real way.
float Navigation::PathDistance(const dtCrowdAgent& ag, bool& toEnd) {
    toEnd = false;
    if (ag.ncorners == 0) {
        toEnd = true;
        return dtVdist2D(ag.npos, ag.corridor.getTarget());
    }
    float distance = dtVdist2D(ag.npos, &ag.cornerVerts[0]);
    for (int i = 1; i < ag.ncorners; ++i) {
        distance += dtVdist2D(&ag.cornerVerts[(i - 1) * 3], &ag.cornerVerts[i * 3]);
    }
    toEnd = (ag.cornerFlags[ag.ncorners - 1] & DT_STRAIGHTPATH_END) != 0;
    if (!toEnd) {
        distance += dtVdist2D(&ag.cornerVerts[(ag.ncorners - 1) * 3], ag.corridor.getTarget());
    }
    return distance;
}

NavGraph* Navigation::ActiveGraph() {
    return state().graphs.empty() ? nullptr : state().graphs.back();
}

dtCrowd* Navigation::crowd() {
    return state().crowd.get();
}

dtCrowdAgent* Navigation::CrowdAgent(const NavAgent& agent) {
    dtCrowd* c = crowd();
    if (!c || agent.crowdIndex_ < 0) {
        return nullptr;
    }
    return c->getEditableAgent(agent.crowdIndex_);
}

// Puts every enabled agent into a fresh crowd on the active mesh (or drops the crowd when there is none).
void Navigation::RebuildCrowd() {
    State& s = state();
    s.crowd.reset();
    // These indices belong to the crowd just freed. Left in place, they would make Place remove
    // agents from the new crowd.
    for (NavAgent* agent : s.agents) {
        agent->crowdIndex_ = -1;
    }
    NavMesh* mesh = ActiveMesh();
    if (!mesh) {
        return;
    }
    // Before any agent is placed, so that placing sees the mesh with its current cuts.
    ApplyCuts();
    s.crowd.reset(dtAllocCrowd());
    if (!s.crowd || !s.crowd->init(kMaxAgents, kMaxAgentRadius, mesh->detour())) {
        Log::Error("Navigation: cannot set up the agent crowd");
        s.crowd.reset();
        return;
    }
    // Adding an agent searches the mesh with this filter, so its flags must be set before the loop
    // below.
    s.crowd->getEditableFilter(0)->setIncludeFlags(NavFormat::kWalkFlag);
    s.crowd->getEditableFilter(0)->setExcludeFlags(0);
    for (NavAgent* agent : s.agents) {
        Place(*agent, agent->transform().position());
    }
}

void Navigation::GraphEnabled(NavGraph& graph) {
    State& s = state();
    // Taking the graph out first also moves one that is already listed to the end, which makes it
    // the active one.
    Remove(s.graphs, &graph);
    s.graphs.push_back(&graph);
    RebuildCrowd();
}

void Navigation::GraphDisabled(NavGraph& graph) {
    State& s = state();
    // Has to be read before the removal. Disabling a graph that is not active leaves the crowd
    // alone.
    const bool wasActive = !s.graphs.empty() && s.graphs.back() == &graph;
    Remove(s.graphs, &graph);
    if (wasActive) {
        RebuildCrowd();
    }
}

void Navigation::MeshChanged(NavGraph& graph) {
    State& s = state();
    if (!s.graphs.empty() && s.graphs.back() == &graph) {
        RebuildCrowd();
    }
}

// Serves enabling, disabling and resizing alike. The crowd is not rebuilt, so agents keep their
// slots and paths.
void Navigation::CutsChanged(NavMeshCut& cut, bool enabled) {
    State& s = state();
    Remove(s.cuts, &cut);
    if (enabled) {
        s.cuts.push_back(&cut);
    }
    ApplyCuts();
}

void Navigation::AgentEnabled(NavAgent& agent) {
    State& s = state();
    agent.registryIndex_ = static_cast<int>(s.agents.size());
    s.agents.push_back(&agent);
    agent.crowdIndex_ = -1;
    // Without a crowd the agent just waits in the list until RebuildCrowd places it.
    if (s.crowd) {
        Place(agent, agent.transform().position());
    }
}

void Navigation::AgentDisabled(NavAgent& agent) {
    State& s = state();
    if (agent.crowdIndex_ >= 0 && s.crowd) {
        s.crowd->removeAgent(agent.crowdIndex_);
    }
    agent.crowdIndex_ = -1;
    if (agent.registryIndex_ >= 0) {
        // The last agent fills the gap: disabling A in [A, B, C] leaves [C, B] with C at index 0.
        // The order of agents is not kept.
        NavAgent* last = s.agents.back();
        s.agents[static_cast<size_t>(agent.registryIndex_)] = last;
        last->registryIndex_ = agent.registryIndex_;
        s.agents.pop_back();
        // Comes last, because an agent that is itself the final entry has just had its index
        // written back.
        agent.registryIndex_ = -1;
    }
}

void Navigation::Place(NavAgent& agent, const Vector3& position) {
    State& s = state();
    if (!s.crowd) {
        return;
    }
    if (agent.crowdIndex_ >= 0) {
        s.crowd->removeAgent(agent.crowdIndex_);
        agent.crowdIndex_ = -1;
    }
    const float pos[3] = {position.x, position.y, position.z};
    const dtCrowdAgentParams params = ParamsOf(agent, &agent);
    // Negative when all kMaxAgents slots are taken. The agent stays listed and is tried again by a
    // later Place.
    agent.crowdIndex_ = s.crowd->addAgent(pos, &params);
    agent.paramsDirty_ = false;
    if (agent.crowdIndex_ < 0) {
        if (!s.crowdFullLogged) {
            Log::Error("Navigation: more than " + std::to_string(kMaxAgents) + " agents; '" + agent.name() +
                       "' stands still");
            s.crowdFullLogged = true;
        }
        return;
    }
    const dtCrowdAgent* ag = s.crowd->getAgent(agent.crowdIndex_);
    const Vector3 placed = FromDt(ag->npos);
    // The walking state means a polygon was found near the position; otherwise the transform stays
    // where it is.
    if (ag->state == DT_CROWDAGENT_STATE_WALKING && !(placed == position)) {
        agent.transform().SetPosition(placed);
    }
    // Read back from the transform rather than taken from `placed`, so rounding on the way does
    // not look like an outside move in Update.
    agent.writtenPosition_ = agent.transform().position();
    agent.velocity_ = Vector3::zero();
    // A newly added crowd agent has no target, so one that was moved or rebuilt asks for its
    // destination again.
    if (agent.hasDestination_) {
        RequestMove(agent, agent.destination_);
    }
}

bool Navigation::RequestMove(NavAgent& agent, const Vector3& point) {
    dtCrowd* c = crowd();
    dtCrowdAgent* ag = CrowdAgent(agent);
    NavMesh* m = mesh();
    if (!c || !ag || !m || ag->state != DT_CROWDAGENT_STATE_WALKING) {
        return false;
    }
    const float p[3] = {point.x, point.y, point.z};
    const float extents[3] = {NavMesh::kSearchHorizontal, NavMesh::kSearchVertical, NavMesh::kSearchHorizontal};
    dtPolyRef ref = 0;
    float nearest[3];
    // The search also succeeds when its box holds no polygon. Only ref 0 tells, and `nearest` is
    // then not filled in.
    if (dtStatusFailed(m->query()->findNearestPoly(p, extents, c->getFilter(0), &ref, nearest)) || ref == 0) {
        return false;
    }
    return c->requestMoveTarget(agent.crowdIndex_, ref, nearest);
}

void Navigation::Update(float deltaTime) {
    State& s = state();
    // Written this way round to reject NaN as well; a zero step would divide by zero further down.
    if (!s.crowd || !(deltaTime > 0.0f)) {
        return;
    }
    for (NavAgent* agent : s.agents) {
        // The transform was moved from outside: the agent goes there.
        if ((agent->transform().position() - agent->writtenPosition_).sqrMagnitude() > kMovedOutside * kMovedOutside) {
            Place(*agent, agent->transform().position());
        }
        // Fetched after Place, which may have given the agent another slot.
        dtCrowdAgent* ag = CrowdAgent(*agent);
        if (!ag) {
            continue;
        }
        if (Transform* target = agent->target_.Get()) {
            const Vector3 at = target->position();
            // Compared with the last requested point, not last frame's, so slow drift adds up: at
            // 0.04 a frame the third frame reaches 0.12 and asks again.
            if (!agent->hasDestination_ ||
                (at - agent->requestedTarget_).sqrMagnitude() > kRetargetDistance * kRetargetDistance) {
                agent->hasDestination_ = true;
                agent->destination_ = at;
                agent->requestedTarget_ = at;
                RequestMove(*agent, at);
            }
        }
        // Copies the whole parameter set, top speed included, so it must run before maxSpeed is
        // overridden below.
        if (agent->paramsDirty_) {
            const dtCrowdAgentParams params = ParamsOf(*agent, agent);
            s.crowd->updateAgentParameters(agent->crowdIndex_, &params);
            agent->paramsDirty_ = false;
        }
        // Speed for this step. Within the stopping distance the agent stands. On the final approach it steps
        // straight along its corners itself, exactly up to the stopping distance: the crowd would slow down there,
        // and its avoidance keeps it off the end of a path that ends against an edge. A point asked for this frame
        // is not planned yet; that near, the straight line is its path (characters are pushed and dash by a point a
        // step ahead every frame).
        agent->stepVelocity_ = Vector3::zero();
        float speed = agent->isStopped() ? 0.0f : std::max(agent->speed(), 0.0f);
        bool toEnd = false;
        float remaining = 0.0f;
        const float* toward = nullptr;
        if (speed > 0.0f && ag->targetState == DT_CROWDAGENT_TARGET_VALID) {
            remaining = PathDistance(*ag, toEnd);
            toward = ag->ncorners > 0 ? &ag->cornerVerts[0] : ag->corridor.getTarget();
        } else if (speed > 0.0f && ag->targetState == DT_CROWDAGENT_TARGET_REQUESTING && !agent->target_) {
            remaining = dtVdist2D(ag->npos, ag->targetPos);
            toEnd = true;
            toward = ag->targetPos;
        }
        if (toEnd) {
            const float stop = std::max(agent->stoppingDistance(), 0.0f);
            // With radius 0.5, speed 4, a 0.02 s step and stopping distance 1, the limit is max(1,
            // 1.08) = 1.08. At 1.05 remaining the step is min(0.08, 0.05, length), which ends at
            // distance 1 unless the corner is nearer.
            if (remaining < std::max(ag->params.radius * 2.0f, stop + speed * deltaTime)) {
                const float dx = toward[0] - ag->npos[0];
                const float dz = toward[2] - ag->npos[2];
                const float length = std::sqrt(dx * dx + dz * dz);
                const float step = std::min({speed * deltaTime, remaining - stop, length});
                // Zero or negative means already within the stopping distance. A positive step
                // also implies a length above zero, so the divisions hold.
                if (step > 0.0f) {
                    const float end[3] = {ag->npos[0] + dx * step / length, ag->npos[1],
                                          ag->npos[2] + dz * step / length};
                    // Moving through the corridor keeps the step on the mesh and the corridor in
                    // line with the position; changing npos alone would part them.
                    ag->corridor.movePosition(end, mesh()->query(), s.crowd->getFilter(0));
                    dtVcopy(ag->npos, ag->corridor.getPos());
                    agent->stepVelocity_ = Vector3(dx, 0, dz) * (step / length / deltaTime);
                }
                speed = 0.0f;
            }
        }
        // Zero on the final approach, so the crowd does not walk the same stretch again. Set anew
        // each frame, so normal speed returns by itself.
        ag->params.maxSpeed = speed;
    }

    // Plans the requested paths and moves all agents, so positions are final only after it; hence
    // the second loop.
    s.crowd->update(deltaTime, nullptr);

    for (NavAgent* agent : s.agents) {
        const dtCrowdAgent* ag = CrowdAgent(*agent);
        if (!ag || ag->state != DT_CROWDAGENT_STATE_WALKING) {
            continue;
        }
        const Vector3 position = FromDt(ag->npos);
        if (!(position == agent->writtenPosition_)) {
            agent->transform().SetPosition(position);
        }
        agent->writtenPosition_ = agent->transform().position();
        // An agent whose moveFrame_ is this frame keeps the velocity it has. For others the direct
        // step and the crowd's velocity are added, as the crowd's part leaves out the direct step.
        if (agent->moveFrame_ != Time::frameCount()) {
            agent->velocity_ = agent->stepVelocity_ + Vector3(ag->vel[0], ag->vel[1], ag->vel[2]);
        }
    }
}

void Navigation::Install() {
    Runtime::AddHook(FramePhase::AfterUpdate, [] { Update(Time::deltaTime()); });
    Runtime::AddHook(FramePhase::Reset, [] {
        State& s = state();
        s.graphs.clear();
        s.agents.clear();
        s.cuts.clear();
        s.crowd.reset();
        s.crowdFullLogged = false;
    });
}

}  // namespace Engine
