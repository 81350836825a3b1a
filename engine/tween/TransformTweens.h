/*
 * Offers one call for each common transform animation, covering position, rotation, scale, jumps,
 * shakes, paths and anchored positions. Each function returns a reference to the concrete tween
 * type, so options specific to that type, such as RotationTween::SetRelative, can be chained
 * before the tween starts. The class has only static functions and holds no state.
 */
#pragma once

#include <vector>

#include "engine/math/Quaternion.h"
#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"
#include "engine/tween/JumpTween.h"
#include "engine/tween/PathTween.h"
#include "engine/tween/RotationTween.h"
#include "engine/tween/ShakeTween.h"
#include "engine/tween/ValueTween.h"

namespace Engine {

// Forward declarations are enough because the signatures use these types only by reference.
class RectTransform;
class Transform;

// Tween shortcuts for transforms. Each tween targets the transform it animates (SetTarget changes the target used
// by Kill) and dies with it.
class TransformTweens {
public:
    static ValueTween<Vector3>& Move(Transform& transform, const Vector3& end, float duration);
    static ValueTween<Vector3>& LocalMove(Transform& transform, const Vector3& end, float duration);
    static ValueTween<float>& MoveY(Transform& transform, float end, float duration);
    static ValueTween<float>& LocalMoveY(Transform& transform, float end, float duration);

    // With the default mode, 270 degrees from a start of 0 turns by -90. Longer turns need
    // SetRelative or OwnAxes.
    static RotationTween& Rotate(Transform& transform, const Vector3& angles, float duration,
                                 RotateMode mode = RotateMode::Shortest);
    static RotationTween& LocalRotate(Transform& transform, const Vector3& angles, float duration,
                                      RotateMode mode = RotateMode::Shortest);
    static RotationTween& Rotate(Transform& transform, const Quaternion& rotation, float duration);
    static RotationTween& LocalRotate(Transform& transform, const Quaternion& rotation, float duration);

    static ValueTween<Vector3>& Scale(Transform& transform, const Vector3& end, float duration);
    static ValueTween<Vector3>& Scale(Transform& transform, float end, float duration);

    static JumpTween& Jump(Transform& transform, const Vector3& end, float height, int jumps, float duration);
    // A strength is a distance in the parent's space. The defaults give 10 offsets per second,
    // each up to 90 degrees off the reverse of the last.
    static ShakeTween& ShakePosition(Transform& transform, float duration, float strength, int vibrato = 10,
                                     float randomness = 90.0f, bool fadeOut = true);
    // A higher resolution evens out the speed on sharp bends but lengthens the measuring done when
    // the tween starts.
    static PathTween& Path(Transform& transform, std::vector<Vector3> waypoints, float duration, int resolution = 10);

    static ValueTween<Vector2>& AnchorPos(RectTransform& rect, const Vector2& end, float duration);
    static ValueTween<float>& AnchorPosY(RectTransform& rect, float end, float duration);
};

}  // namespace Engine
