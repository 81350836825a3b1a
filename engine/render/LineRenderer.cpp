/*
 * Stores the points of a line and hands them to the strip functions in world space. bounds, used
 * for culling, and Draw both start from WorldPoints and style, so the culled shape matches the
 * drawn one.
 */
#include "engine/render/LineRenderer.h"

#include "engine/core/Transform.h"
#include "engine/render/BuiltinShaders.h"
#include "engine/render/Material.h"

namespace Engine {

const Material* LineRenderer::fallbackMaterial() const {
    return DefaultMaterial(BuiltinShader::Sprite);
}

void LineRenderer::SetPositionCount(int count) {
    positions_.resize(static_cast<size_t>(count < 0 ? 0 : count));
}

Vector3 LineRenderer::GetPosition(int index) const {
    // An index outside the points reads as zero, not as an error.
    return index >= 0 && index < positionCount() ? positions_[static_cast<size_t>(index)] : Vector3::zero();
}

void LineRenderer::SetPosition(int index, const Vector3& position) {
    if (index >= 0 && index < positionCount())
        positions_[static_cast<size_t>(index)] = position;
}

std::vector<Vector3> LineRenderer::WorldPoints() const {
    if (useWorldSpace)
        return positions_;
    std::vector<Vector3> points;
    points.reserve(positions_.size());
    const Matrix4x4& m = transform().localToWorldMatrix();
    for (const Vector3& position : positions_)
        points.push_back(m.MultiplyPoint3x4(position));
    return points;
}

Bounds LineRenderer::bounds() const {
    // Without points there is no strip to measure, so the bounds shrink to the object's position.
    if (positions_.empty())
        return Bounds(transform().position(), Vector3::zero());
    return StripBounds(WorldPoints(), style());
}

void LineRenderer::Draw(FrameBuilder& builder, int /*slot*/) const {
    // DrawCamera passes a slot and not the material it sorted by, so the choice is made again
    // here.
    const Material* material = sharedMaterial() ? sharedMaterial() : fallbackMaterial();
    AppendStrip(builder, *this, *material, WorldPoints(), style());
}

}  // namespace Engine
