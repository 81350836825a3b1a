#pragma once

#include <map>
#include <optional>
#include <vector>

#include "engine/core/Handle.h"
#include "engine/math/Vector3.h"
#include "framework/core/BaseMono.h"
#include "stages/map/RoomConfig.h"
#include "stages/minimap/MinimapTypes.h"

namespace Engine {
class GameObject;
class Registry;
}  // namespace Engine

namespace Torvask {

// Paints the outline of every room on the minimap: four walls at height 4, set half a unit inwards, each broken by
// a gap two units wide at every door on it. Each segment is a pooled two-point line.
class DrawMinimapWall : public Kelvane::Core::BaseMono {
public:
    static constexpr float kWallHeight = 4.0f;
    static constexpr float kInwardOffset = 0.5f;
    static constexpr float kDoorHalfGap = 1.0f;
    static constexpr float kBoundTolerance = 0.1f;

    // A template carrying a line renderer.
    Engine::GameObject* roomWallLine = nullptr;

    // The walls of every room; lines of an earlier call go back to the pool first.
    void Draw(const std::vector<RoomConfig>& rooms);
    // The wall a door lies on (top, bottom, right, left bound, in that order, within 0.1) and its distance along
    // that wall; none when it lies on no bound.
    static std::optional<WallDoorInfo> ClassifyDoor(const Engine::Vector3& doorPos, const RoomConfig& room);
    // The segments of one wall between the gaps of its doors (clamped to the wall, overlapping gaps merged).
    void DrawWall(WallSide side, const Engine::Vector3& start, const Engine::Vector3& dir, float length,
                  const std::map<WallSide, std::vector<float>>& doors);
    // The shift that moves a wall towards the room's inside.
    static Engine::Vector3 GetInwardOffset(WallSide side, float offset);
    void SpawnLine(const Engine::Vector3& from, const Engine::Vector3& to);

    static void Reflect(Engine::Registry& registry);

private:
    std::vector<Engine::Handle<Engine::GameObject>> lines_;
};

}  // namespace Torvask
