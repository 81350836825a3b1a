#pragma once

#include <vector>

namespace Engine {

// One key of an animation curve: the value at a time, with the slopes on the way in and out.
struct Keyframe {
    float time = 0.0f;
    float value = 0.0f;
    float inTangent = 0.0f;
    float outTangent = 0.0f;
};

// An authored curve through keyframes, cubic Hermite between neighbours. Before the first key it holds the first
// value, after the last key the last value; a curve without keys is 0 everywhere.
class AnimationCurve {
public:
    AnimationCurve() = default;
    explicit AnimationCurve(std::vector<Keyframe> keys);

    // Adds a key, keeping the keys ordered by time.
    void AddKey(const Keyframe& key);
    const std::vector<Keyframe>& keys() const { return keys_; }

    float Evaluate(float time) const;

private:
    std::vector<Keyframe> keys_;
};

}  // namespace Engine
