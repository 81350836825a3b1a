#pragma once

#include "engine/math/Rect.h"
#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"

namespace Engine {

class Component;
class RectTransform;

// Conversions between screen points and rectangles of screen-space canvases, whose world space is screen pixels:
// a screen point stands for the line through it perpendicular to the screen.
class RectUtility {
public:
    // Where the screen point's line meets the rectangle's plane, in world space; false when the plane is edge-on.
    static bool ScreenPointToWorldPoint(const RectTransform& rect, Vector2 screenPoint, Vector3& world);
    // The same point in the rectangle's local space (origin at its pivot).
    static bool ScreenPointToLocalPoint(const RectTransform& rect, Vector2 screenPoint, Vector2& local);
    static bool ContainsScreenPoint(const RectTransform& rect, Vector2 screenPoint);
    static Vector2 WorldToScreenPoint(const Vector3& world) { return {world.x, world.y}; }
    // The screen-space bounds of the rectangle's world corners.
    static Rect ScreenRect(const RectTransform& rect);
    // The rectangle of a component's object, turning its transform into one if needed (interface components work on
    // rectangles even before their object first activates).
    static RectTransform& RectOf(const Component& component);
};

}  // namespace Engine
