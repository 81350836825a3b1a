#pragma once

#include "engine/math/Bounds.h"
#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"

namespace Engine {
class RotationTween;
class Transform;
}  // namespace Engine

namespace Kelvane::Utils {

class TransformExtensions {
public:
    // Local position zero, local rotation identity, local scale one.
    static void ResetLocal(Engine::Transform& transform);

    // World or local rotation set to SimpleMath::RandomRotation(onlyY).
    static void RandomRotation(Engine::Transform& transform, bool onlyY = false);
    static void RandomLocalRotation(Engine::Transform& transform, bool onlyY = false);
    // Takes the other's world position and world rotation when asked; with `scale` the local scale becomes the
    // other's world scale when `otherLossyScale`, else its local scale.
    static void Copy(Engine::Transform& transform, const Engine::Transform& other, bool position = true,
                     bool rotation = true, bool scale = true, bool otherLossyScale = false);
    // A tween turning the transform over `duration` to look at `pos` seen on its own height.
    static Engine::RotationTween& DORotateQuaternionXZ(Engine::Transform& transform, const Engine::Vector3& pos,
                                                       float duration);
    static Engine::Vector2 position2D(const Engine::Transform& transform);
    static Engine::Vector2 localPosition2D(const Engine::Transform& transform);
    // The union of the world bounds of the renderers of the object and its children, particle systems left out;
    // empty bounds at the origin when there is none.
    static Engine::Bounds GetBounds(const Engine::Transform& transform);
};

}  // namespace Kelvane::Utils
