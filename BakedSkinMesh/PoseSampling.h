#pragma once

#include <memory>
#include <vector>

#include "engine/core/Handle.h"
#include "engine/math/Vector3.h"

namespace Engine {
class Mesh;
class MeshFilter;
class SkinnedMesh;
}  // namespace Engine

// Bakes the current pose of `skin` into a new mesh, shows it in `mirror` (kept alive in `shown` until the next
// sample) and answers its vertices, in the skinned mesh's space.
std::vector<Engine::Vector3> SampleCurrentPose(const Engine::SkinnedMesh& skin,
                                               const Engine::Handle<Engine::MeshFilter>& mirror,
                                               std::unique_ptr<Engine::Mesh>& shown);
