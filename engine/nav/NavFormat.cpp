#include "engine/nav/NavFormat.h"

#include <DetourCommon.h>
#include <DetourNavMesh.h>

#include <cstring>
#include <string>
#include <vector>

namespace Engine::NavFormat {

namespace {

uint32_t ReadU32(const uint8_t* p) {
    return uint32_t(p[0]) | uint32_t(p[1]) << 8 | uint32_t(p[2]) << 16 | uint32_t(p[3]) << 24;
}

void WriteU32(std::vector<uint8_t>& out, uint32_t v) {
    for (int i = 0; i < 4; ++i) {
        out.push_back(static_cast<uint8_t>(v >> (8 * i)));
    }
}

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

uint32_t Hash(std::span<const uint8_t> data) {
    uint32_t h = 2166136261u;
    for (uint8_t b : data) {
        h = (h ^ b) * 16777619u;
    }
    return h;
}

std::vector<uint8_t> Wrap(std::span<const uint8_t> tile) {
    std::vector<uint8_t> out;
    out.reserve(kHeaderSize + tile.size());
    WriteU32(out, kMagic);
    WriteU32(out, kVersion);
    WriteU32(out, static_cast<uint32_t>(tile.size()));
    WriteU32(out, Hash(tile));
    out.insert(out.end(), tile.begin(), tile.end());
    return out;
}

std::span<const uint8_t> Unwrap(std::span<const uint8_t> bytes, std::string& reason) {
    if (bytes.empty()) {
        reason = "empty";
        return {};
    }
    if (bytes.size() < 4 || ReadU32(bytes.data()) != kMagic) {
        reason = "not navigation data";
        return {};
    }
    if (bytes.size() < kHeaderSize) {
        reason = "truncated (" + std::to_string(bytes.size()) + " bytes)";
        return {};
    }
    const uint32_t version = ReadU32(bytes.data() + 4);
    if (version != kVersion) {
        reason = "format version " + std::to_string(version) + ", expected " + std::to_string(kVersion);
        return {};
    }
    const uint32_t size = ReadU32(bytes.data() + 8);
    const std::span<const uint8_t> tile = bytes.subspan(kHeaderSize);
    if (tile.size() != size) {
        reason = (tile.size() < size ? "truncated (" : "overlong (") + std::to_string(tile.size()) + " of " +
                 std::to_string(size) + " bytes)";
        return {};
    }
    if (Hash(tile) != ReadU32(bytes.data() + 12)) {
        reason = "corrupted (checksum mismatch)";
        return {};
    }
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
