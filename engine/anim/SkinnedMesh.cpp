/*
 * Moves the vertices of a rest mesh by weighted bones and writes the result into a second mesh.
 * The parts build on each other: the shared mesh comes first, then the bones, then the weights,
 * because weights are checked against the vertex count and the number of bones at the time they
 * are set. BakePose then reads all of them, along with the current transforms, and changes nothing
 * in the component.
 */
#include "engine/anim/SkinnedMesh.h"

#include <string>

#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/render/Mesh.h"

namespace Engine {

bool SkinnedMesh::SetBones(const std::vector<Transform*>& bones, std::vector<Matrix4x4> bindPoses) {
    // Checked before anything is assigned, so a refused call leaves the earlier bones and bind
    // poses in place.
    if (bones.size() != bindPoses.size()) {
        Log::Error("SkinnedMesh '" + name() + "': " + std::to_string(bindPoses.size()) + " bind poses for " +
                   std::to_string(bones.size()) + " bones");
        return false;
    }
    bones_.assign(bones.begin(), bones.end());
    bindPoses_ = std::move(bindPoses);
    return true;
}

bool SkinnedMesh::SetBoneWeights(std::vector<BoneWeights> weights) {
    // Without a shared mesh the count is 0, and only an empty list is accepted.
    const size_t vertices = mesh_ ? static_cast<size_t>(mesh_->vertexCount()) : 0;
    if (weights.size() != vertices) {
        Log::Error("SkinnedMesh '" + name() + "': " + std::to_string(weights.size()) + " bone weights for " +
                   std::to_string(vertices) + " vertices");
        return false;
    }
    for (const BoneWeights& vertex : weights) {
        for (size_t k = 0; k < vertex.bones.size(); ++k) {
            // A slot with weight 0 may hold any bone number, since BakePose skips such slots
            // before using the number as an index.
            if (vertex.weights[k] != 0 &&
                (vertex.bones[k] < 0 || static_cast<size_t>(vertex.bones[k]) >= bones_.size())) {
                Log::Error("SkinnedMesh '" + name() + "': bone " + std::to_string(vertex.bones[k]) + " outside " +
                           std::to_string(bones_.size()) + " bones");
                return false;
            }
        }
    }
    weights_ = std::move(weights);
    return true;
}

void SkinnedMesh::BakePose(Mesh& mesh) const {
    // The target must not be the shared mesh itself, whose geometry is still read below. With no
    // shared mesh the target is left cleared.
    mesh.Clear();
    if (!mesh_)
        return;
    const Mesh& rest = *mesh_;
    // Each bone's move from this object's rest space to its current pose in the same space, and the matching move
    // of normals (the inverse transpose, right under non-uniform scale).
    const Matrix4x4 toLocal = transform().worldToLocalMatrix();
    std::vector<Matrix4x4> points(bones_.size(), Matrix4x4::identity());
    std::vector<Matrix4x4> normals(bones_.size(), Matrix4x4::identity());
    for (size_t i = 0; i < bones_.size(); ++i) {
        if (const Transform* bone = bones_[i].Get()) {
            // Read from right to left: rest space to bone space, to world, to this object's space.
            // With the object at the origin and a bone moved from x = 2 to x = 5, a rest point at
            // x = 3 becomes 1 in the bone's space and 6 in the result. A bone that is gone keeps
            // the identity.
            points[i] = toLocal * bone->localToWorldMatrix() * bindPoses_[i];
            normals[i] = points[i].inverse().transpose();
        }
    }
    const std::vector<Vector3>& restVertices = rest.vertices();
    const std::vector<Vector3>& restNormals = rest.normals();
    const bool hasNormals = restNormals.size() == restVertices.size();
    const bool weighted = weights_.size() == restVertices.size();
    std::vector<Vector3> vertices(restVertices.size());
    std::vector<Vector3> skinnedNormals(hasNormals ? restVertices.size() : 0);
    for (size_t v = 0; v < restVertices.size(); ++v) {
        Vector3 position = Vector3::zero();
        Vector3 normal = Vector3::zero();
        float total = 0;
        if (weighted) {
            const BoneWeights& w = weights_[v];
            for (size_t k = 0; k < w.bones.size(); ++k) {
                if (w.weights[k] == 0)
                    continue;
                const auto bone = static_cast<size_t>(w.bones[k]);
                total += w.weights[k];
                position += points[bone].MultiplyPoint3x4(restVertices[v]) * w.weights[k];
                if (hasNormals)
                    normal += normals[bone].MultiplyVector(restNormals[v]) * w.weights[k];
            }
        }
        // Reached when there is no matching weight list or when the vertex's weights are all 0; it
        // also keeps the division below from dividing by zero.
        if (total <= 0) {
            vertices[v] = restVertices[v];
            if (hasNormals)
                skinnedNormals[v] = restNormals[v];
            continue;
        }
        // Dividing by the total makes up for weights that do not add up to 1: 4 at weight 0.5 and
        // 1 at weight 0.25 sum to 2.25, and 2.25 / 0.75 gives 3. Normals need no division, as they
        // are normalized.
        vertices[v] = position / total;
        if (hasNormals)
            skinnedNormals[v] = normal.normalized();
    }
    mesh.SetVertices(std::move(vertices));
    mesh.SetNormals(std::move(skinnedNormals));
    mesh.SetUV(rest.uv());
    mesh.SetUV2(rest.uv2());
    mesh.SetColors(rest.colors());
    mesh.SetSubMeshCount(rest.subMeshCount());
    for (int i = 0; i < rest.subMeshCount(); ++i)
        mesh.SetTriangles(rest.GetTriangles(i), i);
}

}  // namespace Engine
