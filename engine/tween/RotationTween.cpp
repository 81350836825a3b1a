/*
 * Turns a transform in one of three ways, chosen by the constructor. Begin records the starting
 * rotation and converts the target into what ApplyEased needs, and ApplyEased computes each
 * rotation afresh from that start, so rounding does not build up over frames. Read and Write
 * choose between local and world space.
 */
#include "engine/tween/RotationTween.h"

#include "engine/core/Transform.h"
#include "engine/math/Mathf.h"

namespace Engine {

RotationTween::RotationTween(Transform& transform, bool local, const Vector3& angles, float duration, RotateMode mode)
    : TweenOptions<RotationTween>(duration),
      transform_(&transform),
      local_(local),
      kind_(mode == RotateMode::OwnAxes ? Kind::OwnAxes : Kind::Euler),
      angles_(angles),
      rotation_(Quaternion::identity()) {
    Animate(&transform);
}

RotationTween::RotationTween(Transform& transform, bool local, const Quaternion& rotation, float duration)
    : TweenOptions<RotationTween>(duration),
      transform_(&transform),
      local_(local),
      kind_(Kind::Rotation),
      angles_(Vector3::zero()),
      rotation_(rotation) {
    Animate(&transform);
}

// Takes effect in Begin, so it has to be set before the tween starts. OwnAxes ignores it, since
// its angles are already measured from the start.
RotationTween& RotationTween::SetRelative(bool relative) {
    relative_ = relative;
    return *this;
}

void RotationTween::Begin() {
    start_ = Read();
    startAngles_ = start_.eulerAngles();
    switch (kind_) {
        case Kind::Euler:
            if (!relative_) {
                // From here on angles_ holds a difference and no longer a target: a start of 350
                // and a target of 10 become 20, not -340.
                angles_ =
                    Vector3(Mathf::DeltaAngle(startAngles_.x, angles_.x), Mathf::DeltaAngle(startAngles_.y, angles_.y),
                            Mathf::DeltaAngle(startAngles_.z, angles_.z));
            }
            break;
        case Kind::OwnAxes:
            break;
        case Kind::Rotation:
            if (relative_)
                rotation_ = start_ * rotation_;
            break;
    }
}

void RotationTween::ApplyEased(float eased, int loop) {
    // Incremental loops continue from where the last one ended: loop 2 at eased 0.5 gives 2.5
    // times the angles.
    const float turns = (loopMode_ == LoopMode::Incremental ? static_cast<float>(loop) : 0.0f) + eased;
    switch (kind_) {
        case Kind::Euler:
            // Scaling angles instead of blending rotations lets a turn exceed 180 degrees.
            Write(Quaternion::Euler(startAngles_ + angles_ * turns));
            break;
        case Kind::OwnAxes:
            Write(start_ * Quaternion::Euler(angles_ * turns));
            break;
        case Kind::Rotation:
            Write(Quaternion::Slerp(start_, rotation_, eased));
            break;
    }
}

Quaternion RotationTween::Read() const {
    return local_ ? transform_->localRotation() : transform_->rotation();
}

void RotationTween::Write(const Quaternion& rotation) const {
    if (local_) {
        transform_->SetLocalRotation(rotation);
    } else {
        transform_->SetRotation(rotation);
    }
}

}  // namespace Engine
