#pragma once

#include <string_view>

#include "engine/tween/ValueTween.h"

namespace Engine {

class Camera;
class Material;

// Tween shortcuts for rendering objects. Each tween targets the object it animates and dies with it.
class RenderTweens {
public:
    static ValueTween<float>& OrthoSize(Camera& camera, float end, float duration);
    static ValueTween<float>& Float(Material& material, std::string_view property, float end, float duration);
};

}  // namespace Engine
