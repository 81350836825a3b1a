#pragma once

#include "engine/math/Vector3.h"
#include "engine/tween/Tween.h"

namespace Engine {

class Transform;

// Moves a transform's world position to a point along `jumps` arcs that rise `height` above the straight line.
class JumpTween final : public TweenOptions<JumpTween> {
public:
    JumpTween(Transform& transform, const Vector3& end, float height, int jumps, float duration);

private:
    void Begin() override;
    void ApplyEased(float eased, int loop) override;

    Transform* transform_;
    Vector3 start_ = Vector3::zero();
    Vector3 end_;
    float height_;
    int jumps_;
};

}  // namespace Engine
