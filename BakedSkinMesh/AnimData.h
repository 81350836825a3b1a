#pragma once

#include <memory>
#include <string>
#include <vector>

#include "BakedSkinMesh/BakedAnimationData.h"
#include "BakedSkinMesh/ClipData.h"
#include "BakedSkinMesh/SampledMeshData.h"
#include "engine/core/Handle.h"
#include "engine/math/Vector3.h"
#include "engine/render/Mesh.h"

namespace Engine {
class GameObject;
class ModelClip;
}  // namespace Engine

class TransformToTexture;

// One clip of a character to bake, played at `speed` by the baked-mesh player.
struct AnimationClipData {
    const Engine::ModelClip* clip = nullptr;
    float speed = 1;
    bool isDefault = false;
};

// One character to bake: the object that holds its skinned mesh among its children, how the sampled positions are
// placed (rotated by `rotOffset` degrees, multiplied by `scale`, moved by `posOffset`) and how the static mesh's own
// vertices are (rotated by `rotOffset`, multiplied by `meshScale`), its clips and, when set, a turn baked after them
// as one more clip.
struct AnimData {
    std::string dataName;
    Engine::Handle<Engine::GameObject> target;
    float scale = 1;
    float meshScale = 1;
    Engine::Vector3 posOffset;
    Engine::Vector3 rotOffset;
    std::vector<AnimationClipData> clips;
    Engine::Handle<TransformToTexture> turn;

    // Results of the bake.
    std::vector<ClipData> clipDatas;
    SampledMeshData data;
    float magnitude = 0;
    std::unique_ptr<Engine::Mesh> mesh;
    std::unique_ptr<BakedAnimationData> bakedData;
};
