/*
 * Draws room outlines as pooled line segments with openings at the doors. For one room at a time,
 * Draw has ClassifyDoor turn door positions into distances along a wall, then DrawWall sweeps
 * along the wall and calls SpawnLine for the stretches between gaps. ClassifyDoor has to measure
 * from the same start corners that Draw passes to DrawWall, or the gaps would land in the wrong
 * place. The spawned objects are kept in lines_ so that the next Draw can return them.
 */
#include "stages/minimap/DrawMinimapWall.h"

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/reflect/Registry.h"
#include "engine/render/LineRenderer.h"
#include "framework/pooling/Pools.h"
#include "stages/map/Door.h"

namespace Torvask {

void DrawMinimapWall::Draw(const std::vector<RoomConfig>& rooms) {
    for (const auto& line : lines_) {
        // Lines that are already inactive are merely forgotten, not handed to the pool again.
        if (Engine::GameObject* object = line.Get(); object && object->activeSelf() && pools)
            pools->Despawn(*object);
    }
    lines_.clear();
    for (const RoomConfig& room : rooms) {
        std::map<WallSide, std::vector<float>> doors;
        for (const auto& handle : room.doors) {
            const Door* door = handle.Get();
            if (!door)
                continue;
            if (const auto info = ClassifyDoor(door->transform().position(), room))
                doors[info->side].push_back(info->positionAlongWall);
        }
        const float width = room.maxX - room.minX;
        const float depth = room.maxZ - room.minZ;
        DrawWall(WallSide::Top, {room.minX, kWallHeight, room.maxZ}, {1, 0, 0}, width, doors);
        DrawWall(WallSide::Right, {room.maxX, kWallHeight, room.maxZ}, {0, 0, -1}, depth, doors);
        DrawWall(WallSide::Bottom, {room.maxX, kWallHeight, room.minZ}, {-1, 0, 0}, width, doors);
        DrawWall(WallSide::Left, {room.minX, kWallHeight, room.minZ}, {0, 0, 1}, depth, doors);
    }
}

std::optional<WallDoorInfo> DrawMinimapWall::ClassifyDoor(const Engine::Vector3& doorPos, const RoomConfig& room) {
    if (std::abs(doorPos.z - room.maxZ) < kBoundTolerance)
        return WallDoorInfo{WallSide::Top, doorPos.x - room.minX};
    // The bottom wall is drawn from maxX towards minX: in a room from x = 0 to 10 a door at x = 3
    // lies 7 along it.
    if (std::abs(doorPos.z - room.minZ) < kBoundTolerance)
        return WallDoorInfo{WallSide::Bottom, room.maxX - doorPos.x};
    if (std::abs(doorPos.x - room.maxX) < kBoundTolerance)
        return WallDoorInfo{WallSide::Right, room.maxZ - doorPos.z};
    if (std::abs(doorPos.x - room.minX) < kBoundTolerance)
        return WallDoorInfo{WallSide::Left, doorPos.z - room.minZ};
    return std::nullopt;
}

void DrawMinimapWall::DrawWall(WallSide side, const Engine::Vector3& start, const Engine::Vector3& dir, float length,
                               const std::map<WallSide, std::vector<float>>& doors) {
    const Engine::Vector3 origin = start + GetInwardOffset(side, kInwardOffset);
    const auto at = [&](float along) { return origin + dir * along; };
    std::vector<float> gaps;
    if (const auto found = doors.find(side); found != doors.end())
        gaps = found->second;
    // The sweep below only moves forward, so it needs the doors in ascending order.
    std::sort(gaps.begin(), gaps.end());
    float drawnTo = 0.0f;
    for (const float door : gaps) {
        const float gapStart = std::clamp(door - kDoorHalfGap, 0.0f, length);
        const float gapEnd = std::clamp(door + kDoorHalfGap, 0.0f, length);
        if (drawnTo < gapStart)
            SpawnLine(at(drawnTo), at(gapStart));
        drawnTo = std::max(drawnTo, gapEnd);
    }
    if (length > drawnTo)
        SpawnLine(at(drawnTo), at(length));
}

Engine::Vector3 DrawMinimapWall::GetInwardOffset(WallSide side, float offset) {
    switch (side) {
        case WallSide::Top:
            return {0, 0, -offset};
        case WallSide::Right:
            return {-offset, 0, 0};
        case WallSide::Bottom:
            return {0, 0, offset};
        case WallSide::Left:
            return {offset, 0, 0};
    }
    return Engine::Vector3::zero();
}

void DrawMinimapWall::SpawnLine(const Engine::Vector3& from, const Engine::Vector3& to) {
    if (!roomWallLine || !pools)
        return;
    Engine::GameObject* object = pools->Spawn(*roomWallLine, &transform(), true);
    if (!object)
        return;
    // Stored before the renderer is looked up, so an object without one still goes back to the
    // pool on the next Draw.
    lines_.emplace_back(object);
    if (auto* line = object->GetComponent<Engine::LineRenderer>()) {
        // The points come from room bounds, which are compared with world door positions, so the
        // parent's transform must not be applied to them.
        line->useWorldSpace = true;
        line->SetPositions({from, to});
    }
}

void DrawMinimapWall::Reflect(Engine::Registry& registry) {
    registry.Class<DrawMinimapWall, Kelvane::Core::BaseMono>("Torvask::DrawMinimapWall")
        .Field("roomWallLine", &DrawMinimapWall::roomWallLine);
}

}  // namespace Torvask
