#pragma once

#include <cstdint>
#include <limits>
#include <span>
#include <vector>

#include "engine/math/Vector3.h"
#include "engine/physics/QueryTriggers.h"
#include "engine/physics/RaycastHit.h"

namespace Engine {

class Collider;
class PhysicsWorld;

// Physics queries over the colliders of the scene, the layer collision matrix, and trigger contacts. A layer mask
// has bit n set for layer n; the default takes every layer. Queries see every collider where its transform is at
// the moment of the query. Main thread only.
class Physics {
public:
    static constexpr int kAllLayers = -1;
    static constexpr float kInfinity = std::numeric_limits<float>::infinity();

    // The nearest collider on the ray. A zero direction hits nothing; a ray starting inside a collider does not hit
    // that collider.
    static bool Raycast(const Vector3& origin, const Vector3& direction, RaycastHit& hit, float maxDistance = kInfinity,
                        int layerMask = kAllLayers, QueryTriggers triggers = QueryTriggers::Ignore);
    static bool Raycast(const Vector3& origin, const Vector3& direction, float maxDistance = kInfinity,
                        int layerMask = kAllLayers, QueryTriggers triggers = QueryTriggers::Ignore);
    // Every collider on the ray, each once at its nearest hit, nearest first.
    static std::vector<RaycastHit> RaycastAll(const Vector3& origin, const Vector3& direction,
                                              float maxDistance = kInfinity, int layerMask = kAllLayers,
                                              QueryTriggers triggers = QueryTriggers::Ignore);
    // The first collider a moving sphere meets; colliders it overlaps at the start are not reported.
    static bool SphereCast(const Vector3& origin, float radius, const Vector3& direction, RaycastHit& hit,
                           float maxDistance = kInfinity, int layerMask = kAllLayers,
                           QueryTriggers triggers = QueryTriggers::Ignore);
    // Colliders touching or inside the sphere, each once, in the order they joined the world. An infinite radius
    // takes every collider.
    static std::vector<Collider*> OverlapSphere(const Vector3& center, float radius, int layerMask = kAllLayers,
                                                QueryTriggers triggers = QueryTriggers::Ignore);
    // As OverlapSphere, into the buffer: returns how many were stored; colliders beyond its size are left out.
    static int OverlapSphereNonAlloc(const Vector3& center, float radius, std::span<Collider*> results,
                                     int layerMask = kAllLayers, QueryTriggers triggers = QueryTriggers::Ignore);
    static bool CheckSphere(const Vector3& center, float radius, int layerMask = kAllLayers,
                            QueryTriggers triggers = QueryTriggers::Ignore);

    // Whether trigger contacts between the two layers are ignored.
    static void IgnoreLayerCollision(int layerA, int layerB, bool ignore = true);
    static bool GetIgnoreLayerCollision(int layerA, int layerB);
    // The matrix the world starts with and returns to on a runtime reset (from the settings file).
    static void SetDefaultLayerCollisions(std::span<const uint32_t, 32> collidesWith);

    // Brings every collider's body in line with its transform, layer and shape. Queries and contacts call it; it
    // costs nothing when nothing changed.
    static void SyncTransforms();
    // Trigger contacts of this fixed step: OnTriggerEnter for pairs that began to overlap (also when a collider was
    // enabled inside another), OnTriggerStay for pairs that go on, OnTriggerExit for pairs that ended (also by a
    // collider being disabled or its object deactivated). Each goes to the enabled behaviours of both objects, with
    // the other collider. A destroyed collider's pairs end without callbacks.
    static void RunContacts();

    // Installs the contact pass after every fixed step and the clean-up on runtime reset.
    static void Install();

    static PhysicsWorld& world();

private:
    friend class Collider;
    static void Register(Collider& collider);
    static void Unregister(Collider& collider);
    static void MarkDirty();
};

}  // namespace Engine
