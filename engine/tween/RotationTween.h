#pragma once

#include "engine/math/Quaternion.h"
#include "engine/math/Vector3.h"
#include "engine/tween/Tween.h"

namespace Engine {

class Transform;

// How a rotation tween given in Euler angles turns.
enum class RotateMode {
    Shortest,  // to the given angles, each axis the shorter way; with SetRelative, by the angles however large
    OwnAxes,   // by the given angles about the transform's own axes, from its rotation at the start
};

// Turns a transform's world or local rotation, to Euler angles or to a rotation.
class RotationTween final : public TweenOptions<RotationTween> {
public:
    RotationTween(Transform& transform, bool local, const Vector3& angles, float duration, RotateMode mode);
    RotationTween(Transform& transform, bool local, const Quaternion& rotation, float duration);

    // The angles (or rotation) are added to the rotation at the start: 720 degrees make two whole turns.
    RotationTween& SetRelative(bool relative = true);

private:
    enum class Kind { Euler, OwnAxes, Rotation };

    void Begin() override;
    void ApplyEased(float eased, int loop) override;
    Quaternion Read() const;
    void Write(const Quaternion& rotation) const;

    Transform* transform_;
    bool local_;
    Kind kind_;
    bool relative_ = false;
    Vector3 angles_;
    Quaternion rotation_;
    Vector3 startAngles_ = Vector3::zero();
    Quaternion start_ = Quaternion::identity();
};

}  // namespace Engine
