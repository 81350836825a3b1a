#include "engine/nav/NavMesh.h"

#include <DetourAlloc.h>
#include <DetourCommon.h>
#include <DetourNavMesh.h>
#include <DetourNavMeshQuery.h>

#include <algorithm>
#include <cfloat>
#include <cmath>
#include <cstring>
#include <string>

#include "engine/core/Log.h"
#include "engine/nav/NavFormat.h"

namespace Engine {

namespace {

constexpr int kMaxNodes = 4096;
// Nodes a path search may expand (each at most a few times) before it settles for the best path so far.
constexpr int kMaxSearchSteps = 4 * kMaxNodes;
constexpr int kMaxPathPolys = 512;
const float kExtents[3] = {NavMesh::kSearchHorizontal, NavMesh::kSearchVertical, NavMesh::kSearchHorizontal};

Vector3 FromDt(const float* v) {
    return {v[0], v[1], v[2]};
}

bool IsFinite(const Vector3& v) {
    return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z);
}

}  // namespace

void NavMesh::MeshDeleter::operator()(dtNavMesh* mesh) const {
    dtFreeNavMesh(mesh);
}
void NavMesh::QueryDeleter::operator()(dtNavMeshQuery* query) const {
    dtFreeNavMeshQuery(query);
}

NavMesh::NavMesh() : filter_(std::make_unique<dtQueryFilter>()) {
    filter_->setIncludeFlags(NavFormat::kWalkFlag);
    filter_->setExcludeFlags(0);
}

NavMesh::~NavMesh() = default;

void NavMesh::Clear() {
    query_.reset();
    mesh_.reset();
}

bool NavMesh::LoadFromBytes(std::span<const uint8_t> bytes) {
    Clear();
    std::string reason;
    const std::span<const uint8_t> tile = NavFormat::Unwrap(bytes, reason);
    if (tile.empty()) {
        Log::Error("Navigation mesh bytes refused: " + reason);
        return false;
    }
    // One tile covering all the coordinates a tile may hold, so a query box spans only a few tile slots however
    // small the baked area is.
    dtNavMeshParams params{};
    params.orig[0] = params.orig[2] = -2 * NavFormat::kMaxCoordinate;
    params.tileWidth = params.tileHeight = 4 * NavFormat::kMaxCoordinate;
    params.maxTiles = 1;
    // Detour keeps and frees the tile data, so it gets its own copy.
    auto* data = static_cast<unsigned char*>(dtAlloc(static_cast<int>(tile.size()), DT_ALLOC_PERM));
    std::memcpy(data, tile.data(), tile.size());
    params.maxPolys = std::max(1, reinterpret_cast<const dtMeshHeader*>(data)->polyCount);
    std::unique_ptr<dtNavMesh, MeshDeleter> mesh(dtAllocNavMesh());
    if (!mesh || dtStatusFailed(mesh->init(&params)) ||
        dtStatusFailed(mesh->addTile(data, static_cast<int>(tile.size()), DT_TILE_FREE_DATA, 0, nullptr))) {
        dtFree(data);
        Log::Error("Navigation mesh bytes refused: the tile does not load");
        return false;
    }
    std::unique_ptr<dtNavMeshQuery, QueryDeleter> query(dtAllocNavMeshQuery());
    if (!query || dtStatusFailed(query->init(mesh.get(), kMaxNodes))) {
        Log::Error("Navigation mesh: cannot set up queries");
        return false;
    }
    mesh_ = std::move(mesh);
    query_ = std::move(query);
    return true;
}

uint64_t NavMesh::NearestPoly(const Vector3& point, Vector3& nearest, bool* over) const {
    if (!query_ || !IsFinite(point)) {
        return 0;
    }
    const float p[3] = {point.x, point.y, point.z};
    dtPolyRef ref = 0;
    float n[3];
    bool isOver = false;
    if (dtStatusFailed(query_->findNearestPoly(p, kExtents, filter_.get(), &ref, n, &isOver)) || ref == 0) {
        return 0;
    }
    nearest = FromDt(n);
    if (over) {
        *over = isOver;
    }
    return ref;
}

bool NavMesh::SamplePosition(const Vector3& point, float maxDistance, Vector3& nearest) const {
    if (!query_ || !IsFinite(point) || !(maxDistance >= 0.0f)) {
        return false;
    }
    const float p[3] = {point.x, point.y, point.z};
    const float reach = std::isfinite(maxDistance) ? maxDistance : 1e6f;
    const float extents[3] = {reach, reach, reach};
    dtPolyRef ref = 0;
    float n[3];
    if (dtStatusFailed(query_->findNearestPoly(p, extents, filter_.get(), &ref, n)) || ref == 0) {
        return false;
    }
    if (Vector3::Distance(FromDt(n), point) > maxDistance) {
        return false;
    }
    nearest = FromDt(n);
    return true;
}

bool NavMesh::IsOnMesh(const Vector3& point) const {
    Vector3 nearest;
    bool over = false;
    if (NearestPoly(point, nearest, &over) == 0 || std::abs(nearest.y - point.y) > kOnMeshHeight) {
        return false;
    }
    // A point on a boundary edge may read as just outside its polygon.
    const float dx = nearest.x - point.x;
    const float dz = nearest.z - point.z;
    return over || dx * dx + dz * dz <= kEdgeTolerance * kEdgeTolerance;
}

