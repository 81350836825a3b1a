/*
 * Registers the navigation components under their full names, each with Behaviour as its base, and
 * binds properties to getter and setter pairs rather than to the fields.
 */
#include "engine/nav/NavTypes.h"

#include "engine/nav/NavAgent.h"
#include "engine/nav/NavGraph.h"
#include "engine/nav/NavMeshCut.h"
#include "engine/reflect/Registry.h"

namespace Engine {

void RegisterNavTypes(Registry& registry) {
    registry.Class<NavGraph, Behaviour>("Engine::NavGraph");
    // Both setters report to Navigation while the cut is registered, so a changed size or centre
    // reaches the mesh at once.
    registry.Class<NavMeshCut, Behaviour>("Engine::NavMeshCut")
        .Property("size", &NavMeshCut::size, &NavMeshCut::SetSize)
        .Property("center", &NavMeshCut::center, &NavMeshCut::SetCenter);
    registry.Class<NavAgent, Behaviour>("Engine::NavAgent")
        .Property("speed", &NavAgent::speed, &NavAgent::SetSpeed)
        .Property("radius", &NavAgent::radius, &NavAgent::SetRadius)
        .Property("height", &NavAgent::height, &NavAgent::SetHeight)
        .Property("stoppingDistance", &NavAgent::stoppingDistance, &NavAgent::SetStoppingDistance)
        .Property("localAvoidance", &NavAgent::localAvoidance, &NavAgent::SetLocalAvoidance);
}

}  // namespace Engine
