/*
 * Describes the collider components to the reflection registry, so that their properties can be
 * read and written by name. Each derived type names Collider as its base, and writes go through
 * the public setters, which store the value and mark the shape as changed.
 */
#include "engine/physics/PhysicsTypes.h"

#include "engine/physics/BoxCollider.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/MeshCollider.h"
#include "engine/physics/SphereCollider.h"
#include "engine/reflect/Registry.h"

namespace Engine {

void RegisterPhysicsTypes(Registry& registry) {
    registry.Class<Collider, Component>("Engine::Collider")
        .Property("enabled", &Collider::enabled, &Collider::SetEnabled)
        .Property("isTrigger", &Collider::isTrigger, &Collider::SetTrigger)
        .Method("SetEnabled", &Collider::SetEnabled);
    registry.Class<SphereCollider, Collider>("Engine::SphereCollider")
        .Property("radius", &SphereCollider::radius, &SphereCollider::SetRadius)
        .Property("center", &SphereCollider::center, &SphereCollider::SetCenter);
    registry.Class<BoxCollider, Collider>("Engine::BoxCollider")
        .Property("size", &BoxCollider::size, &BoxCollider::SetSize)
        .Property("center", &BoxCollider::center, &BoxCollider::SetCenter);
    registry.Class<CapsuleCollider, Collider>("Engine::CapsuleCollider")
        .Property("radius", &CapsuleCollider::radius, &CapsuleCollider::SetRadius)
        .Property("height", &CapsuleCollider::height, &CapsuleCollider::SetHeight)
        .Property("direction", &CapsuleCollider::direction, &CapsuleCollider::SetDirection)
        .Property("center", &CapsuleCollider::center, &CapsuleCollider::SetCenter);
    registry.Class<MeshCollider, Collider>("Engine::MeshCollider")
        .Property("vertices", &MeshCollider::vertices, &MeshCollider::SetVertices)
        .Property("triangles", &MeshCollider::triangles, &MeshCollider::SetTriangles);
}

}  // namespace Engine
