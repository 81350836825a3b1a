#pragma once

#include <vector>

#include "engine/render/Renderer.h"
#include "engine/render/Strip.h"

namespace Engine {

// Draws a camera-facing ribbon through its points, in world space or (without `useWorldSpace`) in its object's
// space. Without a material of its own it uses the default "Sprite" material.
class LineRenderer : public Renderer {
public:
    LineRenderer() = default;
    LineRenderer(const LineRenderer& other) = default;

    int positionCount() const { return static_cast<int>(positions_.size()); }
    // New points start at the origin.
    void SetPositionCount(int count);
    Vector3 GetPosition(int index) const;
    // An index outside the points is ignored.
    void SetPosition(int index, const Vector3& position);
    void SetPositions(std::vector<Vector3> positions) { positions_ = std::move(positions); }
    const std::vector<Vector3>& positions() const { return positions_; }

    bool useWorldSpace = true;
    bool loop = false;
    float startWidth = 1.0f;
    float endWidth = 1.0f;
    Color startColor = Color::white();
    Color endColor = Color::white();

    Bounds bounds() const override;

protected:
    void Draw(FrameBuilder& builder, int slot) const override;
    int slotCount() const override { return 1; }
    const Material* fallbackMaterial() const override;

private:
    std::vector<Vector3> WorldPoints() const;
    StripStyle style() const { return {startWidth, endWidth, startColor, endColor, loop}; }

    std::vector<Vector3> positions_;
};

}  // namespace Engine
