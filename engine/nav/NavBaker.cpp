/*
 * Turns ground triangles and oriented boxes into the bytes of one Detour navigation tile. The
 * triangles are rasterised into voxels, filtered and compacted; then obstacle boxes remove ground,
 * erosion widens those gaps by the agent radius, and cut boxes relabel what is left. Regions,
 * contours, polygons and detail triangles are derived from that field, each from results before
 * it, so the order is fixed. A failed step ends the bake with an empty result.
 */
#include "engine/nav/NavBaker.h"

#include <DetourAlloc.h>
#include <DetourNavMesh.h>
#include <DetourNavMeshBuilder.h>
#include <Recast.h>

#include <algorithm>
#include <cmath>
#include <cstdarg>
#include <memory>
#include <string>

#include "engine/core/Log.h"
#include "engine/nav/NavFormat.h"

namespace Engine {

namespace {

// Recast's messages go to the engine log.
class BakeContext : public rcContext {
public:
    BakeContext() : rcContext(true) {}

protected:
    void doLog(const rcLogCategory category, const char* message, const int) override {
        // Several steps of Bake return empty without a message of their own, so the errors Recast
        // reports here are what explains them.
        if (category == RC_LOG_ERROR) {
            Log::Error(std::string("Navigation bake: ") + message);
        }
    }
};

template <class T, void (*Free)(T*)>
struct Deleter {
    void operator()(T* p) const { Free(p); }
};
template <class T, void (*Free)(T*)>
using Owned = std::unique_ptr<T, Deleter<T, Free>>;

// The box's outline on the ground plane (convex hull of its corners seen from above) and its height range.
struct Footprint {
    std::vector<float> verts;  // x, y, z per vertex
    float minY;
    float maxY;
};

// Sorts the corners by x, then z, and builds the lower and upper hull chains. Corners that
// coincide from above give a zero cross product and are dropped, so an unrotated box with some
// width and depth ends with 4 vertices (12 floats), not 8.
Footprint FootprintOf(const NavBox& box) {
    const auto corners = box.Corners();
    std::vector<Vector3> points(corners.begin(), corners.end());
    Footprint f{{}, corners[0].y, corners[0].y};
    for (const Vector3& c : corners) {
        f.minY = std::min(f.minY, c.y);
        f.maxY = std::max(f.maxY, c.y);
    }
    // Monotone chain hull in x/z.
    std::sort(points.begin(), points.end(),
              [](const Vector3& a, const Vector3& b) { return a.x < b.x || (a.x == b.x && a.z < b.z); });
    auto cross = [](const Vector3& o, const Vector3& a, const Vector3& b) {
        return (a.x - o.x) * (b.z - o.z) - (a.z - o.z) * (b.x - o.x);
    };
    std::vector<Vector3> hull(2 * points.size());
    size_t k = 0;
    for (size_t i = 0; i < points.size(); ++i) {
        while (k >= 2 && cross(hull[k - 2], hull[k - 1], points[i]) <= 0)
            --k;
        hull[k++] = points[i];
    }
    // Starting t one past the lower chain stops the upper chain from popping the lower chain's
    // points; its last point repeats the first, hence the k - 1 below.
    for (size_t i = points.size() - 1, t = k + 1; i > 0; --i) {
        while (k >= t && cross(hull[k - 2], hull[k - 1], points[i - 1]) <= 0)
            --k;
        hull[k++] = points[i - 1];
    }
    hull.resize(k > 0 ? k - 1 : 0);
    for (const Vector3& p : hull) {
        f.verts.insert(f.verts.end(), {p.x, f.minY, p.z});
    }
    return f;
}

}  // namespace

std::vector<uint8_t> NavBaker::Bake(const NavBakeInput& input, const NavBakeSettings& settings) {
    BakeContext ctx;
    const size_t triangleCount = input.triangles.size() / 3;
    if (triangleCount == 0 || input.vertices.empty()) {
        Log::Error("Navigation bake: no walkable ground");
        return {};
    }
    // The indices are used unchecked from here on, both to address verts and inside Recast.
    for (int index : input.triangles) {
        if (index < 0 || static_cast<size_t>(index) >= input.vertices.size()) {
            Log::Error("Navigation bake: ground triangle index " + std::to_string(index) + " out of range");
            return {};
        }
    }

    std::vector<float> verts;
    verts.reserve(input.vertices.size() * 3);
    float bmin[3] = {INFINITY, INFINITY, INFINITY};
    float bmax[3] = {-INFINITY, -INFINITY, -INFINITY};
    for (const Vector3& v : input.vertices) {
        verts.insert(verts.end(), {v.x, v.y, v.z});
    }
    // Bounds come from the vertices that triangles use, so a stray unused vertex does not enlarge
    // the grid.
    for (int index : input.triangles) {
        const float* v = &verts[static_cast<size_t>(index) * 3];
        for (int a = 0; a < 3; ++a) {
            bmin[a] = std::min(bmin[a], v[a]);
            bmax[a] = std::max(bmax[a], v[a]);
        }
    }
    bmax[1] += settings.agentHeight;

    const float cs = settings.cellSize;
    const float ch = settings.cellHeight;
    // Rounding goes against the agent: clearance and radius up, climb down. The default settings
    // give 40, 8 and 4 cells; a radius of 0.45 would take 5.
    const int walkableHeight = static_cast<int>(std::ceil(settings.agentHeight / ch));
    const int walkableClimb = static_cast<int>(std::floor(settings.agentMaxClimb / ch));
    const int walkableRadius = static_cast<int>(std::ceil(settings.agentRadius / cs));
    int width = 0, height = 0;
    rcCalcGridSize(bmin, bmax, cs, &width, &height);

    Owned<rcHeightfield, rcFreeHeightField> solid(rcAllocHeightfield());
    if (!solid || !rcCreateHeightfield(&ctx, *solid, width, height, bmin, bmax, cs, ch)) {
        Log::Error("Navigation bake: cannot allocate the height field");
        return {};
    }
    std::vector<unsigned char> areas(triangleCount, RC_NULL_AREA);
    const int nverts = static_cast<int>(input.vertices.size());
    const int ntris = static_cast<int>(triangleCount);
    rcMarkWalkableTriangles(&ctx, settings.agentMaxSlope, verts.data(), nverts, input.triangles.data(), ntris,
                            areas.data());
    if (!rcRasterizeTriangles(&ctx, verts.data(), nverts, input.triangles.data(), areas.data(), ntris, *solid,
                              walkableClimb)) {
        return {};
    }
    // This filter can make spans walkable again, so it runs before the two that remove ledges and
    // spots without headroom.
    rcFilterLowHangingWalkableObstacles(&ctx, walkableClimb, *solid);
    rcFilterLedgeSpans(&ctx, walkableHeight, walkableClimb, *solid);
    rcFilterWalkableLowHeightSpans(&ctx, walkableHeight, *solid);

    Owned<rcCompactHeightfield, rcFreeCompactHeightfield> chf(rcAllocCompactHeightfield());
    if (!chf || !rcBuildCompactHeightfield(&ctx, walkableHeight, walkableClimb, *solid, *chf)) {
        return {};
    }
    solid.reset();

    // Ground under an obstacle (within a climb of its base) is not walkable; the erosion then keeps agents their
    // radius away from it.
    for (const NavBox& box : input.obstacles) {
        const Footprint f = FootprintOf(box);
        // Nine floats are three vertices; a box that looks like a line from above yields two and
        // covers no area.
        if (f.verts.size() >= 9) {
            rcMarkConvexPolyArea(&ctx, f.verts.data(), static_cast<int>(f.verts.size() / 3),
                                 f.minY - settings.agentMaxClimb, f.maxY, RC_NULL_AREA, *chf);
        }
    }
    if (!rcErodeWalkableArea(&ctx, walkableRadius, *chf)) {
        return {};
    }
    // Cutting relabels cells but leaves null ones alone, so a doorway cannot bring back ground
    // lost to an obstacle or to erosion. The separate area id keeps these cells in polygons of
    // their own, which NavMesh::SetBlockedAreas later finds by that id.
    for (const NavBox& box : input.cuts) {
        const Footprint f = FootprintOf(box);
        if (f.verts.size() >= 9) {
            rcMarkConvexPolyArea(&ctx, f.verts.data(), static_cast<int>(f.verts.size() / 3),
                                 f.minY - settings.agentMaxClimb, f.maxY, NavFormat::kCutArea, *chf);
        }
    }

    // Region building reads the distance field, so that comes first. The sizes count cells: at the
    // default 0.1 cell, 16 cells cover 0.16 square units and 400 cover 4, and both change with
    // cellSize.
    if (!rcBuildDistanceField(&ctx, *chf) || !rcBuildRegions(&ctx, *chf, 0, 4 * 4, 20 * 20)) {
        return {};
    }
    Owned<rcContourSet, rcFreeContourSet> contours(rcAllocContourSet());
    // Converts 12 world units to cells, 120 at the default cell size.
    const int maxEdgeLength = static_cast<int>(12.0f / cs);
    if (!contours || !rcBuildContours(&ctx, *chf, 1.3f, maxEdgeLength, *contours)) {
        return {};
    }
    Owned<rcPolyMesh, rcFreePolyMesh> mesh(rcAllocPolyMesh());
    if (!mesh || !rcBuildPolyMesh(&ctx, *contours, DT_VERTS_PER_POLYGON, *mesh)) {
        return {};
    }
    Owned<rcPolyMeshDetail, rcFreePolyMeshDetail> detail(rcAllocPolyMeshDetail());
    if (!detail || !rcBuildPolyMeshDetail(&ctx, *mesh, *chf, cs * 6.0f, ch, *detail)) {
        return {};
    }
    if (mesh->npolys == 0) {
        Log::Error("Navigation bake: nothing walkable is left after the obstacles and the agent radius");
        return {};
    }
    // Detour's polygons hold 16-bit vertex indices, so a larger mesh cannot be stored in one tile.
    if (mesh->nverts >= 0xffff) {
        Log::Error("Navigation bake: too many vertices for one tile (" + std::to_string(mesh->nverts) + ")");
        return {};
    }
    for (int i = 0; i < mesh->npolys; ++i) {
        // NavMesh's query filter accepts only polygons with kWalkFlag, so one left at 0 would be
        // ignored by searches.
        mesh->flags[i] =
            (mesh->areas[i] == RC_WALKABLE_AREA || mesh->areas[i] == NavFormat::kCutArea) ? NavFormat::kWalkFlag : 0;
    }

    // Zeroed fields mean tile position 0, 0, 0 and no off-mesh connections, which
    // NavFormat::Unwrap insists on when the bytes are loaded.
    dtNavMeshCreateParams params{};
    params.verts = mesh->verts;
    params.vertCount = mesh->nverts;
    params.polys = mesh->polys;
    params.polyAreas = mesh->areas;
    params.polyFlags = mesh->flags;
    params.polyCount = mesh->npolys;
    params.nvp = mesh->nvp;
    params.detailMeshes = detail->meshes;
    params.detailVerts = detail->verts;
    params.detailVertsCount = detail->nverts;
    params.detailTris = detail->tris;
    params.detailTriCount = detail->ntris;
    // These three are in world units, unlike the cell counts passed to Recast above.
    params.walkableHeight = settings.agentHeight;
    params.walkableRadius = settings.agentRadius;
    params.walkableClimb = settings.agentMaxClimb;
    rcVcopy(params.bmin, mesh->bmin);
    rcVcopy(params.bmax, mesh->bmax);
    params.cs = cs;
    params.ch = ch;
    params.buildBvTree = true;

    unsigned char* data = nullptr;
    int size = 0;
    if (!dtCreateNavMeshData(&params, &data, &size)) {
        Log::Error("Navigation bake: cannot build the tile");
        return {};
    }
    // The tile was allocated by Detour, so it is released with dtFree, and only after Wrap has
    // read it.
    std::vector<uint8_t> bytes = NavFormat::Wrap(std::span<const uint8_t>(data, static_cast<size_t>(size)));
    dtFree(data);
    return bytes;
}

}  // namespace Engine
