/*
 * Samples bone keys and mixes the results into a skeleton's current local pose. Apply samples each
 * channel that has keys, combines the value with the bone's setup value and blends towards that by
 * alpha. Clips applied in turn therefore build on each other, and world transforms stay outdated
 * until the skeleton recomputes them.
 */
#include "engine/anim/SkeletalClip.h"

#include <algorithm>

#include "engine/anim/Skeleton.h"
#include "engine/math/Mathf.h"

namespace Engine {

void SkeletalClip::Sample(const std::vector<BoneKey>& keys, float time, float& x, float& y) {
    if (keys.empty())
        return;
    // The first key later than `time`.
    const auto next =
        std::upper_bound(keys.begin(), keys.end(), time, [](float t, const BoneKey& key) { return t < key.time; });
    if (next == keys.begin()) {
        x = keys.front().x;
        y = keys.front().y;
        return;
    }
    const BoneKey& from = *(next - 1);
    // Must come before `next` is read, as it may be the end iterator.
    if (next == keys.end() || from.stepped) {
        x = from.x;
        y = from.y;
        return;
    }
    const float span = next->time - from.time;
    // Keys 10 at 0 seconds and 30 at 2 seconds give t = 0.25 and a value of 15 at 0.5 seconds.
    const float t = span > 0.0f ? (time - from.time) / span : 1.0f;
    x = Mathf::LerpUnclamped(from.x, next->x, t);
    y = Mathf::LerpUnclamped(from.y, next->y, t);
}

void SkeletalClip::Apply(Skeleton& skeleton, float time, float alpha) const {
    std::vector<Bone>& bones = skeleton.bones();
    for (const BoneTimeline& timeline : timelines) {
        Bone& bone = bones[static_cast<size_t>(timeline.bone)];
        const BoneData& setup = *bone.data;
        float x = 0.0f, y = 0.0f;
        if (!timeline.rotate.empty()) {
            Sample(timeline.rotate, time, x, y);
            // Current 20, setup 30, key 40 and alpha 0.5 give 45: halfway from 20 to 70.
            bone.rotation = Mathf::LerpUnclamped(bone.rotation, setup.rotation + x, alpha);
        }
        if (!timeline.translate.empty()) {
            Sample(timeline.translate, time, x, y);
            bone.x = Mathf::LerpUnclamped(bone.x, setup.x + x, alpha);
            bone.y = Mathf::LerpUnclamped(bone.y, setup.y + y, alpha);
        }
        if (!timeline.scale.empty()) {
            Sample(timeline.scale, time, x, y);
            bone.scaleX = Mathf::LerpUnclamped(bone.scaleX, setup.scaleX * x, alpha);
            bone.scaleY = Mathf::LerpUnclamped(bone.scaleY, setup.scaleY * y, alpha);
        }
    }
}

}  // namespace Engine
