#pragma once

#include <vector>

#include "engine/math/Color.h"
#include "engine/math/Vector3.h"

namespace Engine {

// Development lines: debug lines (kept for a duration of game time, at least one frame) and gizmo lines (for the
// current frame only). Hosts with a development view draw them; elsewhere they are only recorded.
class DebugDraw {
public:
    struct Line {
        Vector3 from;
        Vector3 to;
        Color color;
        double until;  // game time after which a debug line is dropped
        bool gizmo;
    };

    static void DrawLine(const Vector3& from, const Vector3& to, const Color& color = Color::white(),
                         float duration = 0.0f);
    static void SetGizmoColor(const Color& color);
    static void DrawGizmoLine(const Vector3& from, const Vector3& to);

    static const std::vector<Line>& lines();
    // Drops expired lines and the last frame's gizmos; the runtime calls it at the end of each frame.
    static void EndFrame();
    static void Clear();
};

}  // namespace Engine
