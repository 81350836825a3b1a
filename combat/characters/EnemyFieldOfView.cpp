/*
 * Builds and colours the mesh that shows an enemy's view. Start creates the mesh and finds the
 * render components; from then on each LateTick, once an enemy is set, rebuilds the fan, updates
 * its colour and visibility, and turns it. The fan is made by casting rays across the looking
 * angle, refining the places where neighbouring rays disagree, and joining the points into
 * triangles around the object's position. The methods share state_, above all the current view
 * direction, which RotateViewDirection changes and the next rebuild reads.
 */
#include "combat/characters/EnemyFieldOfView.h"

#include <cmath>

#include "combat/characters/Enemy.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/math/Mathf.h"
#include "engine/math/Matrix4x4.h"
#include "engine/math/Quaternion.h"
#include "engine/physics/Physics.h"
#include "engine/physics/RaycastHit.h"
#include "engine/reflect/Registry.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"

namespace Torvask {

void EnemyFieldOfView::Start() {
    BaseMono::Start();
    state_.meshFilter = gameObject().GetComponent<Engine::MeshFilter>();
    state_.meshRenderer = gameObject().GetComponent<Engine::MeshRenderer>();
    state_.viewMesh = std::make_unique<Engine::Mesh>();
    state_.viewMesh->SetName("View Mesh");
    // The filter gets a plain pointer while state_ keeps ownership, so the mesh must live as long
    // as the filter uses it.
    if (Engine::MeshFilter* filter = state_.meshFilter.Get())
        filter->SetMesh(state_.viewMesh.get());
    state_.propertyBlock = Engine::MaterialPropertyBlock();
    // Set last, because LateTick does nothing until it is true.
    state_.isInitialized = true;
}

void EnemyFieldOfView::LateTick() {
    BaseMono::LateTick();
    if (!enemy || !state_.isInitialized)
        return;
    // The fan is drawn before it is turned, so a turn made now shows in the next frame's mesh.
    DrawFieldOfView();
    UpdateFieldOfViewColor();
    RotateViewDirection();
}

Engine::Vector3 EnemyFieldOfView::DirFromAngle(float angleDegrees) {
    const float radians = angleDegrees * Engine::Mathf::Deg2Rad;
    // Sine goes to x and cosine to z, so 0 degrees is +z and 90 is +x. The yaw in DrawFieldOfView
    // is computed to match.
    return {std::sin(radians), 0.0f, std::cos(radians)};
}

EnemyFieldOfView::CastFrom EnemyFieldOfView::From() const {
    const Engine::Transform& self = transform();
    const Enemy* owner = enemy.Get();
    // Without an enemy the reach is 0.
    return {self.position() + self.up() * rayOriginYOffset, owner ? owner->LookingDistance : 0.0f};
}

EnemyFieldOfView::ViewCastInfo EnemyFieldOfView::ViewCast(float globalAngle) const {
    return Cast(From(), globalAngle);
}

EnemyFieldOfView::ViewCastInfo EnemyFieldOfView::Cast(const CastFrom& from, float globalAngle) const {
    const Engine::Vector3 dir = DirFromAngle(globalAngle);
    Engine::RaycastHit hit;
    if (Engine::Physics::Raycast(from.origin, dir, hit, from.distance, obstacleMask))
        return {true, hit.point, hit.distance, globalAngle};
    // A miss still yields a point, at full reach, so open directions form the outer rim of the
    // fan.
    return {false, from.origin + dir * from.distance, from.distance, globalAngle};
}

EnemyFieldOfView::EdgeInfo EnemyFieldOfView::FindEdge(const ViewCastInfo& minCast, const ViewCastInfo& maxCast) const {
    return FindEdge(From(), minCast, maxCast);
}

EnemyFieldOfView::EdgeInfo EnemyFieldOfView::FindEdge(const CastFrom& from, const ViewCastInfo& minCast,
                                                      const ViewCastInfo& maxCast) const {
    // The edge lies between the two angles, and each round halves the gap. Starting from 10 and 11
    // degrees, four rounds leave 1/16 of a degree.
    float minAngle = minCast.angle;
    float maxAngle = maxCast.angle;
    // Both points start at zero, and a side on which no halving lands keeps that value;
    // DrawFieldOfView leaves such points out.
    EdgeInfo edge;
    for (int i = 0; i < edgeResolveIterations; ++i) {
        const float angle = (minAngle + maxAngle) / 2;
        const ViewCastInfo cast = Cast(from, angle);
        // Compared with the first cast throughout, as it stood.
        if (cast.hit == minCast.hit && std::fabs(minCast.dst - cast.dst) <= edgeDstThreshold) {
            minAngle = angle;
            edge.pointA = cast.point;
        } else {
            maxAngle = angle;
            edge.pointB = cast.point;
        }
    }
    return edge;
}

void EnemyFieldOfView::DrawFieldOfView() {
    Engine::Mesh* mesh = state_.viewMesh.get();
    const Enemy* owner = enemy.Get();
    if (!mesh || !owner)
        return;
    const float lookingAngle = owner->LookingAngle;
    const float lookingDistance = owner->LookingDistance;
    // An angle of 90 at one ray per degree gives 90 steps and so 91 rays, since both borders get
    // one.
    const int stepCount = Engine::Mathf::RoundToInt(lookingAngle * meshResolution);
    // Cleared before the early return, so a cone that has become too narrow does not leave its old
    // fan on screen.
    mesh->Clear();
    // A cone too narrow for one step draws nothing.
    if (stepCount <= 0)
        return;
    const float stepAngle = lookingAngle / static_cast<float>(stepCount);
    // The inverse of DirFromAngle: x comes first, which makes the angle run from +z toward +x.
    const float yaw = std::atan2(state_.currentViewDirection.x, state_.currentViewDirection.z) * Engine::Mathf::Rad2Deg;

    state_.points.clear();
    const CastFrom from = From();
    ViewCastInfo previous;
    for (int i = 0; i <= stepCount; ++i) {
        // Sweeps from half the angle on one side to half on the other: yaw 0 and angle 90 run from
        // -45 to 45.
        const ViewCastInfo cast = Cast(from, yaw - lookingAngle / 2 + stepAngle * static_cast<float>(i));
        if (i > 0) {
            const bool edgeExceeded = std::fabs(previous.dst - cast.dst) > edgeDstThreshold;
            // Neighbours disagree when only one hit something, or when both hit at depths further
            // apart than the threshold, as with a near wall in front of a far one. Two misses
            // never need refining.
            if (previous.hit != cast.hit || (previous.hit && cast.hit && edgeExceeded)) {
                const EdgeInfo edge = FindEdge(from, previous, cast);
                if (edge.pointA.sqrMagnitude() > 1e-10f)
                    state_.points.push_back(edge.pointA);
                if (edge.pointB.sqrMagnitude() > 1e-10f)
                    state_.points.push_back(edge.pointB);
            }
        }
        // Added after the edge points, so the list stays in order of angle, which the triangles
        // rely on.
        state_.points.push_back(cast.point);
        previous = cast;
    }

    const Engine::Transform& self = transform();
    const Engine::Vector3 origin = self.position();
    const Engine::Matrix4x4 toLocal = self.worldToLocalMatrix();
    // Vertex 0 is left at zero, the object's own position in local space, and serves as the tip of
    // the fan. Each point k becomes vertex k + 1.
    std::vector<Engine::Vector3> vertices(state_.points.size() + 1);
    std::vector<Engine::Vector2> uv(state_.points.size() + 1);
    // Each neighbouring pair of points makes one triangle with the tip: three points give (0, 1,
    // 2) and (0, 2, 3). Fewer than two points give none, and the test also keeps the unsigned
    // subtraction from wrapping.
    std::vector<int> triangles(state_.points.size() > 1 ? (state_.points.size() - 1) * 3 : 0);
    for (size_t k = 0; k < state_.points.size(); ++k) {
        vertices[k + 1] = toLocal.MultiplyPoint3x4(state_.points[k]);
        // Stores how far out the point lies as a share of the looking distance, so a wall halfway
        // gives about 0.5. A looking distance of 0 would divide by zero and uses 0 instead.
        const float v =
            lookingDistance > 0 ? Engine::Vector3::Distance(origin, state_.points[k]) / lookingDistance : 0.0f;
        uv[k + 1] = Engine::Vector2(0.0f, v);
        if (k + 1 < state_.points.size()) {
            triangles[k * 3] = 0;
            triangles[k * 3 + 1] = static_cast<int>(k) + 1;
            triangles[k * 3 + 2] = static_cast<int>(k) + 2;
        }
    }
    // Vertices go in before the triangles that index them, and the normals are computed once both
    // are in place.
    mesh->SetVertices(std::move(vertices));
    mesh->SetTriangles(std::move(triangles));
    mesh->SetUV(std::move(uv));
    mesh->RecalculateNormals();
}

void EnemyFieldOfView::UpdateFieldOfViewColor() {
    Engine::MeshRenderer* renderer = state_.meshRenderer.Get();
    const Enemy* owner = enemy.Get();
    if (!renderer || !owner)
        return;
    const bool sees = owner->CanSeePlayer();
    state_.propertyBlock.SetColor("_Color", sees ? alertColor : normalColor);
    renderer->SetPropertyBlock(state_.propertyBlock);
    // The fan is switched off through the renderer, not the object, so LateTick keeps running and
    // can show it again once the hero is out of sight.
    renderer->SetEnabled(!sees);
}

void EnemyFieldOfView::RotateViewDirection() {
    const Enemy* owner = enemy.Get();
    // A direction close to zero gives no rotation to look along, so the fan keeps its last
    // heading.
    if (!owner || owner->Direction.sqrMagnitude() < 0.001f)
        return;
    const Engine::Quaternion from = Engine::Quaternion::LookRotation(state_.currentViewDirection);
    const Engine::Quaternion to = Engine::Quaternion::LookRotation(owner->Direction.normalized());
    // Turns by a limited step and stops at the target: 360 degrees per second over a 0.02 second
    // frame allows at most 7.2 degrees.
    const Engine::Quaternion turned =
        Engine::Quaternion::RotateTowards(from, to, rotateSpeed * Engine::Time::deltaTime());
    state_.currentViewDirection = turned * Engine::Vector3::forward();
}

void EnemyFieldOfView::Reflect(Engine::Registry& registry) {
    // The enemy handle is not registered; Enemy::Initialize sets it at run time.
    registry.Class<EnemyFieldOfView, Kelvane::Core::BaseMono>("Torvask::EnemyFieldOfView")
        .Field("obstacleMask", &EnemyFieldOfView::obstacleMask)
        .Field("rayOriginYOffset", &EnemyFieldOfView::rayOriginYOffset)
        .Field("meshResolution", &EnemyFieldOfView::meshResolution)
        .Field("edgeResolveIterations", &EnemyFieldOfView::edgeResolveIterations)
        .Field("edgeDstThreshold", &EnemyFieldOfView::edgeDstThreshold)
        .Field("normalColor", &EnemyFieldOfView::normalColor)
        .Field("alertColor", &EnemyFieldOfView::alertColor)
        .Field("rotateSpeed", &EnemyFieldOfView::rotateSpeed);
}

}  // namespace Torvask
