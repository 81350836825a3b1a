/*
 * Keeps one process-wide list of lines: the draw calls append to it, lines() hands it to a reader,
 * and EndFrame prunes it by game time.
 */
#include "engine/core/DebugDraw.h"

#include <algorithm>

#include "engine/core/Time.h"

namespace Engine {

namespace {
struct State {
    std::vector<DebugDraw::Line> lines;
    Color gizmoColor = Color::white();
};

State& state() {
    static State instance;
    return instance;
}
}  // namespace

void DebugDraw::DrawLine(const Vector3& from, const Vector3& to, const Color& color, float duration) {
    // A negative duration counts as 0. Drawn at time 10 with duration 2, the line gets `until` 12
    // and goes at the first EndFrame at or after 12.
    state().lines.push_back({from, to, color, Detail::timeState.time + std::max(duration, 0.0f), false});
}

void DebugDraw::SetGizmoColor(const Color& color) {
    state().gizmoColor = color;
}

void DebugDraw::DrawGizmoLine(const Vector3& from, const Vector3& to) {
    // The colour is copied into the line, so a later SetGizmoColor does not recolour it.
    state().lines.push_back({from, to, state().gizmoColor, 0, true});
}

const std::vector<DebugDraw::Line>& DebugDraw::lines() {
    return state().lines;
}

void DebugDraw::EndFrame() {
    const double now = Detail::timeState.time;
    std::erase_if(state().lines, [now](const Line& line) { return line.gizmo || line.until <= now; });
}

void DebugDraw::Clear() {
    state() = State();
}

}  // namespace Engine
