#pragma once

#include <cstdint>
#include <span>

#include "engine/core/Behaviour.h"
#include "engine/nav/NavMesh.h"

namespace Engine {

// The scene's navigation graph: holds the navigation mesh that agents walk on and that queries run against. The
// most recently enabled graph is the active one.
class NavGraph : public Behaviour {
public:
    NavGraph() = default;
    // A copy starts without a mesh: meshes are loaded at run time.
    NavGraph(const NavGraph& other) : Behaviour(other) {}
    ~NavGraph() override;

    // Replaces the mesh; bad bytes leave the graph without a mesh (see NavMesh::LoadFromBytes).
    bool LoadFromBytes(std::span<const uint8_t> bytes);
    void Clear();
    const NavMesh& mesh() const { return mesh_; }

    // The active graph, or null.
    static NavGraph* active();

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    NavMesh mesh_;
};

}  // namespace Engine
