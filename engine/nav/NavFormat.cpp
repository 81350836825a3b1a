#include "engine/nav/NavFormat.h"

#include <DetourCommon.h>
#include <DetourNavMesh.h>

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
    const dtPoly* polys;
    const dtPolyDetail* detailMeshes;
    const uint8_t* detailTris;
    const dtBVNode* bvNodes;
    const dtOffMeshConnection* offMeshCons;
};

TileArrays Locate(const dtMeshHeader& h, const uint8_t* tile) {
    auto align = [](int64_t x) { return (x + 3) & ~int64_t(3); };
    const uint8_t* at = tile + align(sizeof(dtMeshHeader)) + align(int64_t(sizeof(float)) * 3 * h.vertCount);
    TileArrays arrays{};
    arrays.polys = reinterpret_cast<const dtPoly*>(at);
    at += align(int64_t(sizeof(dtPoly)) * h.polyCount) + align(int64_t(sizeof(dtLink)) * h.maxLinkCount);
    arrays.detailMeshes = reinterpret_cast<const dtPolyDetail*>(at);
    at += align(int64_t(sizeof(dtPolyDetail)) * h.detailMeshCount) +
          align(int64_t(sizeof(float)) * 3 * h.detailVertCount);
    arrays.detailTris = at;
    at += align(int64_t(4) * h.detailTriCount);
    arrays.bvNodes = reinterpret_cast<const dtBVNode*>(at);
    at += align(int64_t(sizeof(dtBVNode)) * h.bvNodeCount);
    arrays.offMeshCons = reinterpret_cast<const dtOffMeshConnection*>(at);
    return arrays;
}

// The navigation library trusts every index inside a tile; one out of range would be read outside the tile.
// Returns the first problem, or nothing when every index stays inside its array.
std::string CheckIndices(const dtMeshHeader& h, std::span<const uint8_t> tile) {
    // The arrays are read in place; copy the tile so they are aligned whatever the caller's buffer was.
    std::vector<uint32_t> aligned((tile.size() + 3) / 4);
    std::memcpy(aligned.data(), tile.data(), tile.size());
    const TileArrays arrays = Locate(h, reinterpret_cast<const uint8_t*>(aligned.data()));
    if (h.detailMeshCount != 0 && h.detailMeshCount != h.polyCount)
        return "detail meshes do not match the polygons";
    if (h.offMeshBase < 0 || h.offMeshBase > h.polyCount)
        return "off-mesh polygons out of range";
    for (int i = 0; i < h.polyCount; ++i) {
        const dtPoly& poly = arrays.polys[i];
        if (poly.vertCount < 2 || poly.vertCount > DT_VERTS_PER_POLYGON)
            return "polygon with a bad corner count";
        for (int v = 0; v < poly.vertCount; ++v) {
            if (poly.verts[v] >= h.vertCount)
                return "polygon corner out of range";
            const unsigned short neighbour = poly.neis[v];
            if (!(neighbour & DT_EXT_LINK) && neighbour > h.polyCount)
                return "polygon neighbour out of range";
        }
        if (i >= h.detailMeshCount)
            continue;
        const dtPolyDetail& detail = arrays.detailMeshes[i];
        if (int64_t(detail.vertBase) + detail.vertCount > h.detailVertCount ||
            int64_t(detail.triBase) + detail.triCount > h.detailTriCount) {
            return "detail mesh out of range";
        }
        for (int t = 0; t < detail.triCount; ++t) {
            const uint8_t* triangle = arrays.detailTris + 4 * (int64_t(detail.triBase) + t);
            for (int k = 0; k < 3; ++k) {
                if (triangle[k] >= poly.vertCount + detail.vertCount)
                    return "detail triangle corner out of range";
            }
        }
    }
    for (int i = 0; i < h.bvNodeCount; ++i) {
        const int index = arrays.bvNodes[i].i;
        if (index >= 0 ? index >= h.polyCount : -index > h.bvNodeCount)
            return "search tree out of range";
    }
    for (int i = 0; i < h.offMeshConCount; ++i) {
        if (arrays.offMeshCons[i].poly >= h.polyCount)
            return "off-mesh connection out of range";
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
    if (std::string problem = CheckIndices(header, tile); !problem.empty()) {
        reason = "corrupted tile (" + problem + ")";
        return {};
    }
    return tile;
}

}  // namespace Engine::NavFormat
