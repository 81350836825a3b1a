#pragma once

#include <string>
#include <vector>

#include "engine/math/Quaternion.h"
#include "engine/math/Vector3.h"

namespace Engine {

class Transform;

// One animated node of a model clip: keys of its local position, rotation and scale, times in seconds, ascending.
struct NodeChannel {
    template <class T>
    struct Key {
        float time = 0;
        T value;
    };
    std::string node;
    std::vector<Key<Vector3>> positions;
    std::vector<Key<Quaternion>> rotations;
    std::vector<Key<Vector3>> scales;
};

// An animation clip of an imported model: node channels over `length` seconds. The model files carry no looping
// flag; whoever plays the clip sets `loop`.
class ModelClip {
public:
    std::string name;
    float length = 0;
    bool loop = false;
    std::vector<NodeChannel> channels;

    // Poses the objects named by the channels, searched under `root` (root included, first in hierarchy order), at
    // `time` seconds: positions and scales linearly between keys, rotations by slerp the short way; before the
    // first key and after the last the end key holds. Objects without a channel, and parts a channel has no keys
    // for, keep their pose.
    void Pose(Transform& root, float time) const;
};

}  // namespace Engine
