#pragma once

#include "engine/math/Rect.h"
#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"

namespace Engine {

class Camera;
class Component;
class RectTransform;

// Conversions between screen points and rectangles. Without a camera (overlay canvases, whose world space is screen
// pixels) a screen point stands for the line through it perpendicular to the screen; with one, for the camera's ray
// through it.
class RectUtility {
public:
    // Where the screen point's line meets the rectangle's plane, in world space; false when the plane is edge-on or
    // behind the camera.
    static bool ScreenPointToWorldPoint(const RectTransform& rect, Vector2 screenPoint, const Camera* camera,
                                        Vector3& world);
    // The same point in the rectangle's local space (origin at its pivot).
    static bool ScreenPointToLocalPoint(const RectTransform& rect, Vector2 screenPoint, const Camera* camera,
                                        Vector2& local);
    static bool ContainsScreenPoint(const RectTransform& rect, Vector2 screenPoint, const Camera* camera);
    static Vector2 WorldToScreenPoint(const Camera* camera, const Vector3& world);
    // The screen-space bounds of the rectangle's world corners.
    static Rect ScreenRect(const RectTransform& rect, const Camera* camera);
    // The rectangle of a component's object, turning its transform into one if needed (interface components work on
    // rectangles even before their object first activates).
    static RectTransform& RectOf(const Component& component);
};

}  // namespace Engine
