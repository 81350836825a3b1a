#pragma once

#include "framework/core/BaseMono.h"
#include "stages/arena/GridCell.h"

namespace Engine {
class Registry;
}

namespace Torvask {

class PlayerVariable;

// The arena's ground: a tile that jumps after the hero cell by cell, so the hero never reaches its edge.
class EndlessGround : public Kelvane::Core::BaseMono {
public:
    PlayerVariable* player = nullptr;
    // The cell size on x and z.
    Engine::Vector2 tileSize{1.0f, 1.0f};
    GridCell oldPlayerCoords;

    // Moves the ground to the world origin.
    void Initialize() override;
    void Tick() override;
    // The ground moves to the hero's cell when the hero has left the cell it was in.
    void MoveGround();
    // The cell holding the point; cells are centred on multiples of the tile size.
    GridCell Vector3ToCoords(const Engine::Vector3& pos) const;

    static void Reflect(Engine::Registry& registry);
};

}  // namespace Torvask
