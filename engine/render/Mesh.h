#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "engine/content/Asset.h"
#include "engine/math/Bounds.h"
#include "engine/math/Color.h"
#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"

namespace Engine {

class Registry;

enum class PrimitiveType : uint8_t { None, Quad, Cube, Sphere };

// Triangle geometry built in code or loaded: positions with optional per-vertex normals, two texture coordinate
// channels and colours, and one index list per sub-mesh. Setting positions recomputes the bounds. A channel other
// than positions is used only when it has one entry per vertex. A mesh asset in content is one of the built-in
// shapes (`primitive`) or a mesh file (`file`, a path under the content folder; see MeshFile.h).
class Mesh : public Asset {
public:
    Mesh() = default;
    ~Mesh() override;

    void OnAfterLoad() override;

    // Shared built-in shapes: a unit quad in the XY plane facing -Z, a unit cube, a sphere of diameter 1.
    static Mesh* Primitive(PrimitiveType type);

    const std::vector<Vector3>& vertices() const { return vertices_; }
    void SetVertices(std::vector<Vector3> vertices);
    const std::vector<Vector3>& normals() const { return normals_; }
    void SetNormals(std::vector<Vector3> normals);
    const std::vector<Vector2>& uv() const { return uv_; }
    void SetUV(std::vector<Vector2> uv);
    const std::vector<Vector2>& uv2() const { return uv2_; }
    void SetUV2(std::vector<Vector2> uv);
    const std::vector<Color>& colors() const { return colors_; }
    void SetColors(std::vector<Color> colors);

    int subMeshCount() const { return static_cast<int>(subMeshes_.size()); }
    void SetSubMeshCount(int count);
    // Indices into the positions, three per triangle. A list with an index outside the positions, or a length that
    // is not a multiple of three, is refused and logged.
    bool SetTriangles(std::vector<int> triangles, int subMesh = 0);
    const std::vector<int>& GetTriangles(int subMesh) const;
    // Every sub-mesh's triangles, one after the other.
    std::vector<int> triangles() const;

    int vertexCount() const { return static_cast<int>(vertices_.size()); }
    // Removes all geometry; the sub-mesh count becomes 1.
    void Clear();
    // Smooth normals: each vertex gets the normalised sum of the face normals of its triangles.
    void RecalculateNormals();
    void RecalculateBounds();
    const Bounds& bounds() const { return bounds_; }
    // Replaces the box culling uses (for vertices a shader moves); the next change of the positions recomputes it.
    void SetBounds(const Bounds& bounds) { bounds_ = bounds; }

    // Changes with every edit; backends re-upload when it differs from what they hold.
    uint32_t version() const { return version_; }

private:
    friend void RegisterRenderTypes(Registry& registry);
    void CopyGeometry(const Mesh& other);
    void Touch() { ++version_; }

    PrimitiveType primitive_ = PrimitiveType::None;
    std::string file_;

    std::vector<Vector3> vertices_;
    std::vector<Vector3> normals_;
    std::vector<Vector2> uv_;
    std::vector<Vector2> uv2_;
    std::vector<Color> colors_;
    std::vector<std::vector<int>> subMeshes_ = std::vector<std::vector<int>>(1);
    Bounds bounds_;
    uint32_t version_ = 1;
};

}  // namespace Engine
