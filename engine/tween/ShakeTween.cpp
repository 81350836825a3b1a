/*
 * Shakes a local position along straight legs between random offsets. Begin draws all offsets at
 * once, and ApplyEased only interpolates between them, so the same progress gives the same
 * position within a run.
 */
#include "engine/tween/ShakeTween.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Transform.h"
#include "engine/math/Quaternion.h"
#include "engine/math/Random.h"

namespace Engine {

// The number of offsets follows from rate and time: a vibrato of 10 over 0.5 seconds gives 5. At
// least one is kept, so the fade never divides by 0.
ShakeTween::ShakeTween(Transform& transform, float duration, float strength, int vibrato, float randomness,
                       bool fadeOut)
    : TweenOptions<ShakeTween>(duration),
      transform_(&transform),
      strength_(strength),
      randomness_(std::clamp(randomness, 0.0f, 180.0f)),
      fadeOut_(fadeOut),
      count_(std::max(1, static_cast<int>(std::lround(static_cast<float>(vibrato) * duration)))) {
    offsets_.reserve(static_cast<size_t>(count_));
    Animate(&transform);
}

void ShakeTween::Begin() {
    origin_ = transform_->localPosition();
    offsets_.clear();
    Vector3 direction = Random::onUnitSphere();
    for (int i = 0; i < count_; ++i) {
        // Each direction is the previous one reversed and then turned; with randomness 0 the shake
        // stays on one line.
        if (i > 0)
            direction =
                Quaternion::AngleAxis(Random::Range(-randomness_, randomness_), Random::onUnitSphere()) * -direction;
        // With 5 offsets the factors are 1, 0.8, 0.6, 0.4 and 0.2.
        const float fade = fadeOut_ ? 1.0f - static_cast<float>(i) / static_cast<float>(count_) : 1.0f;
        offsets_.push_back(direction * (strength_ * fade));
    }
}

void ShakeTween::ApplyEased(float eased, int /*loop*/) {
    // count_ offsets make count_ + 1 straight legs: out from the origin, between offsets, back to the origin.
    const float legs = static_cast<float>(count_ + 1);
    const float x = std::clamp(eased, 0.0f, 1.0f) * legs;
    // At eased 1, x equals count_ + 1; the limit keeps the last leg and f becomes 1, which lands
    // on the origin.
    const int leg = std::min(static_cast<int>(x), count_);
    const float f = x - static_cast<float>(leg);
    const Vector3 from = leg == 0 ? Vector3::zero() : offsets_[static_cast<size_t>(leg - 1)];
    const Vector3 to = leg == count_ ? Vector3::zero() : offsets_[static_cast<size_t>(leg)];
    transform_->SetLocalPosition(origin_ + from + (to - from) * f);
}

}  // namespace Engine
