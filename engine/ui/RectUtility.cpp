/*
 * Converts between screen points, world points and a rectangle's local space. Hit tests chain the
 * steps: screen point to the rectangle's plane, then to local space, then a comparison with the
 * bounds. A null camera selects the branch where world x and y are already screen pixels. Outputs
 * are written only on success.
 */
#include "engine/ui/RectUtility.h"

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/RectTransform.h"
#include "engine/render/Camera.h"

namespace Engine {

bool RectUtility::ScreenPointToWorldPoint(const RectTransform& rect, Vector2 screenPoint, const Camera* camera,
                                          Vector3& world) {
    const Vector3 normal = rect.rotation() * Vector3::forward();
    const Vector3 origin = rect.position();
    if (camera == nullptr) {
        // The line (x, y, t) for all t: solve for t on the plane through `origin` with `normal`.
        if (std::fabs(normal.z) < 1e-6f) {
            return false;
        }
        // For a normal of (0, 0.6, 0.8), an origin of zero and the point (0, 4), z is -(0.6 * 4) /
        // 0.8 = -3, and 0.6 * 4 + 0.8 * -3 is indeed 0.
        const float z =
            origin.z - (normal.x * (screenPoint.x - origin.x) + normal.y * (screenPoint.y - origin.y)) / normal.z;
        world = Vector3(screenPoint.x, screenPoint.y, z);
        return true;
    }
    // Two points at different depths under the same pixel give the ray's direction.
    const Vector3 from = camera->ScreenToWorldPoint(Vector3(screenPoint.x, screenPoint.y, camera->nearClipPlane()));
    const Vector3 to = camera->ScreenToWorldPoint(Vector3(screenPoint.x, screenPoint.y, camera->farClipPlane()));
    const Vector3 direction = (to - from).normalized();
    const float facing = Vector3::Dot(direction, normal);
    // The ray runs parallel to the plane, and dividing by `facing` would blow up.
    if (std::fabs(facing) < 1e-6f) {
        return false;
    }
    // Measured from the near clip plane, so a hit between the camera and that plane is negative
    // and refused too.
    const float distance = Vector3::Dot(origin - from, normal) / facing;
    if (distance < 0.0f) {
        return false;
    }
    world = from + direction * distance;
    return true;
}

bool RectUtility::ScreenPointToLocalPoint(const RectTransform& rect, Vector2 screenPoint, const Camera* camera,
                                          Vector2& local) {
    Vector3 world;
    if (!ScreenPointToWorldPoint(rect, screenPoint, camera, world)) {
        return false;
    }
    const Vector3 point = rect.InverseTransformPoint(world);
    local = Vector2(point.x, point.y);
    return true;
}

bool RectUtility::ContainsScreenPoint(const RectTransform& rect, Vector2 screenPoint, const Camera* camera) {
    Vector2 local;
    if (!ScreenPointToLocalPoint(rect, screenPoint, camera, local)) {
        return false;
    }
    const Rect r = rect.rect();
    // Edges count as inside on all four sides, so a point on the border shared by two rectangles
    // is in both.
    return local.x >= r.xMin() && local.x <= r.xMax() && local.y >= r.yMin() && local.y <= r.yMax();
}

Vector2 RectUtility::WorldToScreenPoint(const Camera* camera, const Vector3& world) {
    if (camera == nullptr) {
        return {world.x, world.y};
    }
    const Vector3 screen = camera->WorldToScreenPoint(world);
    return {screen.x, screen.y};
}

// A rotated rectangle yields its enclosing upright box, which is larger than the shape itself.
Rect RectUtility::ScreenRect(const RectTransform& rect, const Camera* camera) {
    const auto corners = rect.GetWorldCorners();
    Vector2 min = WorldToScreenPoint(camera, corners[0]);
    Vector2 max = min;
    for (const Vector3& corner : corners) {
        min = Vector2::Min(min, WorldToScreenPoint(camera, corner));
        max = Vector2::Max(max, WorldToScreenPoint(camera, corner));
    }
    return Rect::MinMaxRect(min.x, min.y, max.x, max.y);
}

RectTransform& RectUtility::RectOf(const Component& component) {
    // The result is dereferenced unchecked and callers ask repeatedly, so this relies on getting
    // the existing rectangle back when there is one.
    return *component.gameObject().AddComponent<RectTransform>();
}

}  // namespace Engine