bool NavMesh::Linecast(const Vector3& from, const Vector3& to, Vector3* hitPoint) const {
    Vector3 start;
    bool over = false;
    const dtPolyRef startRef = static_cast<dtPolyRef>(NearestPoly(from, start, &over));
    if (startRef == 0 || !over || !IsFinite(to)) {
        if (hitPoint) {
            *hitPoint = from;
        }
        return true;
    }
    const float s[3] = {from.x, start.y, from.z};
    const float e[3] = {to.x, start.y, to.z};
    const float t = WalkLine(startRef, s, e);
    if (t > 1.0f) {
        return false;  // the line reaches its end on the mesh
    }
    if (hitPoint) {
        *hitPoint = Vector3::LerpUnclamped(from, to, t);
    }
    return true;
}

// Follows the line from polygon to polygon, seen from above, through the edge it leaves each one by. A straight line
// crosses each convex polygon once, so a walk longer than the polygon count has gone round in circles (damaged
// geometry) and stops there. Answers the fraction of the line where it is stopped, or more than 1 when it reaches
// its end.
float NavMesh::WalkLine(uint64_t startRef, const float* start, const float* end) const {
    const dtNavMesh& mesh = *mesh_;
    float reached = 0.0f;
    dtPolyRef current = static_cast<dtPolyRef>(startRef);
    for (int step = 0; current && step <= mesh.getTile(0)->header->polyCount; ++step) {
        const dtMeshTile* tile = nullptr;
        const dtPoly* poly = nullptr;
        mesh.getTileAndPolyByRefUnsafe(current, &tile, &poly);
        float corners[DT_VERTS_PER_POLYGON * 3];
        for (int v = 0; v < poly->vertCount; ++v)
            dtVcopy(&corners[v * 3], &tile->verts[poly->verts[v] * 3]);
        float tmin = 0.0f, tmax = 0.0f;
        int entry = -1, exit = -1;
        if (!dtIntersectSegmentPoly2D(start, end, corners, poly->vertCount, tmin, tmax, entry, exit))
            return reached;
        reached = std::max(reached, tmax);
        if (exit < 0)
            return 2.0f;  // the end lies inside this polygon
        current = 0;
        for (unsigned int link = poly->firstLink; link != DT_NULL_LINK; link = tile->links[link].next) {
            const dtLink& candidate = tile->links[link];
            if (candidate.edge != exit)
                continue;
            const dtMeshTile* nextTile = nullptr;
            const dtPoly* nextPoly = nullptr;
            mesh.getTileAndPolyByRefUnsafe(candidate.ref, &nextTile, &nextPoly);
            // The filter's own test, which the library keeps to itself.
            if ((nextPoly->flags & filter_->getIncludeFlags()) && !(nextPoly->flags & filter_->getExcludeFlags())) {
                current = candidate.ref;
                break;
            }
        }
    }
    return reached;
}

bool NavMesh::CalculatePath(const Vector3& from, const Vector3& to, NavPath& path) const {
    path.corners.clear();
    path.status = NavPathStatus::Invalid;
    Vector3 start, end;
    const dtPolyRef startRef = static_cast<dtPolyRef>(NearestPoly(from, start));
    const dtPolyRef endRef = static_cast<dtPolyRef>(NearestPoly(to, end));
    if (startRef == 0 || endRef == 0) {
        return false;
    }
    const float s[3] = {start.x, start.y, start.z};
    const float e[3] = {end.x, end.y, end.z};
    // The search runs in bounded slices; one that has not finished within them gives the best path found so far.
    dtPolyRef polys[kMaxPathPolys];
    int count = 0;
    dtStatus status = query_->initSlicedFindPath(startRef, endRef, s, e, filter_.get());
    if (dtStatusInProgress(status))
        status = query_->updateSlicedFindPath(kMaxSearchSteps, nullptr);
    if (!dtStatusFailed(status))
        status = query_->finalizeSlicedFindPath(polys, &count, kMaxPathPolys);
    if (dtStatusFailed(status) || count == 0) {
        return false;
    }
    // A partial path ends at the point of its last polygon nearest to the requested end.
    float last[3] = {e[0], e[1], e[2]};
    const bool complete = polys[count - 1] == endRef && !dtStatusDetail(status, DT_PARTIAL_RESULT);
    if (!complete) {
        query_->closestPointOnPoly(polys[count - 1], e, last, nullptr);
    }
    float corners[kMaxPathPolys * 3];
    int cornerCount = 0;
    if (dtStatusFailed(
            query_->findStraightPath(s, last, polys, count, corners, nullptr, nullptr, &cornerCount, kMaxPathPolys))) {
        return false;
    }
    for (int i = 0; i < cornerCount; ++i) {
        path.corners.push_back(FromDt(&corners[i * 3]));
    }
    path.status = complete ? NavPathStatus::Complete : NavPathStatus::Partial;
    return true;
}

void NavMesh::SetBlockedAreas(std::span<const NavBox> boxes) {
    if (!mesh_) {
        return;
    }
    const dtNavMesh& mesh = *mesh_;
    for (int t = 0; t < mesh.getMaxTiles(); ++t) {
        const dtMeshTile* tile = mesh.getTile(t);
        if (!tile || !tile->header) {
            continue;
        }
        const dtPolyRef base = mesh.getPolyRefBase(tile);
        for (int i = 0; i < tile->header->polyCount; ++i) {
            const dtPoly& poly = tile->polys[i];
            if (poly.getArea() != NavFormat::kCutArea) {
                continue;
            }
            Vector3 centre = Vector3::zero();
            for (int v = 0; v < poly.vertCount; ++v) {
                centre += FromDt(&tile->verts[poly.verts[v] * 3]);
            }
            centre /= static_cast<float>(poly.vertCount);
            bool blocked = false;
            for (const NavBox& box : boxes) {
                blocked = blocked || box.Contains(centre, tile->header->walkableClimb);
            }
            mesh_->setPolyFlags(base | static_cast<dtPolyRef>(i), blocked ? 0 : NavFormat::kWalkFlag);
        }
    }
}

}  // namespace Engine
