/*
 * Converts a mesh to bytes and back. The encoder writes the header, bounds, positions, present
 * channels and indices, then wraps them with the magic number and version; the decoder reads in
 * exactly that order, so the two have to change together. Decoding first reads and checks the
 * whole payload into local vectors and only then replaces the mesh's contents through its setters.
 */
#include "engine/render/MeshFile.h"

#include <cmath>

#include "engine/core/CheckedBytes.h"
#include "engine/render/Mesh.h"

namespace Engine {

namespace {

constexpr uint32_t kMagic = 0x534D5654;  // "TVMS"
constexpr uint32_t kVersion = 1;
// Far beyond any mesh the game draws; bounds what a damaged header can make the reader allocate.
constexpr uint32_t kMaxVertices = 1u << 24;
constexpr uint32_t kMaxSubMeshes = 256;

// Bits of the header's channel mask; all four together make 15, the largest mask the decoder
// accepts. A further channel needs its own bit, a higher limit there and its share in
// floatsPerVertex.
constexpr uint32_t kNormals = 1;
constexpr uint32_t kUV = 2;
constexpr uint32_t kUV2 = 4;
constexpr uint32_t kColors = 8;

void Put(CheckedBytes::Writer& out, const Vector3& v) {
    out.F32(v.x);
    out.F32(v.y);
    out.F32(v.z);
}

void Put(CheckedBytes::Writer& out, const Vector2& v) {
    out.F32(v.x);
    out.F32(v.y);
}

void Put(CheckedBytes::Writer& out, const Color& c) {
    out.F32(c.r);
    out.F32(c.g);
    out.F32(c.b);
    out.F32(c.a);
}

// Reads finite floats; the first that is not marks the whole read bad.
class FloatReader {
public:
    explicit FloatReader(CheckedBytes::Reader& in) : in_(in) {}
    // A value that is not finite is still returned, and the flag stays false from then on, so a
    // caller can read everything and check once at the end.
    float Next() {
        const float value = in_.F32();
        finite_ = finite_ && std::isfinite(value);
        return value;
    }
    Vector3 Vec3() {
        const float x = Next(), y = Next(), z = Next();
        return {x, y, z};
    }
    Vector2 Vec2() {
        const float x = Next(), y = Next();
        return {x, y};
    }
    Color Col() {
        const float r = Next(), g = Next(), b = Next(), a = Next();
        return {r, g, b, a};
    }
    bool finite() const { return finite_; }

private:
    CheckedBytes::Reader& in_;
    bool finite_ = true;
};

// Reserves the full count before reading, so the caller must already have checked it against the
// bytes that are left.
template <class T, class Read>
std::vector<T> ReadArray(uint32_t count, Read read) {
    std::vector<T> values;
    values.reserve(count);
    for (uint32_t i = 0; i < count; ++i)
        values.push_back(read());
    return values;
}

}  // namespace

std::vector<uint8_t> EncodeMeshFile(const Mesh& mesh) {
    const auto count = static_cast<size_t>(mesh.vertexCount());
    // A channel whose length no longer matches the positions is left out of the file, and a mesh
    // without vertices writes none. Normals and uv alone give the mask 1 | 2 = 3.
    auto has = [&](size_t size, uint32_t channel) { return count > 0 && size == count ? channel : 0u; };
    const uint32_t channels = has(mesh.normals().size(), kNormals) | has(mesh.uv().size(), kUV) |
                              has(mesh.uv2().size(), kUV2) | has(mesh.colors().size(), kColors);

    CheckedBytes::Writer out;
    out.U32(static_cast<uint32_t>(count));
    out.U32(channels);
    out.U32(static_cast<uint32_t>(mesh.subMeshCount()));
    // Only the list lengths go here; the indices come last. The decoder can then work out the
    // payload's full size before it reads any array.
    for (int i = 0; i < mesh.subMeshCount(); ++i)
        out.U32(static_cast<uint32_t>(mesh.GetTriangles(i).size()));
    Put(out, mesh.bounds().center);
    Put(out, mesh.bounds().extents);
    for (const Vector3& v : mesh.vertices())
        Put(out, v);
    if (channels & kNormals) {
        for (const Vector3& n : mesh.normals())
            Put(out, n);
    }
    if (channels & kUV) {
        for (const Vector2& uv : mesh.uv())
            Put(out, uv);
    }
    if (channels & kUV2) {
        for (const Vector2& uv : mesh.uv2())
            Put(out, uv);
    }
    if (channels & kColors) {
        for (const Color& c : mesh.colors())
            Put(out, c);
    }
    for (int i = 0; i < mesh.subMeshCount(); ++i) {
        for (int index : mesh.GetTriangles(i))
            out.U32(static_cast<uint32_t>(index));
    }
    return CheckedBytes::Wrap(kMagic, kVersion, out.bytes());
}

bool DecodeMeshFile(std::span<const uint8_t> bytes, Mesh& mesh, std::string& reason) {
    std::span<const uint8_t> payload;
    if (!CheckedBytes::Unwrap(bytes, kMagic, kVersion, "a mesh file", payload, reason))
        return false;
    CheckedBytes::Reader in(payload);
    const uint32_t count = in.U32();
    const uint32_t channels = in.U32();
    const uint32_t subMeshes = in.U32();
    if (in.failed() || count > kMaxVertices || subMeshes < 1 || subMeshes > kMaxSubMeshes || channels > 15) {
        reason = "header out of range";
        return false;
    }
    std::vector<uint32_t> indexCounts;
    // Summed in 64 bits, since up to 256 counts of 32 bits each could wrap a 32-bit total and slip
    // past the size check.
    uint64_t indices = 0;
    for (uint32_t i = 0; i < subMeshes; ++i) {
        indexCounts.push_back(in.U32());
        indices += indexCounts.back();
    }
    // Everything that follows has a known size: check it before reserving anything.
    uint64_t floatsPerVertex = 3;
    floatsPerVertex += (channels & kNormals) ? 3 : 0;
    floatsPerVertex += (channels & kUV) ? 2 : 0;
    floatsPerVertex += (channels & kUV2) ? 2 : 0;
    floatsPerVertex += (channels & kColors) ? 4 : 0;
    // Floats and indices take 4 bytes each, and the 6 stands for the centre and extents. A quad
    // with normals and uv has 8 floats per vertex, 4 vertices and 6 indices: 4 * (6 + 32 + 6) =
    // 176 bytes.
    const uint64_t expected = 4 * (6 + floatsPerVertex * count + indices);
    if (in.failed() || in.remaining() != expected) {
        reason = "sizes do not match the header";
        return false;
    }
    FloatReader floats(in);
    const Vector3 center = floats.Vec3();
    const Vector3 extents = floats.Vec3();
    auto vec3 = [&] { return floats.Vec3(); };
    auto vec2 = [&] { return floats.Vec2(); };
    std::vector<Vector3> vertices = ReadArray<Vector3>(count, vec3);
    std::vector<Vector3> normals = ReadArray<Vector3>((channels & kNormals) ? count : 0, vec3);
    std::vector<Vector2> uv = ReadArray<Vector2>((channels & kUV) ? count : 0, vec2);
    std::vector<Vector2> uv2 = ReadArray<Vector2>((channels & kUV2) ? count : 0, vec2);
    std::vector<Color> colors = ReadArray<Color>((channels & kColors) ? count : 0, [&] { return floats.Col(); });
    if (!floats.finite() || extents.x < 0 || extents.y < 0 || extents.z < 0) {
        reason = "a value is not finite";
        return false;
    }
    std::vector<std::vector<int>> triangles;
    for (uint32_t size : indexCounts) {
        // SetTriangles would refuse such a list as well, but only after the old geometry was gone.
        if (size % 3 != 0) {
            reason = "a triangle list is not a multiple of 3";
            return false;
        }
        std::vector<int>& list = triangles.emplace_back();
        list.reserve(size);
        for (uint32_t i = 0; i < size; ++i) {
            const uint32_t index = in.U32();
            if (index >= count) {
                reason = "triangle index " + std::to_string(index) + " outside " + std::to_string(count) + " vertices";
                return false;
            }
            list.push_back(static_cast<int>(index));
        }
    }
    // The data has passed the setters' own checks by now, so none of them refuses it. Positions go
    // before the channels and the sub-mesh count before the lists, as the setters check against
    // both.
    mesh.Clear();
    mesh.SetVertices(std::move(vertices));
    mesh.SetNormals(std::move(normals));
    mesh.SetUV(std::move(uv));
    mesh.SetUV2(std::move(uv2));
    mesh.SetColors(std::move(colors));
    mesh.SetSubMeshCount(static_cast<int>(subMeshes));
    for (uint32_t i = 0; i < subMeshes; ++i)
        mesh.SetTriangles(std::move(triangles[i]), static_cast<int>(i));
    // Set last, because SetVertices has just computed bounds from the positions. The fields are
    // assigned directly since the file holds half sizes, while the Bounds constructor takes the
    // full size.
    Bounds bounds;
    bounds.center = center;
    bounds.extents = extents;
    mesh.SetBounds(bounds);
    return true;
}

}  // namespace Engine
