#pragma once

#include <cstdint>
#include <vector>

#include "engine/math/Vector3.h"
#include "engine/nav/NavBox.h"

namespace Engine {

struct NavBakeSettings {
    float cellSize = 0.1f;
    float cellHeight = 0.05f;
    float agentRadius = 0.4f;
    float agentHeight = 2.0f;
    float agentMaxClimb = 0.4f;
    float agentMaxSlope = 45.0f;
};

struct NavBakeInput {
    // Walkable ground as triangles (indices in threes); faces steeper than the slope limit are not walked on.
    std::vector<Vector3> vertices;
    std::vector<int> triangles;
    // Solid volumes standing on the ground: nothing walks through them, and agents keep their radius away.
    std::vector<NavBox> obstacles;
    // Areas that become polygons of their own so that they can be switched off at run time (doorways).
    std::vector<NavBox> cuts;
};

class GameObject;

// Builds navigation meshes.
class NavBaker {
public:
    // The bake input of a level: the non-trigger colliders under `root` (inactive ones included) on the ground
    // layers give the walkable triangles, those on the obstacle layers give obstacle boxes (a collider's bounding
    // box where it is not a box) unless their object carries a navigation cut, and the navigation cuts give the cut
    // boxes.
    static NavBakeInput Collect(const GameObject& root, int groundLayerMask, int obstacleLayerMask);
    // The bytes of the baked mesh for NavMesh::LoadFromBytes; empty, with the reason logged, when nothing walkable
    // comes out of the input.
    static std::vector<uint8_t> Bake(const NavBakeInput& input, const NavBakeSettings& settings = {});
};

}  // namespace Engine
