#pragma once

#include <string>
#include <vector>

namespace Engine {

class Skeleton;

// One key of a bone channel. Rotation keys use `x` for the angle. A stepped key holds its value until the next key;
// a linear one moves straight towards it.
struct BoneKey {
    float time = 0.0f;
    float x = 0.0f;
    float y = 0.0f;
    bool stepped = false;
};

// The keyed channels of one bone. Values are relative to the bone's setup pose: rotation and translation add to it,
// scale multiplies it.
struct BoneTimeline {
    int bone = 0;
    std::vector<BoneKey> rotate;
    std::vector<BoneKey> translate;
    std::vector<BoneKey> scale;
};

// A named moment of an animation, reported to listeners when playback passes it.
struct SkeletonEvent {
    std::string name;
    float time = 0.0f;
};

// A named skeletal animation: bone keys, events (sorted by time) and a duration in seconds.
class SkeletalClip {
public:
    std::string name;
    float duration = 0.0f;
    std::vector<BoneTimeline> timelines;
    std::vector<SkeletonEvent> events;

    // Poses the skeleton's bones at `time` seconds into the clip, mixed over their current pose by `alpha`
    // (1: the clip's pose, 0: unchanged). Bones without keys are left as they are.
    void Apply(Skeleton& skeleton, float time, float alpha) const;

    // The value of a channel at `time`: the first key's before it, the last key's after the last.
    static void Sample(const std::vector<BoneKey>& keys, float time, float& x, float& y);
};

}  // namespace Engine
