/*
 * Poses a transform hierarchy from a clip's keys at one moment. For each channel, Pose finds the
 * node by name, samples the key lists that are filled and writes the results as local values. One
 * sampling template serves vectors and quaternions, and the overload of Blend picks lerp or slerp.
 */
#include "engine/anim/ModelClip.h"

#include <algorithm>

#include "engine/core/Transform.h"

namespace Engine {

namespace {

Vector3 Blend(const Vector3& a, const Vector3& b, float t) {
    return Vector3::LerpUnclamped(a, b, t);
}

Quaternion Blend(const Quaternion& a, const Quaternion& b, float t) {
    return Quaternion::Slerp(a, b, t);
}

// The keys' value at `time`, end keys held.
template <class T>
T Sample(const std::vector<NodeChannel::Key<T>>& keys, float time) {
    // The list must not be empty, which Pose checks before each call. Past both end tests the time
    // lies strictly between two keys, so the search below finds a key that has one before it.
    if (time <= keys.front().time)
        return keys.front().value;
    if (time >= keys.back().time)
        return keys.back().value;
    const auto next = std::upper_bound(keys.begin(), keys.end(), time,
                                       [](float t, const NodeChannel::Key<T>& key) { return t < key.time; });
    const auto previous = next - 1;
    const float span = next->time - previous->time;
    // With keys at 1 and 3 seconds, a time of 1.5 gives t = 0.25.
    const float t = span > 0 ? (time - previous->time) / span : 1.0f;
    return Blend(previous->value, next->value, t);
}

Transform* FindNamed(Transform& root, const std::string& name) {
    if (root.name() == name)
        return &root;
    for (Transform* child : root.children()) {
        if (Transform* found = FindNamed(*child, name))
            return found;
    }
    return nullptr;
}

}  // namespace

void ModelClip::Pose(Transform& root, float time) const {
    for (const NodeChannel& channel : channels) {
        Transform* node = FindNamed(root, channel.node);
        if (!node)
            continue;
        if (!channel.positions.empty())
            node->SetLocalPosition(Sample(channel.positions, time));
        if (!channel.rotations.empty())
            node->SetLocalRotation(Sample(channel.rotations, time));
        if (!channel.scales.empty())
            node->SetLocalScale(Sample(channel.scales, time));
    }
}

}  // namespace Engine
