#pragma once

#include <span>

#include "engine/math/Bounds.h"
#include "engine/math/Color.h"
#include "engine/math/Vector3.h"

namespace Engine {

class FrameBuilder;
class Material;
class Renderer;

// A ribbon through world points that faces the camera, its width and colour running from the first point's
// values to the last point's along its length. Lines and trails draw with it.
struct StripStyle {
    float startWidth = 1.0f;
    float endWidth = 1.0f;
    Color startColor = Color::white();
    Color endColor = Color::white();
    bool loop = false;
};

void AppendStrip(FrameBuilder& builder, const Renderer& renderer, const Material& material,
                 std::span<const Vector3> points, const StripStyle& style);

// The box around the points, grown by half the larger width.
Bounds StripBounds(std::span<const Vector3> points, const StripStyle& style);

}  // namespace Engine
