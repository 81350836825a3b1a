#include "engine/tween/JumpTween.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Transform.h"

namespace Engine {

JumpTween::JumpTween(Transform& transform, const Vector3& end, float height, int jumps, float duration)
    : TweenOptions<JumpTween>(duration),
      transform_(&transform),
      end_(end),
      height_(height),
      jumps_(std::max(1, jumps)) {
    Animate(&transform);
}

void JumpTween::Begin() {
    start_ = transform_->position();
}

void JumpTween::ApplyEased(float eased, int /*loop*/) {
    // Each jump is a parabola over its share of the progress, 0 at both ends and `height` in the middle.
    const float phase = eased * static_cast<float>(jumps_);
    const float f = std::clamp(phase - std::floor(phase), 0.0f, 1.0f);
    Vector3 position = start_ + (end_ - start_) * eased;
    position.y += height_ * 4.0f * f * (1.0f - f);
    transform_->SetPosition(position);
}

}  // namespace Engine
