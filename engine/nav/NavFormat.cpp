#include "engine/nav/NavFormat.h"

#include <DetourCommon.h>
#include <DetourNavMesh.h>

#include <cmath>
#include <cstring>
#include <string>
#include <vector>

#include "engine/core/CheckedBytes.h"

namespace Engine::NavFormat {

namespace {

// Size a Detour tile with this header occupies; negative when a count is out of range.
int64_t TileSize(const dtMeshHeader& h) {
    const int64_t counts[] = {h.vertCount,       h.polyCount,      h.maxLinkCount, h.detailMeshCount,
                              h.detailVertCount, h.detailTriCount, h.bvNodeCount,  h.offMeshConCount};
    for (int64_t c : counts) {
        if (c < 0 || c > (1 << 24)) {
            return -1;
        }
    }
    auto align = [](int64_t x) { return (x + 3) & ~int64_t(3); };
    return align(sizeof(dtMeshHeader)) + align(int64_t(sizeof(float)) * 3 * h.vertCount) +
           align(int64_t(sizeof(dtPoly)) * h.polyCount) + align(int64_t(sizeof(dtLink)) * h.maxLinkCount) +
           align(int64_t(sizeof(dtPolyDetail)) * h.detailMeshCount) +
           align(int64_t(sizeof(float)) * 3 * h.detailVertCount) + align(int64_t(4) * h.detailTriCount) +
           align(int64_t(sizeof(dtBVNode)) * h.bvNodeCount) +
           align(int64_t(sizeof(dtOffMeshConnection)) * h.offMeshConCount);
}

// The tile's arrays, where Detour lays them out after the header.
struct TileArrays {
    const float* verts;
    const dtPoly* polys;
    const dtPolyDetail* detailMeshes;
    const float* detailVerts;
    const uint8_t* detailTris;
    const dtBVNode* bvNodes;
};

TileArrays Locate(const dtMeshHeader& h, const uint8_t* tile) {
    auto align = [](int64_t x) { return (x + 3) & ~int64_t(3); };
    TileArrays arrays{};
    const uint8_t* at = tile + align(sizeof(dtMeshHeader));
    arrays.verts = reinterpret_cast<const float*>(at);
    at += align(int64_t(sizeof(float)) * 3 * h.vertCount);
    arrays.polys = reinterpret_cast<const dtPoly*>(at);
    at += align(int64_t(sizeof(dtPoly)) * h.polyCount) + align(int64_t(sizeof(dtLink)) * h.maxLinkCount);
    arrays.detailMeshes = reinterpret_cast<const dtPolyDetail*>(at);
    at += align(int64_t(sizeof(dtPolyDetail)) * h.detailMeshCount);
    arrays.detailVerts = reinterpret_cast<const float*>(at);
    at += align(int64_t(sizeof(float)) * 3 * h.detailVertCount);
    arrays.detailTris = at;
    at += align(int64_t(4) * h.detailTriCount);
    arrays.bvNodes = reinterpret_cast<const dtBVNode*>(at);
    return arrays;
}

bool AllWithinReach(const float* values, int64_t count) {
    for (int64_t i = 0; i < count; ++i) {
        if (!(std::abs(values[i]) <= kMaxCoordinate))
            return false;
    }
    return true;
}

// Whether the polygon's corners, seen from above, all turn the way the baker winds them (three in a line are allowed)
// and it encloses some area. The walks across the mesh rely on it.
bool IsConvex(const dtPoly& poly, const float* verts) {
    const auto corner = [&](int k) { return &verts[3 * poly.verts[k % poly.vertCount]]; };
    float area = 0;
    for (int k = 0; k < poly.vertCount; ++k) {
        const float turn = dtTriArea2D(corner(k), corner(k + 1), corner(k + 2));
        if (turn < 0)
            return false;
        area += dtTriArea2D(corner(0), corner(k + 1), corner(k + 2));
    }
    return area > 0;
}

// Whether polygon `other` has the edge from corner b to corner a (the edge a-b seen from its other side) and names
// `poly` across it.
bool HasEdgeBack(const dtPoly& other, unsigned short a, unsigned short b, int poly) {
    for (int e = 0; e < other.vertCount; ++e) {
        if (other.verts[e] == b && other.verts[(e + 1) % other.vertCount] == a)
            return other.neis[e] == poly + 1;
    }
    return false;
}

// The navigation library trusts everything inside a tile: an index out of range is read outside the tile, a
// non-finite number or a missing detail mesh crashes or stalls the queries, and neighbours that do not agree make the
// walks across polygons go round for ever. Returns the first problem, or nothing for a tile as the baker writes it.
std::string CheckTile(const dtMeshHeader& h, std::span<const uint8_t> tile) {
    // The arrays are read in place; copy the tile so they are aligned whatever the caller's buffer was.
    std::vector<uint32_t> aligned((tile.size() + 3) / 4);
    std::memcpy(aligned.data(), tile.data(), tile.size());
    const TileArrays arrays = Locate(h, reinterpret_cast<const uint8_t*>(aligned.data()));
    const float sizes[] = {h.walkableHeight, h.walkableRadius, h.walkableClimb};
    if (!AllWithinReach(sizes, 3) || !AllWithinReach(h.bmin, 3) || !AllWithinReach(h.bmax, 3) ||
        !(h.bmin[0] < h.bmax[0] && h.bmin[1] <= h.bmax[1] && h.bmin[2] < h.bmax[2]) ||
        !(h.bvQuantFactor > 0 && h.bvQuantFactor <= kMaxCoordinate))
        return "bad bounds";
    if (!AllWithinReach(arrays.verts, 3 * int64_t(h.vertCount)) ||
        !AllWithinReach(arrays.detailVerts, 3 * int64_t(h.detailVertCount)))
        return "a corner that is not a finite number within reach";
    // The baker makes one tile of ground polygons only, each with its own detail mesh.
    if (h.x != 0 || h.y != 0 || h.layer != 0)
        return "a tile out of place";
    if (h.offMeshConCount != 0 || h.offMeshBase != h.polyCount)
        return "off-mesh connections";
    if (h.detailMeshCount != h.polyCount)
        return "detail meshes do not match the polygons";
    for (int i = 0; i < h.polyCount; ++i) {
        const dtPoly& poly = arrays.polys[i];
        if (poly.getType() != DT_POLYTYPE_GROUND)
            return "off-mesh connections";
        if (poly.vertCount < 3 || poly.vertCount > DT_VERTS_PER_POLYGON)
            return "polygon with a bad corner count";
        for (int v = 0; v < poly.vertCount; ++v) {
            if (poly.verts[v] >= h.vertCount)
                return "polygon corner out of range";
            const unsigned short neighbour = poly.neis[v];
            if (!(neighbour & DT_EXT_LINK) && neighbour > h.polyCount)
                return "polygon neighbour out of range";
        }
        const dtPolyDetail& detail = arrays.detailMeshes[i];
        if (detail.triCount == 0)
            return "detail mesh without triangles";
        if (int64_t(detail.vertBase) + detail.vertCount > h.detailVertCount ||
            int64_t(detail.triBase) + detail.triCount > h.detailTriCount) {
            return "detail mesh out of range";
        }
        bool boundary = false;  // the nearest point of the polygon is looked for on the edges marked as its outline
        for (int t = 0; t < detail.triCount; ++t) {
            const uint8_t* triangle = arrays.detailTris + 4 * (int64_t(detail.triBase) + t);
            for (int k = 0; k < 3; ++k) {
                if (triangle[k] >= poly.vertCount + detail.vertCount)
                    return "detail triangle corner out of range";
                boundary = boundary || (dtGetDetailTriEdgeFlags(triangle[3], k) & DT_DETAIL_EDGE_BOUNDARY);
            }
        }
        if (!boundary)
            return "detail mesh without an outline";
    }
    for (int i = 0; i < h.polyCount; ++i) {
        const dtPoly& poly = arrays.polys[i];
        if (!IsConvex(poly, arrays.verts))
            return "polygon that is not convex";
        for (int v = 0; v < poly.vertCount; ++v) {
            const unsigned short neighbour = poly.neis[v];
            if (neighbour != 0 && !(neighbour & DT_EXT_LINK) &&
                !HasEdgeBack(arrays.polys[neighbour - 1], poly.verts[v], poly.verts[(v + 1) % poly.vertCount], i))
                return "neighbouring polygons do not share their edge";
        }
    }
    // A leaf names a polygon; an inner node holds the negated count of nodes to skip to its next sibling.
    for (int i = 0; i < h.bvNodeCount; ++i) {
        const int64_t index = arrays.bvNodes[i].i;
        if (index >= 0 ? index >= h.polyCount : i - index > h.bvNodeCount)
            return "search tree out of range";
    }
    return {};
}

}  // namespace

std::vector<uint8_t> Wrap(std::span<const uint8_t> tile) {
    return CheckedBytes::Wrap(kMagic, kVersion, tile);
}

std::span<const uint8_t> Unwrap(std::span<const uint8_t> bytes, std::string& reason) {
    std::span<const uint8_t> tile;
    if (!CheckedBytes::Unwrap(bytes, kMagic, kVersion, "navigation data", tile, reason))
        return {};
    dtMeshHeader header;
    if (tile.size() < sizeof(header)) {
        reason = "tile too small";
        return {};
    }
    std::memcpy(&header, tile.data(), sizeof(header));
    if (header.magic != DT_NAVMESH_MAGIC || header.version != DT_NAVMESH_VERSION) {
        reason = "unknown tile format";
        return {};
    }
    if (TileSize(header) != static_cast<int64_t>(tile.size())) {
        reason = "tile layout does not match its size";
        return {};
    }
    if (std::string problem = CheckTile(header, tile); !problem.empty()) {
        reason = "corrupted tile (" + problem + ")";
        return {};
    }
    return tile;
}

}  // namespace Engine::NavFormat
