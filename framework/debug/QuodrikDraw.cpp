/*
 * Breaks arrows, circles and arcs into single line segments for debug display. Arrow and Circle
 * work out the end points and hand each segment to a LineSink, so the same geometry serves both
 * timed debug lines and gizmo lines. DebugLine fixes colour and duration when the sink is made;
 * GizmoLine passes neither. Circles and arcs lie in the XZ plane at the centre's height.
 */
#include <cmath>
#include <functional>

#include "engine/core/DebugDraw.h"
#include "engine/math/Mathf.h"
#include "engine/math/Quaternion.h"
#include "framework/debug/Quodrik.h"

namespace Kelvane::DebugUtils {

namespace {
using Engine::Color;
using Engine::DebugDraw;
using Engine::Quaternion;
using Engine::Vector3;
using LineSink = std::function<void(const Vector3&, const Vector3&)>;

constexpr float kTwoPi = 6.2831855f;

// The shaft and the two head lines from the tip, turned 180 ± angle degrees about the vertical from the direction.
void Arrow(const Vector3& pos, const Vector3& direction, float headLength, float headAngle, const LineSink& line) {
    const Vector3 tip = pos + direction;
    line(pos, tip);
    const Quaternion look = Quaternion::LookRotation(direction);
    // The rightmost turn applies first: forward is yawed in the arrow's own frame, by 200 and 160
    // degrees for a headAngle of 20, and look then carries it into the world.
    const Vector3 right = look * Quaternion::Euler(0, 180 + headAngle, 0) * Vector3::forward();
    const Vector3 left = look * Quaternion::Euler(0, 180 - headAngle, 0) * Vector3::forward();
    line(tip, tip + right * headLength);
    line(tip, tip + left * headLength);
}

void Circle(const Vector3& center, float radius, float step, const LineSink& line) {
    auto point = [&](float angle) { return center + Vector3(radius * std::cos(angle), 0, radius * std::sin(angle)); };
    const Vector3 first = point(0);
    Vector3 previous = first;
    // The step is in radians and must be positive, or the loop would not end. With 0.1 the last
    // index is 62 (6.2 rad), and the closing line after the loop covers the remaining 0.083 rad.
    for (int index = 1; static_cast<float>(index) * step < kTwoPi; ++index) {
        const Vector3 next = point(static_cast<float>(index) * step);
        line(previous, next);
        previous = next;
    }
    line(previous, first);
}

LineSink DebugLine(const Color& color, float duration) {
    return
        [color, duration](const Vector3& from, const Vector3& to) { DebugDraw::DrawLine(from, to, color, duration); };
}

LineSink GizmoLine() {
    return [](const Vector3& from, const Vector3& to) { DebugDraw::DrawGizmoLine(from, to); };
}
}  // namespace

void Quodrik::DrawArrow(const Vector3& pos, const Vector3& direction, float arrowHeadLength, float arrowHeadAngle) {
    Arrow(pos, direction, arrowHeadLength, arrowHeadAngle, DebugLine(Color::white(), 0));
}

void Quodrik::DrawArrow(const Vector3& pos, const Vector3& direction, const Color& color, float arrowHeadLength,
                        float arrowHeadAngle) {
    Arrow(pos, direction, arrowHeadLength, arrowHeadAngle, DebugLine(color, 0));
}

void Quodrik::DrawArrow(const Vector3& pos, const Vector3& direction, float duration, const Color& color,
                        float arrowHeadLength, float arrowHeadAngle) {
    Arrow(pos, direction, arrowHeadLength, arrowHeadAngle, DebugLine(color, duration));
}

void Quodrik::DrawArrowGizmo(const Vector3& pos, const Vector3& direction, float arrowHeadLength,
                             float arrowHeadAngle) {
    Arrow(pos, direction, arrowHeadLength, arrowHeadAngle, GizmoLine());
}

void Quodrik::DrawArrowGizmo(const Vector3& pos, const Vector3& direction, const Color& color, float arrowHeadLength,
                             float arrowHeadAngle) {
    // The gizmo sink carries no colour, so it has to be set before the first line; it is not put
    // back here.
    DebugDraw::SetGizmoColor(color);
    Arrow(pos, direction, arrowHeadLength, arrowHeadAngle, GizmoLine());
}

void Quodrik::DrawCircle(const Vector3& center, float radius) {
    Circle(center, radius, 0.1f, DebugLine(Color::white(), 0));
}

void Quodrik::DrawCircleGizmo(const Vector3& center, float radius, int pointNum) {
    if (pointNum <= 0)
        return;
    Circle(center, radius, kTwoPi / static_cast<float>(pointNum), GizmoLine());
}

void Quodrik::DrawArcGizmo(const Vector3& center, float radius, float angle1, float angle2, int resolution,
                           bool arrow) {
    if (resolution == 0)
        return;
    const float from = angle1 * Engine::Mathf::Deg2Rad;
    const float to = angle2 * Engine::Mathf::Deg2Rad;
    const float step = (to - from) / static_cast<float>(resolution);
    // Sine goes to X and cosine to Z, so 0 degrees points along +Z and 90 along +X, whereas Circle
    // starts at +X.
    auto point = [&](float angle) { return center + Vector3(radius * std::sin(angle), 0, radius * std::cos(angle)); };
    DebugDraw::DrawGizmoLine(center, point(from));
    DebugDraw::DrawGizmoLine(center, point(to));
    auto segment = [&](const Vector3& a, const Vector3& b) {
        if (arrow) {
            DrawArrowGizmo(a, b - a, 0.25f, 20.0f);
        } else {
            DebugDraw::DrawGizmoLine(a, b);
        }
    };
    Vector3 previous = point(from);
    // Equal angles give a zero step, with which the loop below would never end.
    if (step != 0) {
        // Walks towards angle2 whichever way it lies, up to and including it.
        for (float angle = from + step; step > 0 ? angle <= to : angle >= to; angle += step) {
            const Vector3 next = point(angle);
            segment(previous, next);
            previous = next;
        }
    }
    const Vector3 last = point(to);
    // Rounding in the summed angle can stop the loop one step before angle2, so the rest is drawn
    // here. If the loop did get there, almost nothing is left and a plain line avoids an arrow
    // without a usable direction.
    if (!arrow || (last - previous).sqrMagnitude() < 1e-10f) {
        DebugDraw::DrawGizmoLine(previous, last);
    } else {
        DrawArrowGizmo(previous, last - previous, 0.25f, 20.0f);
    }
}

}  // namespace Kelvane::DebugUtils
