#pragma once

#include <vector>

#include "engine/render/Renderer.h"
#include "engine/render/Strip.h"

namespace Engine {

// Leaves a ribbon behind its moving object: a point whenever the object has moved `minVertexDistance` from the
// last one, each fading out `time` seconds of game time after it was laid. Width and colour run from the `start`
// values at the object to the `end` values at the oldest point.
class TrailRenderer : public Renderer {
public:
    TrailRenderer() = default;
    TrailRenderer(const TrailRenderer& other) = default;

    float time = 5.0f;
    float minVertexDistance = 0.1f;
    bool emitting = true;
    float startWidth = 1.0f;
    float endWidth = 1.0f;
    Color startColor = Color::white();
    Color endColor = Color::white();

    // Drops every point, so the trail starts afresh from where the object is.
    void Clear() { points_.clear(); }
    int positionCount() const { return static_cast<int>(points_.size()); }

    Bounds bounds() const override;

protected:
    void Draw(FrameBuilder& builder, int slot) const override;
    int slotCount() const override { return 1; }
    const Material* fallbackMaterial() const override;
    void Simulate() override;

private:
    struct Point {
        Vector3 position;
        float time;
    };
    // Newest first: the object's position, then the laid points.
    std::vector<Vector3> Ribbon() const;
    StripStyle style() const { return {startWidth, endWidth, startColor, endColor, false}; }

    std::vector<Point> points_;  // oldest first
};

}  // namespace Engine
