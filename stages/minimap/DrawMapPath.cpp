/*
 * Keeps a list of points and hands the whole list to the line renderer after a change. AddPoint
 * appends one point as given, while DrawSmartPath drops the trailing point, finds the bound each
 * door lies on, and lets that pair choose the helper that appends the bends and the second door.
 * The helpers only grow pathPoints, rely on the first door already being in it, and leave the
 * refresh to DrawSmartPath.
 */
#include "stages/minimap/DrawMapPath.h"

#include <cmath>

#include "engine/reflect/Registry.h"
#include "engine/render/LineRenderer.h"

namespace Torvask {

namespace {
Engine::Vector3 Flat(float x, float z) {
    return {x, 0.0f, z};
}
bool Horizontal(DoorSide side) {
    return side == DoorSide::Left || side == DoorSide::Right;
}
}  // namespace

void DrawMapPath::Initialize() {
    BaseMono::Initialize();
    pathPoints.clear();
    UpdateLineRenderer();
}

void DrawMapPath::AddPoint(const Engine::Vector3& point) {
    pathPoints.push_back(point);
    UpdateLineRenderer();
}

void DrawMapPath::DrawSmartPath(const RoomConfig& room, const Engine::Vector3& doorA, const Engine::Vector3& doorB) {
    // Door A becomes the last point again, so the next bend joins on to it; pop_back on an empty
    // vector would be undefined.
    if (!pathPoints.empty())
        pathPoints.pop_back();
    const DoorSide sideA = GetDoorSide(doorA, room);
    const DoorSide sideB = GetDoorSide(doorB, room);
    switch (GetPathType(sideA, sideB)) {
        case PathMapType::SameSide:
            AddSameSidePath(room, doorA, doorB, sideA);
            break;
        case PathMapType::Opposite:
            AddOppositeZPath(doorA, doorB, sideA);
            break;
        case PathMapType::Corner:
            AddCornerLPath(doorA, doorB, sideA);
            break;
    }
    UpdateLineRenderer();
}

DoorSide DrawMapPath::GetDoorSide(const Engine::Vector3& door, const RoomConfig& room) {
    if (std::abs(door.x - room.minX) < kBoundTolerance)
        return DoorSide::Left;
    if (std::abs(door.x - room.maxX) < kBoundTolerance)
        return DoorSide::Right;
    if (std::abs(door.z - room.minZ) < kBoundTolerance)
        return DoorSide::Bottom;
    return DoorSide::Top;
}

PathMapType DrawMapPath::GetPathType(DoorSide a, DoorSide b) {
    if (a == b)
        return PathMapType::SameSide;
    // Equal sides have returned already, so two horizontal sides here are left and right, which
    // face each other.
    return Horizontal(a) == Horizontal(b) ? PathMapType::Opposite : PathMapType::Corner;
}

void DrawMapPath::AddSameSidePath(const RoomConfig& room, const Engine::Vector3& a, const Engine::Vector3& b,
                                  DoorSide side) {
    if (Horizontal(side)) {
        // For left doors at (x, z) = (0, 2) and (0, 8) in a room centred on x = 5 the line runs
        // (5, 2), (5, 8), then (0, 8).
        pathPoints.push_back(Flat(room.center.x, a.z));
        pathPoints.push_back(Flat(room.center.x, b.z));
    } else {
        pathPoints.push_back(Flat(a.x, room.center.z));
        pathPoints.push_back(Flat(b.x, room.center.z));
    }
    pathPoints.push_back(Flat(b.x, b.z));
}

void DrawMapPath::AddOppositeZPath(const Engine::Vector3& a, const Engine::Vector3& b, DoorSide sideA) {
    Engine::Vector3 c1, c2;
    if (Horizontal(sideA)) {
        const float mx = (a.x + b.x) / 2.0f;
        c1 = Flat(mx, a.z);
        c2 = Flat(mx, b.z);
    } else {
        const float mz = (a.z + b.z) / 2.0f;
        c1 = Flat(a.x, mz);
        c2 = Flat(b.x, mz);
    }
    // Both corners share mx or mz, so the offset between the doors alone decides: left and right
    // doors at z 2 and 3 give a leg of 1, hence a curve.
    if (std::abs(c1.x - c2.x) < kShortLeg && std::abs(c1.z - c2.z) < kShortLeg) {
        AddRoundedCorner(Flat(a.x, a.z), c1, c2, Flat(b.x, b.z), kSmoothness);
        return;
    }
    pathPoints.push_back(c1);
    pathPoints.push_back(c2);
    pathPoints.push_back(Flat(b.x, b.z));
}

void DrawMapPath::AddCornerLPath(const Engine::Vector3& a, const Engine::Vector3& b, DoorSide sideA) {
    // The bend leaves door A straight into the room: from a left door at (0, 4) to a top door at
    // (6, 10) it is (6, 4).
    pathPoints.push_back(Horizontal(sideA) ? Flat(b.x, a.z) : Flat(a.x, b.z));
    pathPoints.push_back(Flat(b.x, b.z));
}

void DrawMapPath::AddRoundedCorner(const Engine::Vector3& p0, const Engine::Vector3& p1, const Engine::Vector3& p2,
                                   const Engine::Vector3& p3, int smoothness) {
    for (int i = 0; i <= smoothness; ++i) {
        const float t = static_cast<float>(i) / static_cast<float>(smoothness);
        const float u = 1.0f - t;
        // The weights add up to 1, leaving p0 alone at t = 0 and p3 alone at t = 1; smoothness
        // must be above 0, as it is the divisor of t.
        pathPoints.push_back(p0 * (u * u * u) + p1 * (3.0f * u * u * t) + p2 * (3.0f * u * t * t) + p3 * (t * t * t));
    }
}

void DrawMapPath::UpdateLineRenderer() {
    if (Engine::LineRenderer* line = path.Get())
        line->SetPositions(pathPoints);
}

void DrawMapPath::Reflect(Engine::Registry& registry) {
    registry.Class<DrawMapPath, Kelvane::Core::BaseMono>("Torvask::DrawMapPath").Field("path", &DrawMapPath::path);
}

}  // namespace Torvask
