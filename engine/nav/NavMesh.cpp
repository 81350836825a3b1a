#include "engine/nav/NavMesh.h"

#include <DetourAlloc.h>
#include <DetourCommon.h>
#include <DetourNavMesh.h>
#include <DetourNavMeshQuery.h>

#include <cfloat>
#include <cmath>
#include <cstring>
#include <string>

#include "engine/core/Log.h"
#include "engine/nav/NavFormat.h"

namespace Engine {

namespace {

constexpr int kMaxNodes = 4096;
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
    // Detour keeps and frees the tile data, so it gets its own copy.
    auto* data = static_cast<unsigned char*>(dtAlloc(static_cast<int>(tile.size()), DT_ALLOC_PERM));
    std::memcpy(data, tile.data(), tile.size());
    std::unique_ptr<dtNavMesh, MeshDeleter> mesh(dtAllocNavMesh());
    if (!mesh || dtStatusFailed(mesh->init(data, static_cast<int>(tile.size()), DT_TILE_FREE_DATA))) {
        if (!mesh) {
            dtFree(data);
        }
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
    float t = 0.0f;
    float normal[3];
    dtPolyRef visited[kMaxPathPolys];
    int visitedCount = 0;
    if (dtStatusFailed(
            query_->raycast(startRef, s, e, filter_.get(), &t, normal, visited, &visitedCount, kMaxPathPolys))) {
        if (hitPoint) {
            *hitPoint = from;
        }
        return true;
    }
    if (t > 1.0f) {
        return false;  // FLT_MAX: the line reaches its end on the mesh
    }
    if (hitPoint) {
        *hitPoint = Vector3::LerpUnclamped(from, to, t);
    }
    return true;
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
    dtPolyRef polys[kMaxPathPolys];
    int count = 0;
    const dtStatus status = query_->findPath(startRef, endRef, s, e, filter_.get(), polys, &count, kMaxPathPolys);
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
