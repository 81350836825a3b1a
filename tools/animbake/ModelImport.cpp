/*
 * Reads a model file through Assimp and rebuilds it as engine objects and clips. ImportModel first
 * has AddNodes copy the node tree and record which Transform stands for which node. AddSkinnedMesh
 * runs after it because it needs that map to place the mesh and to find its bones. The animations
 * are converted last, into channels that refer to nodes by name. The importer owns the scene it
 * returns, so everything that is kept is copied into engine types before ImportModel ends.
 */
#include "tools/animbake/ModelImport.h"

#include <algorithm>
#include <map>
#include <utility>

#include <assimp/postprocess.h>
#include <assimp/scene.h>
#include <assimp/Importer.hpp>

#include "engine/anim/SkinnedMesh.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/render/Mesh.h"

namespace {

Engine::Vector3 ToVector(const aiVector3D& v) {
    return {v.x, v.y, v.z};
}

// The parts are passed by name because aiQuaternion's own constructor takes w first, while w goes
// last here. Normalizing keeps a rotation that was stored with rounding from scaling what it
// turns.
Engine::Quaternion ToQuaternion(const aiQuaternion& q) {
    return Engine::Quaternion(q.x, q.y, q.z, q.w).normalized();
}

// Assimp letters the rows and numbers the columns, so b4 is row 1, column 3, the y translation.
// Copying by (r, c) keeps the meaning without relying on how either type lays out its memory.
Engine::Matrix4x4 ToMatrix(const aiMatrix4x4& m) {
    const float rows[4][4] = {
        {m.a1, m.a2, m.a3, m.a4}, {m.b1, m.b2, m.b3, m.b4}, {m.c1, m.c2, m.c3, m.c4}, {m.d1, m.d2, m.d3, m.d4}};
    Engine::Matrix4x4 out;
    for (int r = 0; r < 4; ++r) {
        for (int c = 0; c < 4; ++c)
            out(r, c) = rows[r][c];
    }
    return out;
}

// The node and its subtree as objects under `parent`; each object's transform is its node's.
void AddNodes(const aiNode& node, Engine::Transform& parent, std::map<const aiNode*, Engine::Transform*>& objects) {
    Engine::GameObject* object = Engine::GameObject::Create(node.mName.C_Str(), &parent);
    aiVector3D scale;
    aiQuaternion rotation;
    aiVector3D position;
    // mTransformation is relative to the parent node, which is why the parts go into the local
    // setters.
    node.mTransformation.Decompose(scale, rotation, position);
    object->transform().SetLocalPosition(ToVector(position));
    object->transform().SetLocalRotation(ToQuaternion(rotation));
    object->transform().SetLocalScale(ToVector(scale));
    // Keyed by the node's address, since names can repeat within a model. The keys are good only
    // while the importer keeps the scene.
    objects[&node] = &object->transform();
    for (unsigned i = 0; i < node.mNumChildren; ++i)
        AddNodes(*node.mChildren[i], object->transform(), objects);
}

// The first node, depth first, that shows a mesh with bones, and that mesh.
std::pair<const aiNode*, const aiMesh*> FindSkinnedMesh(const aiScene& scene, const aiNode& node) {
    // A node lists its meshes as indices into the scene's mesh array. The node's own meshes are
    // tried before its children's.
    for (unsigned i = 0; i < node.mNumMeshes; ++i) {
        const aiMesh* mesh = scene.mMeshes[node.mMeshes[i]];
        if (mesh->mNumBones > 0)
            return {&node, mesh};
    }
    for (unsigned i = 0; i < node.mNumChildren; ++i) {
        const auto found = FindSkinnedMesh(scene, *node.mChildren[i]);
        if (found.first)
            return found;
    }
    return {nullptr, nullptr};
}

// Copies the mesh in its unposed shape and keeps the vertex order, since the bone weights refer to
// vertices by index. Normals and texture coordinates are there for the whole mesh or not at all,
// so each list ends up either full length or empty.
std::shared_ptr<Engine::Mesh> RestMesh(const aiMesh& source) {
    auto mesh = std::make_shared<Engine::Mesh>();
    mesh->SetName(source.mName.C_Str());
    std::vector<Engine::Vector3> vertices;
    std::vector<Engine::Vector3> normals;
    std::vector<Engine::Vector2> uv;
    for (unsigned v = 0; v < source.mNumVertices; ++v) {
        vertices.push_back(ToVector(source.mVertices[v]));
        if (source.HasNormals())
            normals.push_back(ToVector(source.mNormals[v]));
        if (source.HasTextureCoords(0))
            uv.push_back({source.mTextureCoords[0][v].x, source.mTextureCoords[0][v].y});
    }
    std::vector<int> triangles;
    for (unsigned f = 0; f < source.mNumFaces; ++f) {
        const aiFace& face = source.mFaces[f];
        if (face.mNumIndices != 3)
            continue;  // points and lines draw nothing
        for (unsigned k = 0; k < 3; ++k)
            triangles.push_back(static_cast<int>(face.mIndices[k]));
    }
    mesh->SetVertices(std::move(vertices));
    mesh->SetNormals(std::move(normals));
    mesh->SetUV(std::move(uv));
    mesh->SetTriangles(std::move(triangles));
    return mesh;
}

// Assimp lists the vertices of each bone, while the engine wants the bones of each vertex, so the
// weights are regrouped here. A model without bones leaves with nothing added.
void AddSkinnedMesh(const aiScene& scene, const std::map<const aiNode*, Engine::Transform*>& objects) {
    const auto [node, source] = FindSkinnedMesh(scene, *scene.mRootNode);
    if (!node)
        return;
    auto* skin = objects.at(node)->gameObject().AddComponent<Engine::SkinnedMesh>();
    skin->SetSharedMesh(RestMesh(*source));
    std::vector<Engine::Transform*> bones;
    std::vector<Engine::Matrix4x4> bindPoses;
    // Up to four (bone, weight) pairs a vertex, the heaviest kept.
    std::vector<std::vector<std::pair<float, int>>> influences(source->mNumVertices);
    for (unsigned b = 0; b < source->mNumBones; ++b) {
        const aiBone& bone = *source->mBones[b];
        const aiNode* boneNode = scene.mRootNode->FindNode(bone.mName);
        // A bone without a node still takes its place as a null entry. The weights refer to bones
        // by the index b, so skipping one would shift all the bones after it.
        bones.push_back(boneNode ? objects.at(boneNode) : nullptr);
        bindPoses.push_back(ToMatrix(bone.mOffsetMatrix));
        for (unsigned w = 0; w < bone.mNumWeights; ++w) {
            const aiVertexWeight& weight = bone.mWeights[w];
            // With weights of zero left out, a list that is not empty has a total above zero,
            // which the division below relies on.
            if (weight.mVertexId < influences.size() && weight.mWeight > 0)
                influences[weight.mVertexId].push_back({weight.mWeight, static_cast<int>(b)});
        }
    }
    skin->SetBones(bones, std::move(bindPoses));
    std::vector<Engine::BoneWeights> weights(influences.size());
    for (size_t v = 0; v < influences.size(); ++v) {
        auto& list = influences[v];
        std::sort(list.begin(), list.end(), [](const auto& a, const auto& b) { return a.first > b.first; });
        // Scales the kept weights to add up to 1: 0.6 and 0.2 total 0.8 and become 0.75 and 0.25.
        // A vertex without influences skips both loops and keeps the default BoneWeights.
        float total = 0;
        for (size_t k = 0; k < list.size() && k < 4; ++k)
            total += list[k].first;
        for (size_t k = 0; k < list.size() && k < 4; ++k) {
            weights[v].bones[k] = list[k].second;
            weights[v].weights[k] = list[k].first / total;
        }
    }
    skin->SetBoneWeights(std::move(weights));
}

std::unique_ptr<Engine::ModelClip> ToClip(const aiAnimation& animation) {
    // Key times are in ticks; a file that gives no rate counts seconds.
    const double ticksPerSecond = animation.mTicksPerSecond > 0 ? animation.mTicksPerSecond : 1.0;
    // At 30 ticks a second, a key at tick 45 lands at 1.5 seconds. The division is done in double
    // and narrowed afterwards.
    auto seconds = [&](double ticks) { return static_cast<float>(ticks / ticksPerSecond); };
    auto clip = std::make_unique<Engine::ModelClip>();
    clip->name = animation.mName.C_Str();
    clip->length = seconds(animation.mDuration);
    for (unsigned c = 0; c < animation.mNumChannels; ++c) {
        const aiNodeAnim& source = *animation.mChannels[c];
        Engine::NodeChannel channel;
        // AddNodes gives its objects these same node names, so a channel can be matched to an
        // object by name.
        channel.node = source.mNodeName.C_Str();
        // Positions, rotations and scales have separate key counts and times, so each is copied in
        // a loop of its own.
        for (unsigned k = 0; k < source.mNumPositionKeys; ++k)
            channel.positions.push_back(
                {seconds(source.mPositionKeys[k].mTime), ToVector(source.mPositionKeys[k].mValue)});
        for (unsigned k = 0; k < source.mNumRotationKeys; ++k)
            channel.rotations.push_back(
                {seconds(source.mRotationKeys[k].mTime), ToQuaternion(source.mRotationKeys[k].mValue)});
        for (unsigned k = 0; k < source.mNumScalingKeys; ++k)
            channel.scales.push_back({seconds(source.mScalingKeys[k].mTime), ToVector(source.mScalingKeys[k].mValue)});
        clip->channels.push_back(std::move(channel));
    }
    return clip;
}

}  // namespace

