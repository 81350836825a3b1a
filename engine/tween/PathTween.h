#pragma once

#include <vector>

#include "engine/math/Vector3.h"
#include "engine/tween/Tween.h"

namespace Engine {

class Transform;

// Moves a transform's world position along a Catmull-Rom curve from where it is through `waypoints`, at an even
// speed: the curve's length is measured with `resolution` straight steps per segment.
class PathTween final : public TweenOptions<PathTween> {
public:
    PathTween(Transform& transform, std::vector<Vector3> waypoints, float duration, int resolution);

private:
    void Begin() override;
    void ApplyEased(float eased, int loop) override;
    // The curve at parameter t in [0, segments].
    Vector3 Evaluate(float t) const;

    Transform* transform_;
    int resolution_;
    std::vector<Vector3> points_;
    std::vector<float> lengths_;  // curve length up to each measuring step
};

}  // namespace Engine
