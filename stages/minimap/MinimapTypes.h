#pragma once

namespace Torvask {

// Which bound of a room a door lies on; top is the greatest z.
enum class DoorSide { Left = 0, Right = 1, Top = 2, Bottom = 3 };

// The shape of the minimap path between two doors of one room.
enum class PathMapType { SameSide = 0, Corner = 1, Opposite = 2 };

// The four walls of a room, clockwise seen from above.
enum class WallSide { Top = 0, Right = 1, Bottom = 2, Left = 3 };

// A door on a wall: its distance from the wall's start, along the wall's drawing direction.
struct WallDoorInfo {
    WallSide side = WallSide::Top;
    float positionAlongWall = 0.0f;
};

}  // namespace Torvask
