/*
 * Holds a mesh and reports the graph's enabling, disabling, destruction and mesh changes to
 * Navigation, which answers which graph is active.
 */
#include "engine/nav/NavGraph.h"

#include "engine/nav/Navigation.h"

namespace Engine {

NavGraph::~NavGraph() {
    Navigation::GraphDisabled(*this);
}

bool NavGraph::LoadFromBytes(std::span<const uint8_t> bytes) {
    const bool loaded = mesh_.LoadFromBytes(bytes);
    // Sent after a failed load too, because the old mesh is already gone by then.
    Navigation::MeshChanged(*this);
    return loaded;
}

void NavGraph::Clear() {
    mesh_.Clear();
    Navigation::MeshChanged(*this);
}

NavGraph* NavGraph::active() {
    return Navigation::ActiveGraph();
}

void NavGraph::OnEnable() {
    Navigation::GraphEnabled(*this);
}

void NavGraph::OnDisable() {
    Navigation::GraphDisabled(*this);
}

}  // namespace Engine
