#include "engine/ui/RectUtility.h"

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/RectTransform.h"

namespace Engine {

bool RectUtility::ScreenPointToWorldPoint(const RectTransform& rect, Vector2 screenPoint, Vector3& world) {
    const Vector3 normal = rect.rotation() * Vector3::forward();
    const Vector3 origin = rect.position();
    // The line (x, y, t) for all t: solve for t on the plane through `origin` with `normal`.
    if (std::fabs(normal.z) < 1e-6f) {
        return false;
    }
    const float z =
        origin.z - (normal.x * (screenPoint.x - origin.x) + normal.y * (screenPoint.y - origin.y)) / normal.z;
    world = Vector3(screenPoint.x, screenPoint.y, z);
    return true;
}

bool RectUtility::ScreenPointToLocalPoint(const RectTransform& rect, Vector2 screenPoint, Vector2& local) {
    Vector3 world;
    if (!ScreenPointToWorldPoint(rect, screenPoint, world)) {
        return false;
    }
    const Vector3 point = rect.InverseTransformPoint(world);
    local = Vector2(point.x, point.y);
    return true;
}

bool RectUtility::ContainsScreenPoint(const RectTransform& rect, Vector2 screenPoint) {
    Vector2 local;
    if (!ScreenPointToLocalPoint(rect, screenPoint, local)) {
        return false;
    }
    const Rect r = rect.rect();
    return local.x >= r.xMin() && local.x <= r.xMax() && local.y >= r.yMin() && local.y <= r.yMax();
}

Rect RectUtility::ScreenRect(const RectTransform& rect) {
    const auto corners = rect.GetWorldCorners();
    Vector2 min(corners[0].x, corners[0].y);
    Vector2 max = min;
    for (const Vector3& corner : corners) {
        min = Vector2::Min(min, WorldToScreenPoint(corner));
        max = Vector2::Max(max, WorldToScreenPoint(corner));
    }
    return Rect::MinMaxRect(min.x, min.y, max.x, max.y);
}

RectTransform& RectUtility::RectOf(const Component& component) {
    return *component.gameObject().AddComponent<RectTransform>();
}

}  // namespace Engine
