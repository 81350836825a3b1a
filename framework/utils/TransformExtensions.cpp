/*
 * Resets, randomises, copies, turns and measures transforms through static helpers that hold no
 * state of their own. The setters change the transform at once, while the turning helper hands
 * back a tween that does it over time. The 2D readers drop z, and the bounds helper walks the
 * renderers below the transform's object.
 */
#include "framework/utils/TransformExtensions.h"

#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/Renderer.h"
#include "engine/tween/TransformTweens.h"
#include "framework/utils/SimpleMath.h"

namespace Kelvane::Utils {

void TransformExtensions::ResetLocal(Engine::Transform& transform) {
    transform.SetLocalPosition(Engine::Vector3::zero());
    transform.SetLocalRotation(Engine::Quaternion::identity());
    transform.SetLocalScale(Engine::Vector3::one());
}

void TransformExtensions::RandomRotation(Engine::Transform& transform, bool onlyY) {
    transform.SetRotation(SimpleMath::RandomRotation(onlyY));
}

void TransformExtensions::RandomLocalRotation(Engine::Transform& transform, bool onlyY) {
    transform.SetLocalRotation(SimpleMath::RandomRotation(onlyY));
}

void TransformExtensions::Copy(Engine::Transform& transform, const Engine::Transform& other, bool position,
                               bool rotation, bool scale, bool otherLossyScale) {
    if (position)
        transform.SetPosition(other.position());
    if (rotation)
        transform.SetRotation(other.rotation());
    // Either scale is written as a local scale, so the target's parents still multiply it: a
    // copied world scale of 3 under a parent scaled by 2 shows as 6.
    if (scale)
        transform.SetLocalScale(otherLossyScale ? other.lossyScale() : other.localScale());
}

Engine::RotationTween& TransformExtensions::DORotateQuaternionXZ(Engine::Transform& transform,
                                                                 const Engine::Vector3& pos, float duration) {
    Engine::Vector3 direction = pos - transform.position();
    // Without the height difference the turn does not tilt up or down: from (0, 1, 0) to (3, 5, 4)
    // the direction is (3, 0, 4).
    direction.y = 0.0f;
    return Engine::TransformTweens::Rotate(transform, Engine::Quaternion::LookRotation(direction), duration);
}

Engine::Vector2 TransformExtensions::position2D(const Engine::Transform& transform) {
    const Engine::Vector3 p = transform.position();
    return {p.x, p.y};
}

Engine::Vector2 TransformExtensions::localPosition2D(const Engine::Transform& transform) {
    const Engine::Vector3 p = transform.localPosition();
    return {p.x, p.y};
}

Engine::Bounds TransformExtensions::GetBounds(const Engine::Transform& transform) {
    Engine::Bounds bounds;
    // The first renderer's bounds replace the default ones instead of joining them; otherwise the
    // union would also take in the empty box at the origin.
    bool any = false;
    for (const Engine::Renderer* renderer : transform.gameObject().GetComponentsInChildren<Engine::Renderer>()) {
        if (dynamic_cast<const Engine::ParticleSystem*>(renderer))
            continue;
        if (any) {
            bounds.Encapsulate(renderer->bounds());
        } else {
            bounds = renderer->bounds();
            any = true;
        }
    }
    return bounds;
}

}  // namespace Kelvane::Utils
