#pragma once

#include <cstdint>
#include <memory>
#include <span>
#include <utility>
#include <vector>

#include "engine/math/Quaternion.h"
#include "engine/math/Vector3.h"
#include "engine/physics/QueryTriggers.h"

class btCollisionObject;
class btCollisionShape;
class btCollisionWorld;
class btCollisionConfiguration;
class btCollisionDispatcher;
class btBroadphaseInterface;
class btOverlappingPairCache;

namespace Engine {

// A hit of a cast against the world: the body, the world point and surface normal, and how far along the cast.
struct WorldHit {
    int body = -1;
    Vector3 point;
    Vector3 normal;
    float distance = 0.0f;
};

// Static collision geometry and query volumes over a collision world: no dynamics, nothing moves by itself. Bodies
// are numbered; a body takes part in queries and contacts once it has a shape and is enabled. Every query filters
// by a layer mask (bit n = layer n) and a trigger rule. Main thread only.
class PhysicsWorld {
public:
    static constexpr int kLayerCount = 32;

    PhysicsWorld();
    ~PhysicsWorld();
    PhysicsWorld(const PhysicsWorld&) = delete;
    PhysicsWorld& operator=(const PhysicsWorld&) = delete;

    int CreateBody();
    void DestroyBody(int body);
    bool IsValid(int body) const;

    void SetSphere(int body, float radius);
    void SetBox(int body, const Vector3& halfExtents);
    // height is the total length including both caps; axis 0 = x, 1 = y, 2 = z.
    void SetCapsule(int body, float radius, float height, int axis);
    // A static triangle mesh (indices in threes). Returns false, logs and leaves the body without a shape when
    // there are no triangles or an index is out of range.
    bool SetMesh(int body, std::span<const Vector3> vertices, std::span<const int> triangles);
    // Scale of a mesh body's vertices (other shapes are given in world size).
    void SetMeshScale(int body, const Vector3& scale);
    void ClearShape(int body);
    bool HasShape(int body) const;

    // Non-finite poses are ignored (the body keeps its last pose).
    void SetPose(int body, const Vector3& position, const Quaternion& rotation);
    void SetLayer(int body, int layer);
    int layer(int body) const;
    void SetTrigger(int body, bool isTrigger);
    bool isTrigger(int body) const;
    void SetEnabled(int body, bool enabled);
    // Lists the body after every other, as one that has just been created.
    void MarkJoined(int body);
    bool enabled(int body) const;
    void SetUserData(int body, void* data);
    void* userData(int body) const;

    // Layer collision matrix: whether contacts between the two layers are ignored (symmetric; queries ignore it).
    void SetIgnoreLayerCollision(int layerA, int layerB, bool ignore);
    bool IgnoresLayerCollision(int layerA, int layerB) const;
    void ResetLayerCollisions();

    // Casts never hit a body whose shape contains the cast's start (a ray starting inside a box passes out of it);
    // a zero or non-finite direction hits nothing.
    bool Raycast(const Vector3& origin, const Vector3& direction, float maxDistance, uint32_t layerMask,
                 QueryTriggers triggers, WorldHit* hit) const;
    // Every body on the ray, one hit per body (its nearest), nearest first.
    void RaycastAll(const Vector3& origin, const Vector3& direction, float maxDistance, uint32_t layerMask,
                    QueryTriggers triggers, std::vector<WorldHit>& hits) const;
    bool SphereCast(const Vector3& origin, float radius, const Vector3& direction, float maxDistance,
                    uint32_t layerMask, QueryTriggers triggers, WorldHit* hit) const;
    // Bodies touching or inside the sphere, each once, in creation order. An infinite radius takes every body.
    void OverlapSphere(const Vector3& center, float radius, uint32_t layerMask, QueryTriggers triggers,
                       std::vector<int>& bodies) const;
    bool CheckSphere(const Vector3& center, float radius, uint32_t layerMask, QueryTriggers triggers) const;

    // Overlapping pairs (lower body first, sorted) of enabled bodies where at least one is a trigger and the
    // layer matrix lets the two layers meet.
    void FindTriggerPairs(std::vector<std::pair<int, int>>& pairs) const;

private:
    struct Body;
    struct Filter;
    struct LayerTrees;

    Body* Get(int body) const;
    void Replace(Body& b, std::unique_ptr<btCollisionShape> shape);
    void Sync(Body& b);
    void Leave(Body& b);
    void Track(Body& b);
    float ClampCastDistance(const Vector3& origin, float maxDistance) const;

    std::unique_ptr<btCollisionConfiguration> configuration_;
    std::unique_ptr<btCollisionDispatcher> dispatcher_;
    std::unique_ptr<btOverlappingPairCache> pairCache_;
    std::unique_ptr<btBroadphaseInterface> broadphase_;
    std::unique_ptr<btCollisionWorld> world_;
    std::unique_ptr<LayerTrees> layerTrees_;
    std::vector<std::unique_ptr<Body>> bodies_;
    std::vector<int> freeBodies_;
    uint32_t layerCollisions_[kLayerCount];
    mutable std::vector<int> scratch_;
};

}  // namespace Engine
