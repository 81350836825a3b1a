#pragma once

#include <vector>

#include "engine/math/Vector3.h"

// The vertex positions of one sampled pose.
struct Frame {
    std::vector<Engine::Vector3> vertices;
};

// The sampled poses of a character, in order.
class SampledMeshData {
public:
    std::vector<Frame> frames;

    // The first frame's vertex count (0 without frames).
    int VertexCount() const { return frames.empty() ? 0 : static_cast<int>(frames.front().vertices.size()); }
    // Stores the frame unless it has another vertex count than the first; answers whether it did.
    bool AddFrame(Frame frame);
};
