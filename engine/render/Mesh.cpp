/*
 * Builds the primitive shapes, loads mesh assets and checks edits to the geometry. A loaded asset
 * takes its geometry from a shared primitive or from a content file, which the decoder applies
 * through the setters below. Positions have to be set first, because the other channels and the
 * triangle indices are checked against the vertex count. An accepted edit of vertices, channels or
 * triangles ends in Touch, whose new version tells backends to upload again.
 */
#include "engine/render/Mesh.h"

#include <cmath>
#include <memory>
#include <string>

#include "engine/core/Log.h"
#include "engine/math/Mathf.h"
#include "engine/render/ContentFile.h"
#include "engine/render/Graphics.h"
#include "engine/render/MeshFile.h"

namespace Engine {

namespace {

// An empty list passes, which is how a channel is removed. On a mismatch the calling setter
// returns early and the old channel stays.
template <class T>
bool CheckChannel(const Mesh& mesh, const std::vector<T>& values, const char* channel) {
    if (values.empty() || static_cast<int>(values.size()) == mesh.vertexCount())
        return true;
    Log::Error(std::string("Mesh '") + mesh.name() + "': " + std::to_string(values.size()) + " " + channel + " for " +
               std::to_string(mesh.vertexCount()) + " vertices");
    return false;
}

std::unique_ptr<Mesh> MakeQuad() {
    auto mesh = std::make_unique<Mesh>();
    mesh->SetName("Quad");
    mesh->SetVertices({{-0.5f, -0.5f, 0}, {0.5f, -0.5f, 0}, {-0.5f, 0.5f, 0}, {0.5f, 0.5f, 0}});
    mesh->SetNormals(std::vector<Vector3>(4, Vector3::back()));
    mesh->SetUV({{0, 0}, {1, 0}, {0, 1}, {1, 1}});
    // Clockwise seen from -Z, the side the quad faces.
    mesh->SetTriangles({0, 2, 1, 2, 3, 1});
    return mesh;
}

// Each face has four vertices of its own, so normals and uv are not shared across edges: 6 * 4 =
// 24 vertices and 6 * 6 = 36 indices.
std::unique_ptr<Mesh> MakeCube() {
    std::vector<Vector3> vertices;
    std::vector<Vector3> normals;
    std::vector<Vector2> uv;
    std::vector<int> triangles;
    const Vector3 axes[6] = {Vector3::forward(), Vector3::back(),  Vector3::up(),
                             Vector3::down(),    Vector3::right(), Vector3::left()};
    for (const Vector3& normal : axes) {
        // The face's right and up as seen from outside, so that its triangles run clockwise from there.
        const Vector3 up = std::abs(normal.y) > 0.5f ? Vector3::forward() : Vector3::up();
        // For a normal along Y, world up would be parallel to it and this product zero, hence
        // forward there. The back face gives (0, 0, -1) x (0, 1, 0) = (1, 0, 0), the same right as
        // the quad's.
        const Vector3 right = Vector3::Cross(normal, up);
        const int base = static_cast<int>(vertices.size());
        for (int corner = 0; corner < 4; ++corner) {
            // Bit 0 of the corner picks left or right and bit 1 bottom or top, so corners 0 to 3
            // come in the quad's order and can use its index pattern.
            const float u = (corner & 1) ? 0.5f : -0.5f;
            const float v = (corner & 2) ? 0.5f : -0.5f;
            vertices.push_back(normal * 0.5f + right * u + up * v);
            normals.push_back(normal);
            uv.push_back({u + 0.5f, v + 0.5f});
        }
        for (int index : {0, 2, 1, 2, 3, 1})
            triangles.push_back(base + index);
    }
    auto mesh = std::make_unique<Mesh>();
    mesh->SetName("Cube");
    mesh->SetVertices(std::move(vertices));
    mesh->SetNormals(std::move(normals));
    mesh->SetUV(std::move(uv));
    mesh->SetTriangles(std::move(triangles));
    return mesh;
}

// Rings run from the bottom pole (v = 0, y = -1 before scaling) to the top one, which makes 17
// rows of 25 vertices, 425 in all.
std::unique_ptr<Mesh> MakeSphere() {
    constexpr int kRings = 16;
    constexpr int kSegments = 24;
    std::vector<Vector3> vertices;
    std::vector<Vector3> normals;
    std::vector<Vector2> uv;
    for (int ring = 0; ring <= kRings; ++ring) {
        const float v = static_cast<float>(ring) / kRings;
        const float polar = v * Mathf::PI;
        // The last vertex of a row repeats the position of the first but has u = 1 instead of 0;
        // without it the last segment would run the texture backwards.
        for (int segment = 0; segment <= kSegments; ++segment) {
            const float u = static_cast<float>(segment) / kSegments;
            const float azimuth = u * 2.0f * Mathf::PI;
            const Vector3 normal(std::sin(polar) * std::cos(azimuth), -std::cos(polar),
                                 std::sin(polar) * std::sin(azimuth));
            vertices.push_back(normal * 0.5f);
            normals.push_back(normal);
            uv.push_back({u, v});
        }
    }
    std::vector<int> triangles;
    constexpr int kRow = kSegments + 1;
    for (int ring = 0; ring < kRings; ++ring) {
        for (int segment = 0; segment < kSegments; ++segment) {
            // Here a is a vertex and b the one above it in the next row. Ring 1, segment 2 gives a
            // = 27 and b = 52, so the triangles are 27, 52, 28 and 28, 52, 53.
            const int a = ring * kRow + segment;
            const int b = a + kRow;
            triangles.insert(triangles.end(), {a, b, a + 1, a + 1, b, b + 1});
        }
    }
    auto mesh = std::make_unique<Mesh>();
    mesh->SetName("Sphere");
    mesh->SetVertices(std::move(vertices));
    mesh->SetNormals(std::move(normals));
    mesh->SetUV(std::move(uv));
    mesh->SetTriangles(std::move(triangles));
    return mesh;
}

}  // namespace

Mesh::~Mesh() {
    Graphics::ReleaseMesh(GetInstanceID());
}

// The primitive's geometry is copied, so later edits of this asset do not reach the shared shape.
// With neither a primitive nor a file the mesh stays as it is, and a refused file leaves it
// unchanged too.
void Mesh::OnAfterLoad() {
    if (const Mesh* shape = primitive_ == PrimitiveType::None ? nullptr : Primitive(primitive_)) {
        if (!file_.empty())
            Log::Error("Mesh '" + name() + "': both a primitive and a file; the primitive is used");
        CopyGeometry(*shape);
        return;
    }
    if (file_.empty())
        return;
    const auto bytes = ReadContentFile(file_, "Mesh '" + name() + "'");
    std::string reason;
    if (bytes && !DecodeMeshFile(*bytes, *this, reason))
        Log::Error("Mesh '" + name() + "': \"" + file_ + "\" is refused: " + reason);
}

// Assigns the members directly, which also carries over bounds that SetVertices would recompute.
// The version is not copied but counts on from this mesh's own, so a backend holding the earlier
// geometry sees a difference.
void Mesh::CopyGeometry(const Mesh& other) {
    vertices_ = other.vertices_;
    normals_ = other.normals_;
    uv_ = other.uv_;
    uv2_ = other.uv2_;
    colors_ = other.colors_;
    subMeshes_ = other.subMeshes_;
    bounds_ = other.bounds_;
    Touch();
}

// All three shapes are built on the first call and never freed. Callers share them: they must not
// delete the result, and an edit of it shows wherever the shape is used.
Mesh* Mesh::Primitive(PrimitiveType type) {
    static Mesh* const quad = MakeQuad().release();
    static Mesh* const cube = MakeCube().release();
    static Mesh* const sphere = MakeSphere().release();
    switch (type) {
        case PrimitiveType::Quad:
            return quad;
        case PrimitiveType::Cube:
            return cube;
        case PrimitiveType::Sphere:
            return sphere;
        case PrimitiveType::None:
            break;
    }
    return nullptr;
}

// Replaces the positions only. The other channels and the index lists keep their contents, so
// after a change of the vertex count they need setting again.
void Mesh::SetVertices(std::vector<Vector3> vertices) {
    vertices_ = std::move(vertices);
    RecalculateBounds();
    Touch();
}

void Mesh::SetNormals(std::vector<Vector3> normals) {
    if (!CheckChannel(*this, normals, "normals"))
        return;
    normals_ = std::move(normals);
    Touch();
}

void Mesh::SetUV(std::vector<Vector2> uv) {
    if (!CheckChannel(*this, uv, "uv coordinates"))
        return;
    uv_ = std::move(uv);
    Touch();
}

void Mesh::SetUV2(std::vector<Vector2> uv) {
    if (!CheckChannel(*this, uv, "uv2 coordinates"))
        return;
    uv2_ = std::move(uv);
    Touch();
}

void Mesh::SetColors(std::vector<Color> colors) {
    if (!CheckChannel(*this, colors, "colours"))
        return;
    colors_ = std::move(colors);
    Touch();
}

// A count below 1 becomes 1. Shrinking drops the last index lists and growing appends empty ones.
void Mesh::SetSubMeshCount(int count) {
    subMeshes_.resize(static_cast<size_t>(count < 1 ? 1 : count));
    Touch();
}

bool Mesh::SetTriangles(std::vector<int> triangles, int subMesh) {
    if (subMesh < 0 || subMesh >= subMeshCount()) {
        Log::Error("Mesh '" + name() + "': no sub-mesh " + std::to_string(subMesh));
        return false;
    }
    if (triangles.size() % 3 != 0) {
        Log::Error("Mesh '" + name() + "': " + std::to_string(triangles.size()) +
                   " triangle indices is not a multiple of 3");
        return false;
    }
    // The whole list is checked before anything is stored, so a refused list leaves the sub-mesh's
    // old triangles in place. With 4 vertices, indices 0 to 3 pass.
    for (int index : triangles) {
        if (index < 0 || index >= vertexCount()) {
            Log::Error("Mesh '" + name() + "': triangle index " + std::to_string(index) + " outside " +
                       std::to_string(vertexCount()) + " vertices");
            return false;
        }
    }
    subMeshes_[static_cast<size_t>(subMesh)] = std::move(triangles);
    Touch();
    return true;
}

// A sub-mesh out of range gives a static empty list, so the returned reference is valid for any
// argument.
const std::vector<int>& Mesh::GetTriangles(int subMesh) const {
    static const std::vector<int> none;
    return subMesh >= 0 && subMesh < subMeshCount() ? subMeshes_[static_cast<size_t>(subMesh)] : none;
}

std::vector<int> Mesh::triangles() const {
    std::vector<int> all;
    for (const auto& list : subMeshes_)
        all.insert(all.end(), list.begin(), list.end());
    return all;
}

void Mesh::Clear() {
    vertices_.clear();
    normals_.clear();
    uv_.clear();
    uv2_.clear();
    colors_.clear();
    subMeshes_.assign(1, {});
    bounds_ = Bounds();
    Touch();
}

void Mesh::RecalculateNormals() {
    // Summed in place: a mesh rebuilt every frame keeps its normals' storage.
    normals_.assign(vertices_.size(), Vector3::zero());
    for (const auto& list : subMeshes_) {
        for (size_t i = 0; i + 2 < list.size(); i += 3) {
            const auto a = static_cast<size_t>(list[i]);
            const auto b = static_cast<size_t>(list[i + 1]);
            const auto c = static_cast<size_t>(list[i + 2]);
            // SetVertices can shrink the positions after the lists were checked, so the indices
            // are tested again here.
            if (a >= vertices_.size() || b >= vertices_.size() || c >= vertices_.size())
                continue;
            // The product is left unnormalised: its length is twice the triangle's area, so larger
            // triangles weigh more in the sum. The quad's triangle 0, 2, 1 gives (0, 1, 0) x (1,
            // 0, 0) = (0, 0, -1), towards the viewer.
            const Vector3 face = Vector3::Cross(vertices_[b] - vertices_[a], vertices_[c] - vertices_[a]);
            normals_[a] += face;
            normals_[b] += face;
            normals_[c] += face;
        }
    }
    for (Vector3& normal : normals_)
        normal.Normalize();
    Touch();
}

void Mesh::RecalculateBounds() {
    if (vertices_.empty()) {
        bounds_ = Bounds();
        return;
    }
    // Starting from a vertex instead of zero keeps the origin out of the box when the mesh lies
    // away from it.
    Vector3 lo = vertices_.front();
    Vector3 hi = lo;
    for (const Vector3& vertex : vertices_) {
        lo = Vector3::Min(lo, vertex);
        hi = Vector3::Max(hi, vertex);
    }
    bounds_ = Bounds((lo + hi) * 0.5f, hi - lo);
}

}  // namespace Engine
