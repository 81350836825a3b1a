#pragma once

#include <array>
#include <memory>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/math/Matrix4x4.h"

namespace Engine {

class Mesh;
class Transform;

// Up to four bones move a vertex, each by its weight (the weights of a vertex add up to 1).
struct BoneWeights {
    std::array<int, 4> bones{};
    std::array<float, 4> weights{};
};

// A mesh whose vertices follow bones, as models with skeletons bring them. It draws nothing itself: its pose is
// baked into a plain mesh (`BakePose`). The rest geometry lies in this object's space; bind pose i takes a point of
// that space at rest into the space of bone i.
class SkinnedMesh : public Component {
public:
    const Mesh* sharedMesh() const { return mesh_.get(); }
    void SetSharedMesh(std::shared_ptr<Mesh> mesh) { mesh_ = std::move(mesh); }

    const std::vector<Handle<Transform>>& bones() const { return bones_; }
    const std::vector<Matrix4x4>& bindPoses() const { return bindPoses_; }
    // One bind pose per bone; anything else is refused (logged).
    bool SetBones(const std::vector<Transform*>& bones, std::vector<Matrix4x4> bindPoses);
    const std::vector<BoneWeights>& boneWeights() const { return weights_; }
    // One entry per rest vertex, bone numbers among the bones; anything else is refused (logged).
    bool SetBoneWeights(std::vector<BoneWeights> weights);

    // Writes the current pose into `mesh`: the skinned positions and normals in this object's space, with the rest
    // mesh's texture coordinates, colours and triangles. A vertex without weight, or a bone that is gone, keeps the
    // rest pose for its share.
    void BakePose(Mesh& mesh) const;

private:
    std::shared_ptr<Mesh> mesh_;
    std::vector<Handle<Transform>> bones_;
    std::vector<Matrix4x4> bindPoses_;
    std::vector<BoneWeights> weights_;
};

}  // namespace Engine
