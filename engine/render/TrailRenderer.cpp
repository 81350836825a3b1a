/*
 * Records where the object has been and draws the path as a strip. `Simulate` ages and lays
 * points; `bounds` and `Draw` each build the same ribbon from them, so the box fits what is drawn.
 */
#include "engine/render/TrailRenderer.h"

#include <algorithm>

#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/render/BuiltinShaders.h"
#include "engine/render/Material.h"

namespace Engine {

const Material* TrailRenderer::fallbackMaterial() const {
    return DefaultMaterial(BuiltinShader::Sprite);
}

void TrailRenderer::Simulate() {
    const float now = Time::time();
    // Old points go even when not emitting, so a stopped trail still runs out.
    std::erase_if(points_, [&](const Point& point) { return now - point.time > time; });
    if (!emitting)
        return;
    const Vector3 head = transform().position();
    // With a spacing of 0.1, a move of 0.05 adds nothing; the distance counts from the last laid
    // point, so slow movement adds up.
    if (points_.empty() || Vector3::Distance(points_.back().position, head) >= minVertexDistance) {
        points_.push_back({head, now});
    }
}

std::vector<Vector3> TrailRenderer::Ribbon() const {
    std::vector<Vector3> ribbon;
    ribbon.reserve(points_.size() + 1);
    // The live position closes the gap between the object and the last laid point.
    if (emitting)
        ribbon.push_back(transform().position());
    for (auto it = points_.rbegin(); it != points_.rend(); ++it) {
        // Right after a point is laid, it equals the object's position; taking both would make a
        // segment without length.
        if (!ribbon.empty() && ribbon.back() == it->position)
            continue;
        ribbon.push_back(it->position);
    }
    return ribbon;
}

Bounds TrailRenderer::bounds() const {
    const std::vector<Vector3> ribbon = Ribbon();
    if (ribbon.empty())
        return Bounds(transform().position(), Vector3::zero());
    return StripBounds(ribbon, style());
}

void TrailRenderer::Draw(FrameBuilder& builder, int /*slot*/) const {
    const Material* material = sharedMaterial() ? sharedMaterial() : fallbackMaterial();
    AppendStrip(builder, *this, *material, Ribbon(), style());
}

}  // namespace Engine
