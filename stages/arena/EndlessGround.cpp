/*
 * Keeps one ground tile under the hero by snapping it to the centre of the grid cell the hero
 * stands in. Each Tick turns the hero's position into a cell and compares it with the one
 * remembered from the tick before. Both tile sizes must be above 0, because the cell is found by
 * dividing by them.
 */
#include "stages/arena/EndlessGround.h"

#include "combat/characters/Player.h"
#include "engine/reflect/Registry.h"

namespace Torvask {

void EndlessGround::Initialize() {
    BaseMono::Initialize();
    transform().SetPosition(Engine::Vector3::zero());
    // Taken again from the pool, the ground stands on the origin's cell.
    oldPlayerCoords = {};
}

void EndlessGround::Tick() {
    BaseMono::Tick();
    MoveGround();
}

void EndlessGround::MoveGround() {
    const Player* hero = player ? player->Value().Get() : nullptr;
    if (!hero)
        return;
    const GridCell cell = Vector3ToCoords(hero->transform().position());
    // With a tile size of 10, a hero at x = 14 is in cell floor(19 / 10) = 1 and the ground stands
    // at x = 10; at x = 16 the cell is 2 and it jumps to 20.
    if (cell != oldPlayerCoords)
        transform().SetPosition({tileSize.x * static_cast<float>(cell.x), 0, tileSize.y * static_cast<float>(cell.y)});
    oldPlayerCoords = cell;
}

GridCell EndlessGround::Vector3ToCoords(const Engine::Vector3& pos) const {
    return GridCell::Of(pos, tileSize);
}

void EndlessGround::Reflect(Engine::Registry& registry) {
    registry.Class<EndlessGround, Kelvane::Core::BaseMono>("Torvask::EndlessGround")
        .Field("player", &EndlessGround::player)
        .Field("tileSize", &EndlessGround::tileSize);
}

}  // namespace Torvask
