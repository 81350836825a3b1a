#pragma once

#include <vector>

#include "engine/core/Handle.h"
#include "engine/math/Vector3.h"
#include "framework/core/BaseMono.h"
#include "stages/map/RoomConfig.h"
#include "stages/minimap/MinimapTypes.h"

namespace Engine {
class LineRenderer;
class Registry;
}  // namespace Engine

namespace Torvask {

// Traces on the minimap the way the hero took: from room centre to door, and through each room left behind along
// its shape: a U between doors on one side, an L round a corner, a Z (or a rounded S when its middle leg is short)
// between opposite sides. Points lie at height 0; the line always ends at the centre of the hero's room.
class DrawMapPath : public Kelvane::Core::BaseMono {
public:
    static constexpr float kBoundTolerance = 0.1f;
    static constexpr int kSmoothness = 5;
    // Below this on both axes the middle leg of a Z is drawn as a curve.
    static constexpr float kShortLeg = 2.0f;

    Engine::Handle<Engine::LineRenderer> path;
    std::vector<Engine::Vector3> pathPoints;

    // An empty path.
    void Initialize() override;
    void AddPoint(const Engine::Vector3& point);
    // The way through the room from the door at `doorA` (the path's last point but one) to the door at `doorB`; it
    // replaces the room's centre the path ended at.
    void DrawSmartPath(const RoomConfig& room, const Engine::Vector3& doorA, const Engine::Vector3& doorB);

    // The bound a door lies on, within 0.1: left, right, bottom, otherwise top.
    static DoorSide GetDoorSide(const Engine::Vector3& door, const RoomConfig& room);
    static PathMapType GetPathType(DoorSide a, DoorSide b);
    void AddSameSidePath(const RoomConfig& room, const Engine::Vector3& a, const Engine::Vector3& b, DoorSide side);
    void AddOppositeZPath(const Engine::Vector3& a, const Engine::Vector3& b, DoorSide sideA);
    void AddCornerLPath(const Engine::Vector3& a, const Engine::Vector3& b, DoorSide sideA);
    // The cubic curve through the four points, sampled at t = i / smoothness for i = 0 .. smoothness.
    void AddRoundedCorner(const Engine::Vector3& p0, const Engine::Vector3& p1, const Engine::Vector3& p2,
                          const Engine::Vector3& p3, int smoothness);
    void UpdateLineRenderer();

    static void Reflect(Engine::Registry& registry);
};

}  // namespace Torvask
