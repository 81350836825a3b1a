/*
 * Gathers the geometry for a navigation bake from the colliders and cuts under a root object.
 * Ground colliders become world-space triangles: meshes contribute their own, other shapes the
 * faces of their bounding box. Obstacles are reduced to oriented boxes, and cuts are collected in
 * a separate pass. Shapes are first described in local space, then carried to world space by their
 * transform.
 */
#include <algorithm>
#include <array>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/nav/NavBaker.h"
#include "engine/nav/NavMeshCut.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/MeshCollider.h"
#include "engine/physics/SphereCollider.h"

namespace Engine {

namespace {

// A box in an object's local space.
struct LocalBox {
    Vector3 center;
    // Full extents, not half extents; WorldCorners and OrientedBox do the halving.
    Vector3 size;
};

// Reduces a collider to a local box by testing its concrete type. The final cast is unchecked and
// assumes a MeshCollider, so a new collider type needs its own branch before it.
LocalBox BoundsOf(const Collider& collider) {
    if (const auto* box = dynamic_cast<const BoxCollider*>(&collider)) {
        return {box->center(), box->size()};
    }
    if (const auto* sphere = dynamic_cast<const SphereCollider*>(&collider)) {
        const float d = 2.0f * std::abs(sphere->radius());
        return {sphere->center(), {d, d, d}};
    }
    if (const auto* capsule = dynamic_cast<const CapsuleCollider*>(&collider)) {
        const float d = 2.0f * std::abs(capsule->radius());
        Vector3 size(d, d, d);
        // The height spans the whole capsule, caps included, so it cannot be less than the
        // diameter. Radius 0.5, height 2 and direction 1 give (1,2,1).
        size[capsule->direction()] = std::max(std::abs(capsule->height()), d);
        return {capsule->center(), size};
    }
    const auto& mesh = static_cast<const MeshCollider&>(collider);
    // Taking front() of an empty vector is undefined, so an empty mesh yields a zero-sized box at
    // the local origin.
    if (mesh.vertices().empty()) {
        return {};
    }
    Vector3 lo = mesh.vertices().front();
    Vector3 hi = lo;
    for (const Vector3& v : mesh.vertices()) {
        lo = Vector3::Min(lo, v);
        hi = Vector3::Max(hi, v);
    }
    return {(lo + hi) * 0.5f, hi - lo};
}

// The eight corners of a local box in world space, corner i taking the high side on x for bit 0, y bit 1, z bit 2.
std::array<Vector3, 8> WorldCorners(const Transform& t, const LocalBox& box) {
    std::array<Vector3, 8> corners;
    for (int i = 0; i < 8; ++i) {
        // Corner 5 is binary 101, giving offsets (0.5,-0.5,0.5).
        const Vector3 offset((i & 1) ? 0.5f : -0.5f, (i & 2) ? 0.5f : -0.5f, (i & 4) ? 0.5f : -0.5f);
        corners[static_cast<size_t>(i)] = t.TransformPoint(box.center + Vector3::Scale(offset, box.size));
    }
    return corners;
}

// Appends three vertices of its own for each triangle, sharing none with neighbours. The outward
// vector only selects the winding, so its length does not matter.
void AddTriangle(NavBakeInput& input, const Vector3& a, const Vector3& b, const Vector3& c, const Vector3& outward) {
    // Faces point outward (the walkable test reads the winding).
    const Vector3 normal = Vector3::Cross(b - a, c - a);
    // Must be read before the insert, as it is the index that a is about to receive.
    const int base = static_cast<int>(input.vertices.size());
    input.vertices.insert(input.vertices.end(), {a, b, c});
    if (Vector3::Dot(normal, outward) >= 0) {
        input.triangles.insert(input.triangles.end(), {base, base + 1, base + 2});
    } else {
        input.triangles.insert(input.triangles.end(), {base, base + 2, base + 1});
    }
}

void AddBoxTriangles(NavBakeInput& input, const std::array<Vector3, 8>& c) {
    // The average of the corners is the box centre, from which each face's outward direction is
    // measured.
    Vector3 middle = Vector3::zero();
    for (const Vector3& p : c) {
        middle += p / 8.0f;
    }
    // Each face as the four corners sharing one bit value.
    for (int axis = 0; axis < 3; ++axis) {
        for (int side = 0; side < 2; ++side) {
            std::array<Vector3, 4> face;
            int n = 0;
            for (int i = 0; i < 8; ++i) {
                // Picks the corners on one side of one axis: axis 0, side 1 selects 1, 3, 5 and 7.
                // Ascending order leaves the other two bits counting 00, 01, 10, 11.
                if (((i >> axis) & 1) == side) {
                    face[static_cast<size_t>(n++)] = c[static_cast<size_t>(i)];
                }
            }
            // Corners 0,1,3,2 go round the face.
            const Vector3 outward = (face[0] + face[1] + face[2] + face[3]) / 4.0f - middle;
            // Both triangles share the diagonal from corner 0 to 3, so together they cover the
            // face once. Their winding need not be consistent here because AddTriangle corrects
            // it.
            AddTriangle(input, face[0], face[1], face[3], outward);
            AddTriangle(input, face[0], face[3], face[2], outward);
        }
    }
}

NavBox OrientedBox(const Transform& t, const LocalBox& box) {
    const Vector3 scale = t.lossyScale();
    // Scale goes into the half extents because the rotation is passed separately. The absolute
    // value handles mirrored objects: size 2 with scale -3 gives a half extent of 3.
    const Vector3 half(std::abs(box.size.x * scale.x) * 0.5f, std::abs(box.size.y * scale.y) * 0.5f,
                       std::abs(box.size.z * scale.z) * 0.5f);
    return {t.TransformPoint(box.center), half, t.rotation()};
}

}  // namespace

NavBakeInput NavBaker::Collect(const GameObject& root, int groundLayerMask, int obstacleLayerMask) {
    NavBakeInput input;
    for (const Collider* collider : root.GetComponentsInChildren<Collider>(true)) {
        // Triggers and disabled colliders contribute neither ground nor obstacles.
        if (collider->isTrigger() || !collider->enabled()) {
            continue;
        }
        // Layer masks hold one bit per layer, so layer 3 is tested with 8.
        const int bit = 1 << collider->gameObject().layer();
        const Transform& t = collider->transform();
        // Ground is tested first, so a layer present in both masks yields ground and not an
        // obstacle.
        if ((groundLayerMask & bit) != 0) {
            if (const auto* mesh = dynamic_cast<const MeshCollider*>(collider)) {
                // Mesh indices start at 0 for each collider; adding the count gathered so far
                // makes them point into the shared vertex list.
                const int base = static_cast<int>(input.vertices.size());
                const auto& vertices = mesh->vertices();
                const auto& triangles = mesh->triangles();
                for (const Vector3& v : vertices) {
                    input.vertices.push_back(t.TransformPoint(v));
                }
                auto valid = [&](int index) { return index >= 0 && static_cast<size_t>(index) < vertices.size(); };
                // Writing i + 2 < size leaves out an incomplete last triple and avoids the
                // unsigned wrap that size - 2 would cause on an empty list.
                for (size_t i = 0; i + 2 < triangles.size(); i += 3) {
                    // A triangle with any index out of range is dropped whole. The others keep the
                    // winding of the mesh, unlike box faces.
                    if (valid(triangles[i]) && valid(triangles[i + 1]) && valid(triangles[i + 2])) {
                        input.triangles.insert(input.triangles.end(),
                                               {base + triangles[i], base + triangles[i + 1], base + triangles[i + 2]});
                    }
                }
            } else {
                // Spheres and capsules are baked as the box around them, so their walkable top is
                // flat.
                AddBoxTriangles(input, WorldCorners(t, BoundsOf(*collider)));
            }
        } else if ((obstacleLayerMask & bit) != 0 && !collider->gameObject().GetComponent<NavMeshCut>()) {
            // An obstacle with a cut of its own (a box that can break) is baked as its cut, toggled with it.
            input.obstacles.push_back(OrientedBox(t, BoundsOf(*collider)));
        }
    }
    // Cuts are gathered without regard to the layer masks, including those whose collider was
    // passed over as an obstacle above.
    for (const NavMeshCut* cut : root.GetComponentsInChildren<NavMeshCut>(true)) {
        input.cuts.push_back(cut->worldBox());
    }
    return input;
}

}  // namespace Engine
