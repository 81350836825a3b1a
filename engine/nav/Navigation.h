#pragma once

#include "engine/math/Vector3.h"

class dtCrowd;
struct dtCrowdAgent;

namespace Engine {

class NavAgent;
class NavGraph;
class NavMesh;
class NavMeshCut;

// Runs the agents of the active navigation graph: once a frame after Update it plans pending paths, steers every
// agent (with local avoidance among those that have it on) and moves their transforms. Main thread only.
class Navigation {
public:
    // The active graph's mesh when it has one loaded, else null.
    static NavMesh* mesh();

    // One step of every agent by deltaTime seconds.
    static void Update(float deltaTime);

    // Installs the agent step after each frame's Update (on game time) and the clean-up on runtime reset.
    static void Install();

private:
    friend class NavAgent;
    friend class NavGraph;
    friend class NavMeshCut;

    static NavGraph* ActiveGraph();
    static void GraphEnabled(NavGraph& graph);
    static void GraphDisabled(NavGraph& graph);
    // The graph's mesh was loaded or cleared.
    static void MeshChanged(NavGraph& graph);
    static void CutsChanged(NavMeshCut& cut, bool enabled);
    // Puts every enabled agent into a fresh crowd on the active mesh (or drops the crowd when there is none).
    static void RebuildCrowd();

    static void AgentEnabled(NavAgent& agent);
    static void AgentDisabled(NavAgent& agent);
    static dtCrowdAgent* CrowdAgent(const NavAgent& agent);
    static dtCrowd* crowd();
    // Puts the agent into the crowd at its transform's position (again, when it was in already).
    static void Place(NavAgent& agent, const Vector3& position);
    static bool RequestMove(NavAgent& agent, const Vector3& point);
    // Distance over the ground along the agent's path corners to the end of its path (or toward it when the
    // corners stop short, `toEnd` false).
    static float PathDistance(const dtCrowdAgent& agent, bool& toEnd);
};

}  // namespace Engine
