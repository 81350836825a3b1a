#pragma once

#include <vector>

#include "engine/math/Vector3.h"
#include "engine/tween/Tween.h"

namespace Engine {

class Transform;

// Shakes a transform's local position around where it was: `vibrato` random offsets per second of up to `strength`,
// each turning away from the previous one by at most `randomness` degrees from the opposite direction, shrinking
// to nothing over the tween when `fadeOut`. The shake ends where it started. Offsets come from Engine::Random.
class ShakeTween final : public TweenOptions<ShakeTween> {
public:
    ShakeTween(Transform& transform, float duration, float strength, int vibrato, float randomness, bool fadeOut);

private:
    void Begin() override;
    void ApplyEased(float eased, int loop) override;

    Transform* transform_;
    float strength_;
    float randomness_;
    bool fadeOut_;
    int count_;
    Vector3 origin_ = Vector3::zero();
    std::vector<Vector3> offsets_;
};

}  // namespace Engine
