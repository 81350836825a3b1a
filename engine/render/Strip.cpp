/*
 * Builds a camera-facing ribbon from a row of world points. A first pass measures the length up to
 * each corner; a second places two vertices per corner, to either side of the point, and joins
 * each pair to the one before with a quad.
 */
#include "engine/render/Strip.h"

#include <algorithm>
#include <vector>

#include "engine/math/Mathf.h"
#include "engine/render/Camera.h"
#include "engine/render/FrameBuilder.h"
#include "engine/render/Renderer.h"

namespace Engine {

void AppendStrip(FrameBuilder& builder, const Renderer& renderer, const Material& material,
                 std::span<const Vector3> points, const StripStyle& style) {
    const size_t count = points.size();
    if (count < 2)
        return;
    if (!builder.BeginGeometry(&renderer, material, nullptr, renderer.propertySheet()))
        return;
    const CameraView& view = builder.view();
    const bool orthographic = view.camera && view.camera->orthographic();
    // A loop visits the first point again at the end, with its own vertices, because t is 0 at the
    // start and 1 at the close.
    const size_t corners = style.loop ? count + 1 : count;

    // Fraction of the length at each corner.
    std::vector<float> along(corners, 0.0f);
    float total = 0.0f;
    for (size_t i = 1; i < corners; ++i) {
        total += Vector3::Distance(points[i % count], points[i - 1]);
        along[i] = total;
    }
    // Serves as the side direction until a corner yields one of its own.
    Vector3 lastSide = view.right;
    uint32_t previousLeft = 0;
    uint32_t previousRight = 0;
    for (size_t i = 0; i < corners; ++i) {
        const Vector3& point = points[i % count];
        Vector3 tangent;
        if (style.loop) {
            // Adding `count` before subtracting keeps the unsigned index from wrapping below zero
            // at i = 0.
            tangent = points[(i + 1) % count] - points[(i + count - 1) % count];
        } else {
            // The end points have one neighbour, so the point itself stands in for the missing
            // one.
            tangent = points[std::min(i + 1, count - 1)] - points[i == 0 ? 0 : i - 1];
        }
        // An orthographic camera looks along one direction everywhere; a perspective one sees each
        // point from its own angle.
        const Vector3 toCamera = orthographic ? -view.forward : (view.position - point).normalized();
        Vector3 side = Vector3::Cross(tangent, toCamera).normalized();
        // Coinciding neighbours, or a line running straight at the camera, leave no side; the
        // previous corner's keeps the ribbon from collapsing.
        if (side == Vector3::zero())
            side = lastSide;
        lastSide = side;
        // Corners at lengths 0, 1 and 4 get t = 0, 0.25 and 1. If all points coincide, t is spread
        // by index instead of dividing by zero.
        const float t = total > 0.0f ? along[i] / total : static_cast<float>(i) / static_cast<float>(corners - 1);
        const float halfWidth = Mathf::Lerp(style.startWidth, style.endWidth, t) * 0.5f;
        const Color32 color(Color::Lerp(style.startColor, style.endColor, t));
        const uint32_t left = builder.AddVertex(point - side * halfWidth, {t, 0.0f}, color);
        const uint32_t right = builder.AddVertex(point + side * halfWidth, {t, 1.0f}, color);
        if (i > 0)
            builder.AddQuad(previousLeft, left, previousRight, right);
        previousLeft = left;
        previousRight = right;
    }
    builder.EndGeometry();
}

Bounds StripBounds(std::span<const Vector3> points, const StripStyle& style) {
    if (points.empty())
        return {};
    Vector3 lo = points.front();
    Vector3 hi = lo;
    for (const Vector3& point : points) {
        lo = Vector3::Min(lo, point);
        hi = Vector3::Max(hi, point);
    }
    const float grow = std::max(style.startWidth, style.endWidth) * 0.5f;
    const Vector3 margin(grow, grow, grow);
    lo -= margin;
    hi += margin;
    return Bounds((lo + hi) * 0.5f, hi - lo);
}

}  // namespace Engine
