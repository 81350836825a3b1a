/*
 * Collects sampled poses; the first fixes the vertex count for later ones.
 */
#include "BakedSkinMesh/SampledMeshData.h"

bool SampledMeshData::AddFrame(Frame frame) {
    if (!frames.empty() && frame.vertices.size() != frames.front().vertices.size())
        return false;
    frames.push_back(std::move(frame));
    return true;
}
