/*
 * Builds the ready-made tweens for transforms. Plain properties go through Tweens::ToProperty with
 * a getter and setter, single axes through Tweens::To with a pair of lambdas, and rotation, jump,
 * shake and path through Tweens::Create with their own tween class. These functions only choose
 * the parts and pass on the arguments; the motion itself is computed by the tween they return.
 */
#include "engine/tween/TransformTweens.h"

#include <utility>

#include "engine/core/RectTransform.h"
#include "engine/core/Transform.h"
#include "engine/tween/Tweens.h"

namespace Engine {

// The getter and setter have to belong to the same space: reading a world position and writing it
// as a local one would make a transform under a moved parent jump.
ValueTween<Vector3>& TransformTweens::Move(Transform& transform, const Vector3& end, float duration) {
    return Tweens::ToProperty(transform, &Transform::position, &Transform::SetPosition, end, duration);
}

ValueTween<Vector3>& TransformTweens::LocalMove(Transform& transform, const Vector3& end, float duration) {
    return Tweens::ToProperty(transform, &Transform::localPosition, &Transform::SetLocalPosition, end, duration);
}

// Animates one axis and leaves the other two to whatever else drives them, so it can run beside a
// tween that changes only X or Z.
ValueTween<float>& TransformTweens::MoveY(Transform& transform, float end, float duration) {
    Transform* t = &transform;
    return Tweens::To<float>(
        transform, [t] { return t->position().y; },
        [t](const float& y) {
            // The position is read again on every write; one stored at creation would undo changes
            // made to X and Z since then.
            Vector3 position = t->position();
            position.y = y;
            t->SetPosition(position);
        },
        end, duration);
}

ValueTween<float>& TransformTweens::LocalMoveY(Transform& transform, float end, float duration) {
    // The lambdas keep this pointer for as long as the tween lives, so the transform must not go
    // away before the tween does.
    Transform* t = &transform;
    return Tweens::To<float>(
        transform, [t] { return t->localPosition().y; },
        [t](const float& y) {
            Vector3 position = t->localPosition();
            position.y = y;
            t->SetLocalPosition(position);
        },
        end, duration);
}

// The false passed as the second argument selects world space, and true in LocalRotate selects the
// parent's space.
RotationTween& TransformTweens::Rotate(Transform& transform, const Vector3& angles, float duration, RotateMode mode) {
    return Tweens::Create<RotationTween>(transform, false, angles, duration, mode);
}

RotationTween& TransformTweens::LocalRotate(Transform& transform, const Vector3& angles, float duration,
                                            RotateMode mode) {
    return Tweens::Create<RotationTween>(transform, true, angles, duration, mode);
}

// Blends directly between two rotations, so it cannot express several whole turns; the overload
// with angles can, when made relative.
RotationTween& TransformTweens::Rotate(Transform& transform, const Quaternion& rotation, float duration) {
    return Tweens::Create<RotationTween>(transform, false, rotation, duration);
}

RotationTween& TransformTweens::LocalRotate(Transform& transform, const Quaternion& rotation, float duration) {
    return Tweens::Create<RotationTween>(transform, true, rotation, duration);
}

ValueTween<Vector3>& TransformTweens::Scale(Transform& transform, const Vector3& end, float duration) {
    return Tweens::ToProperty(transform, &Transform::localScale, &Transform::SetLocalScale, end, duration);
}

ValueTween<Vector3>& TransformTweens::Scale(Transform& transform, float end, float duration) {
    // One factor is used for all three axes, so a transform with uneven scale ends up even.
    return Scale(transform, Vector3(end, end, end), duration);
}

// With height 2 and 2 jumps, the peaks are 2 above the straight line at eased 0.25 and 0.75, and
// the path touches the line at 0.5. A jump count below 1 is treated as 1.
JumpTween& TransformTweens::Jump(Transform& transform, const Vector3& end, float height, int jumps, float duration) {
    return Tweens::Create<JumpTween>(transform, end, height, jumps, duration);
}

ShakeTween& TransformTweens::ShakePosition(Transform& transform, float duration, float strength, int vibrato,
                                           float randomness, bool fadeOut) {
    return Tweens::Create<ShakeTween>(transform, duration, strength, vibrato, randomness, fadeOut);
}

// The list is taken by value and moved on, so a caller passing a temporary pays for no extra copy
// here.
PathTween& TransformTweens::Path(Transform& transform, std::vector<Vector3> waypoints, float duration, int resolution) {
    return Tweens::Create<PathTween>(transform, std::move(waypoints), duration, resolution);
}

ValueTween<Vector2>& TransformTweens::AnchorPos(RectTransform& rect, const Vector2& end, float duration) {
    return Tweens::ToProperty(rect, &RectTransform::anchoredPosition, &RectTransform::SetAnchoredPosition, end,
                              duration);
}

ValueTween<float>& TransformTweens::AnchorPosY(RectTransform& rect, float end, float duration) {
    // Captured by both lambdas under the same lifetime rule as in MoveY; X is likewise read again
    // on each write.
    RectTransform* r = &rect;
    return Tweens::To<float>(
        rect, [r] { return r->anchoredPosition().y; },
        [r](const float& y) {
            Vector2 position = r->anchoredPosition();
            position.y = y;
            r->SetAnchoredPosition(position);
        },
        end, duration);
}

}  // namespace Engine