std::optional<ImportedModel> ImportModel(const std::filesystem::path& file, std::string& error) {
    Assimp::Importer importer;
    // Triangulate splits larger polygons, which leaves only points and lines for RestMesh to skip.
    // MakeLeftHanded converts the whole scene, animations included, so none of the helpers above
    // mirrors an axis itself.
    const unsigned flags = aiProcess_Triangulate | aiProcess_LimitBoneWeights | aiProcess_GenSmoothNormals |
                           aiProcess_ValidateDataStructure | aiProcess_MakeLeftHanded | aiProcess_FlipWindingOrder;
    const aiScene* scene = importer.ReadFile(file.string(), flags);
    // Tested before any object is created, so a file refused here leaves nothing behind in the
    // scene. An incomplete scene can come without an error text, hence the fallback message.
    if (!scene || !scene->mRootNode || (scene->mFlags & AI_SCENE_FLAGS_INCOMPLETE)) {
        error = importer.GetErrorString();
        if (error.empty())
            error = "not a complete model";
        return std::nullopt;
    }
    ImportedModel model;
    model.root = Engine::GameObject::Create(file.stem().string());
    std::map<const aiNode*, Engine::Transform*> objects;
    // The file's own root node becomes a child of model.root: walker.fbx gives an object "walker"
    // with the file's node tree below it.
    AddNodes(*scene->mRootNode, model.root->transform(), objects);
    AddSkinnedMesh(*scene, objects);
    // Clips keep the file's order, which is what a bake file's clip number counts from 0.
    for (unsigned a = 0; a < scene->mNumAnimations; ++a)
        model.clips.push_back(ToClip(*scene->mAnimations[a]));
    return model;
}
