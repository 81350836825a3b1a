#pragma once

#include <cstdint>
#include <memory>
#include <span>
#include <vector>

#include "engine/math/Vector3.h"
#include "engine/nav/NavBox.h"

class dtNavMesh;
class dtNavMeshQuery;
class dtQueryFilter;

namespace Engine {

enum class NavPathStatus {
    Complete,  // reaches the requested end
    Partial,   // ends at the reachable point nearest to the requested end
    Invalid,   // no path (no mesh, or an end far from it)
};

struct NavPath {
    std::vector<Vector3> corners;
    NavPathStatus status = NavPathStatus::Invalid;
};

// A baked navigation mesh and the queries on it. Main thread only.
class NavMesh {
public:
    // How far from the mesh a query point may lie and still be taken onto it.
    static constexpr float kSearchHorizontal = 2.0f;
    static constexpr float kSearchVertical = 4.0f;
    // How far above or below the mesh surface a point still counts as standing on it.
    static constexpr float kOnMeshHeight = 0.5f;
    // How far outside the mesh's outline a point still counts as on it (points on an edge, float rounding).
    static constexpr float kEdgeTolerance = 0.01f;

    NavMesh();
    ~NavMesh();
    NavMesh(const NavMesh&) = delete;
    NavMesh& operator=(const NavMesh&) = delete;

    // Replaces the mesh with the one in the bytes. Bytes that are empty, truncated, foreign or corrupted leave no
    // mesh at all and log one error naming the reason.
    bool LoadFromBytes(std::span<const uint8_t> bytes);
    void Clear();
    bool loaded() const { return mesh_ != nullptr; }

    // The nearest point of the walkable mesh within maxDistance of the point.
    bool SamplePosition(const Vector3& point, float maxDistance, Vector3& nearest) const;
    // Whether the point stands on a walkable polygon: inside it seen from above, and near its surface.
    bool IsOnMesh(const Vector3& point) const;
    // Walks the straight line over the mesh from `from` toward `to`. True when the edge of the walkable mesh (a
    // wall, a switched-off cut) stops it first; `hitPoint` is then where it stops, on the line. A start off the mesh
    // is stopped at once.
    bool Linecast(const Vector3& from, const Vector3& to, Vector3* hitPoint = nullptr) const;
    bool CalculatePath(const Vector3& from, const Vector3& to, NavPath& path) const;

    // Switches the cut polygons whose centres lie in any of the boxes off, and every other cut polygon on.
    void SetBlockedAreas(std::span<const NavBox> boxes);

    dtNavMesh* detour() const { return mesh_.get(); }
    dtNavMeshQuery* query() const { return query_.get(); }
    const dtQueryFilter& filter() const { return *filter_; }

private:
    uint64_t NearestPoly(const Vector3& point, Vector3& nearest, bool* over = nullptr) const;
    float WalkLine(uint64_t startRef, const float* start, const float* end) const;

    struct MeshDeleter {
        void operator()(dtNavMesh* mesh) const;
    };
    struct QueryDeleter {
        void operator()(dtNavMeshQuery* query) const;
    };
    std::unique_ptr<dtNavMesh, MeshDeleter> mesh_;
    std::unique_ptr<dtNavMeshQuery, QueryDeleter> query_;
    std::unique_ptr<dtQueryFilter> filter_;
};

}  // namespace Engine
