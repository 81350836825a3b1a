/*
 * Keeps collision bodies in a Bullet collision world and answers ray, sphere and trigger questions
 * about them. Callers hold body numbers; shape and enabled changes pass through Replace and Sync,
 * moves and layer changes through Track, so that Bullet's world and the per-layer trees hold the
 * same bodies. Rays and overlaps walk the trees, testing spheres, boxes and capsules with the
 * maths here and meshes through Bullet, while sphere casts and trigger pairs go through Bullet's
 * world. Queries share scratch memory, so they must not run at the same time.
 */
#include "engine/physics/PhysicsWorld.h"

#include <BulletCollision/NarrowPhaseCollision/btRaycastCallback.h>
#include <btBulletCollisionCommon.h>

#include <algorithm>
#include <bit>
#include <cmath>
#include <functional>
#include <string>

#include "engine/core/Log.h"

namespace Engine {

namespace {

btVector3 ToBt(const Vector3& v) {
    return {v.x, v.y, v.z};
}
Vector3 FromBt(const btVector3& v) {
    return {v.x(), v.y(), v.z()};
}

bool IsFinite(const Vector3& v) {
    return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z);
}

// Default margin of convex shapes, shrunk for thin boxes so the shape stays exact.
constexpr float kMargin = 0.04f;
// How far a body's box in its layer's tree reaches past the body, so small moves leave the tree alone.
constexpr float kTreeMargin = 0.05f;

std::unique_ptr<btBroadphaseInterface> MakeBroadphase(btOverlappingPairCache* pairs) {
    auto broadphase = std::make_unique<btDbvtBroadphase>(pairs);
    // Nothing reads overlapping pairs (contacts are asked for body by body), so a moved body looks for none.
    broadphase->m_deferedcollide = true;
    return broadphase;
}

}  // namespace

// Bullet and the trees keep plain pointers to `object`, and `object` points back to its Body, so a
// Body must stay at one address while it is in the world. That is why each is allocated on its
// own.
struct PhysicsWorld::Body {
    btCollisionObject object;
    std::unique_ptr<btCollisionShape> shape;
    // Mesh bodies: the unscaled triangle shape under the scaled one, and the data it points into.
    std::unique_ptr<btBvhTriangleMeshShape> meshShape;
    std::unique_ptr<btTriangleIndexVertexArray> meshArray;
    std::vector<float> meshVertices;
    std::vector<int> meshIndices;
    // Kept for bodies of every kind, so a scale can be set before the mesh arrives.
    Vector3 meshScale = Vector3::one();
    enum class Kind { None, Sphere, Box, Capsule, Mesh } kind = Kind::None;
    // Gives the order of results. The index cannot, because indices are reused.
    uint64_t serial = 0;
    int index = -1;
    int layer = 0;
    bool trigger = false;
    bool enabled = true;
    bool inWorld = false;
    void* user = nullptr;
    // The body's place in its layer's tree while it is in the world.
    btDbvtNode* leaf = nullptr;
    // The tree that holds the leaf, which differs from `layer` between a change of layer and the
    // next Track.
    int leafLayer = 0;
};

// The bodies in the world once more, in one tree per layer, so that a ray or an overlap walks only the layers it
// asks for: a ray looking for walls does not wade through a crowd.
struct PhysicsWorld::LayerTrees {
    btDbvt trees[kLayerCount];
    // Working memory shared by all walks, so one walk must end before the next begins.
    btAlignedObjectArray<const btDbvtNode*> stack;

    void Ray(uint32_t mask, const btVector3& from, const btVector3& to, const btVector3& inverseDirection,
             unsigned int signs[3], float length, btDbvt::ICollide& walk) {
        const btVector3 point(0, 0, 0);
        // `layers & (layers - 1)` drops the lowest set bit: a mask of 0b10100 visits tree 2, then
        // tree 4. Both box corners are passed as zero because a ray has no thickness.
        for (uint32_t layers = mask; layers != 0; layers &= layers - 1) {
            const btDbvt& tree = trees[std::countr_zero(layers)];
            tree.rayTestInternal(tree.m_root, from, to, inverseDirection, signs, length, point, point, stack, walk);
        }
    }
    void Box(uint32_t mask, const btVector3& min, const btVector3& max, btDbvt::ICollide& walk) {
        // Leaf boxes can be larger than their bodies, so whatever this reports is merely a
        // candidate; the walk's Process must do the exact test.
        const btDbvtVolume volume = btDbvtVolume::FromMM(min, max);
        for (uint32_t layers = mask; layers != 0; layers &= layers - 1) {
            const btDbvt& tree = trees[std::countr_zero(layers)];
            tree.collideTVNoStackAlloc(tree.m_root, volume, stack, walk);
        }
    }
};

PhysicsWorld::PhysicsWorld()
    : configuration_(std::make_unique<btDefaultCollisionConfiguration>()),
      dispatcher_(std::make_unique<btCollisionDispatcher>(configuration_.get())),
      pairCache_(std::make_unique<btNullPairCache>()),
      broadphase_(MakeBroadphase(pairCache_.get())),
      world_(std::make_unique<btCollisionWorld>(dispatcher_.get(), broadphase_.get(), configuration_.get())),
      layerTrees_(std::make_unique<LayerTrees>()) {
    ResetLayerCollisions();
}

// The collision world and the trees hold plain pointers to the bodies, so each body is taken out
// while all of them still exist.
PhysicsWorld::~PhysicsWorld() {
    for (auto& b : bodies_) {
        if (b) {
            Leave(*b);
        }
    }
}

namespace {
// Bodies are listed in the order they joined the world.
uint64_t nextSerial = 1;
}  // namespace

// Freed numbers are used again, the latest first, so a number kept after DestroyBody may later
// name a different body.
int PhysicsWorld::CreateBody() {
    int index;
    if (!freeBodies_.empty()) {
        index = freeBodies_.back();
        freeBodies_.pop_back();
    } else {
        index = static_cast<int>(bodies_.size());
        bodies_.emplace_back();
    }
    auto body = std::make_unique<Body>();
    body->index = index;
    body->serial = nextSerial++;
    body->object.setUserIndex(index);
    // Filter::Of finds the Body through this pointer.
    body->object.setUserPointer(body.get());
    bodies_[static_cast<size_t>(index)] = std::move(body);
    return index;
}

void PhysicsWorld::DestroyBody(int body) {
    Body* b = Get(body);
    if (!b) {
        return;
    }
    // Bullet and the tree must let go of the object before the reset frees it.
    Leave(*b);
    bodies_[static_cast<size_t>(body)].reset();
    // A second DestroyBody finds no body and returns early, so a number cannot enter the free list
    // twice.
    freeBodies_.push_back(body);
}

bool PhysicsWorld::IsValid(int body) const {
    return Get(body) != nullptr;
}

// Null for a negative number, one past the end, or a freed slot; the public methods rely on this
// to ignore unknown bodies.
PhysicsWorld::Body* PhysicsWorld::Get(int body) const {
    if (body < 0 || static_cast<size_t>(body) >= bodies_.size()) {
        return nullptr;
    }
    return bodies_[static_cast<size_t>(body)].get();
}

// Swaps the shape while the body is out of the world, so that Sync adds it again with a box
// computed from the new shape. The caller must set `kind` first, because it decides whether the
// mesh data is kept. The mesh data goes after the old shape, which may point into it.
void PhysicsWorld::Replace(Body& b, std::unique_ptr<btCollisionShape> shape) {
    Leave(b);
    b.object.setCollisionShape(shape.get());
    b.shape = std::move(shape);
    if (b.kind != Body::Kind::Mesh) {
        b.meshShape.reset();
        b.meshArray.reset();
        b.meshVertices.clear();
        b.meshIndices.clear();
    }
    Sync(b);
}

// Puts the body into the collision world exactly when it has a shape and is enabled.
void PhysicsWorld::Sync(Body& b) {
    const bool want = b.shape && b.enabled;
    if (want && !b.inWorld) {
        // Adding the object creates the broadphase proxy whose box Track reads, so Track has to
        // come second.
        world_->addCollisionObject(&b.object);
        b.inWorld = true;
        Track(b);
    } else if (!want) {
        Leave(b);
    }
}

void PhysicsWorld::Leave(Body& b) {
    if (!b.inWorld) {
        return;
    }
    world_->removeCollisionObject(&b.object);
    b.inWorld = false;
    // The leaf must be removed from the tree it was inserted into, which leafLayer records.
    layerTrees_->trees[b.leafLayer].remove(b.leaf);
    b.leaf = nullptr;
}

// Puts the body's box from the broadphase into its layer's tree, or follows a move or a change of layer.
void PhysicsWorld::Track(Body& b) {
    const btBroadphaseProxy* proxy = b.object.getBroadphaseHandle();
    btDbvtVolume volume = btDbvtVolume::FromMM(proxy->m_aabbMin, proxy->m_aabbMax);
    if (b.leaf && b.leafLayer == b.layer) {
        // Within the same layer the leaf is kept, and Bullet reinserts it only when the new box no
        // longer fits inside the stored one.
        layerTrees_->trees[b.layer].update(b.leaf, volume, kTreeMargin);
        return;
    }
    if (b.leaf) {
        layerTrees_->trees[b.leafLayer].remove(b.leaf);
    }
    // A leaf belongs to one tree, so a change of layer means removing it above and inserting a new
    // one here.
    b.leaf = layerTrees_->trees[b.layer].insert(volume, &b.object);
    b.leafLayer = b.layer;
}

void PhysicsWorld::SetSphere(int body, float radius) {
    if (Body* b = Get(body)) {
        b->kind = Body::Kind::Sphere;
        Replace(*b, std::make_unique<btSphereShape>(std::max(radius, 0.0f)));
    }
}

void PhysicsWorld::SetBox(int body, const Vector3& halfExtents) {
    Body* b = Get(body);
    if (!b) {
        return;
    }
    const btVector3 half(std::max(halfExtents.x, 0.0f), std::max(halfExtents.y, 0.0f), std::max(halfExtents.z, 0.0f));
    auto box = std::make_unique<btBoxShape>(half);
    // A box shape keeps its margin inside the half extents, so a thin box needs a smaller one: a
    // thinnest half extent of 0.01 gives 0.005, while 1 gives the full 0.04.
    box->setMargin(std::min(kMargin, 0.5f * half[half.minAxis()]));
    b->kind = Body::Kind::Box;
    Replace(*b, std::move(box));
}

void PhysicsWorld::SetCapsule(int body, float radius, float height, int axis) {
    Body* b = Get(body);
    if (!b) {
        return;
    }
    radius = std::max(radius, 0.0f);
    // The cylinder part between the two cap centres; a capsule shorter than its diameter is a sphere.
    const float middle = std::max(height - 2.0f * radius, 0.0f);
    std::unique_ptr<btCollisionShape> shape;
    switch (axis) {
        case 0:
            shape = std::make_unique<btCapsuleShapeX>(radius, middle);
            break;
        case 2:
            shape = std::make_unique<btCapsuleShapeZ>(radius, middle);
            break;
        default:
            shape = std::make_unique<btCapsuleShape>(radius, middle);
            break;
    }
    b->kind = Body::Kind::Capsule;
    Replace(*b, std::move(shape));
}

// Copies the triangles into the body and builds two shapes, a tree over the unscaled triangles and
// a scaled wrapper around it, so that a later change of scale replaces only the wrapper. False
// means that the body is unknown or the triangles were refused.
bool PhysicsWorld::SetMesh(int body, std::span<const Vector3> vertices, std::span<const int> triangles) {
    Body* b = Get(body);
    if (!b) {
        return false;
    }
    // An index outside the vertices would make Bullet read past the copied array.
    const bool indicesValid = std::all_of(triangles.begin(), triangles.end(),
                                          [&](int i) { return i >= 0 && static_cast<size_t>(i) < vertices.size(); });
    if (triangles.size() < 3 || triangles.size() % 3 != 0 || !indicesValid) {
        Log::Error(triangles.size() < 3
                       ? "Mesh collider has no triangles; it is left out of the physics world"
                       : "Mesh collider has malformed triangles (count " + std::to_string(triangles.size()) + ", " +
                             std::to_string(vertices.size()) + " vertices); it is left out of the physics world");
        // Removes an earlier mesh too, so a refused one does not leave old triangles in the world.
        ClearShape(body);
        return false;
    }
    // Set before Replace, which would otherwise throw away the mesh data built below.
    b->kind = Body::Kind::Mesh;
    b->meshVertices.clear();
    b->meshVertices.reserve(vertices.size() * 3);
    for (const Vector3& v : vertices) {
        b->meshVertices.insert(b->meshVertices.end(), {v.x, v.y, v.z});
    }
    b->meshIndices.assign(triangles.begin(), triangles.end());
    // The old shapes point into the old arrays: drop them from the world before replacing.
    Leave(*b);
    b->object.setCollisionShape(nullptr);
    b->shape.reset();
    b->meshShape.reset();
    // The array object stores pointers and does not copy, so both vectors must stay unchanged
    // while it lives. The strides are in bytes: three indices per triangle and three floats per
    // vertex.
    b->meshArray = std::make_unique<btTriangleIndexVertexArray>(
        static_cast<int>(b->meshIndices.size() / 3), b->meshIndices.data(), static_cast<int>(3 * sizeof(int)),
        static_cast<int>(vertices.size()), b->meshVertices.data(), static_cast<int>(3 * sizeof(float)));
    b->meshShape = std::make_unique<btBvhTriangleMeshShape>(b->meshArray.get(), true);
    b->meshShape->setMargin(0.0f);
    Replace(*b, std::make_unique<btScaledBvhTriangleMeshShape>(b->meshShape.get(), ToBt(b->meshScale)));
    return true;
}

// The scale is stored even when the body has no mesh, and SetMesh picks it up later. With a mesh,
// a new wrapper goes around the existing triangle tree, which is not rebuilt.
void PhysicsWorld::SetMeshScale(int body, const Vector3& scale) {
    Body* b = Get(body);
    if (!b || b->meshScale == scale) {
        return;
    }
    b->meshScale = scale;
    if (b->kind == Body::Kind::Mesh && b->meshShape) {
        Replace(*b, std::make_unique<btScaledBvhTriangleMeshShape>(b->meshShape.get(), ToBt(scale)));
    }
}

void PhysicsWorld::ClearShape(int body) {
    if (Body* b = Get(body)) {
        // With this kind Replace also frees the mesh data, and without a shape Sync keeps the body
        // out of the world.
        b->kind = Body::Kind::None;
        Replace(*b, nullptr);
    }
}

bool PhysicsWorld::HasShape(int body) const {
    const Body* b = Get(body);
    return b && b->shape;
}

void PhysicsWorld::SetPose(int body, const Vector3& position, const Quaternion& rotation) {
    Body* b = Get(body);
    // One infinite or NaN value would spoil the boxes in the broadphase and the trees, so such a
    // pose is dropped and the body stays where it was.
    if (!b || !IsFinite(position) || !std::isfinite(rotation.x) || !std::isfinite(rotation.y) ||
        !std::isfinite(rotation.z) || !std::isfinite(rotation.w)) {
        return;
    }
    btQuaternion q(rotation.x, rotation.y, rotation.z, rotation.w);
    // A quaternion of length near zero cannot be normalized; it counts as no rotation.
    if (q.length2() < 1e-12f) {
        q = btQuaternion::getIdentity();
    }
    b->object.setWorldTransform(btTransform(q.normalized(), ToBt(position)));
    // Outside the world, storing the transform is enough: the box is computed when the body is
    // added. Inside it, Bullet's box must be refreshed first, because Track copies it.
    if (b->inWorld) {
        world_->updateSingleAabb(&b->object);
        Track(*b);
    }
}

void PhysicsWorld::SetLayer(int body, int layer) {
    if (Body* b = Get(body)) {
        // The layer picks a tree and a bit of a mask, so it must stay within 0 to kLayerCount - 1.
        b->layer = std::clamp(layer, 0, kLayerCount - 1);
        if (b->inWorld) {
            Track(*b);
        }
    }
}

int PhysicsWorld::layer(int body) const {
    const Body* b = Get(body);
    return b ? b->layer : 0;
}

void PhysicsWorld::SetTrigger(int body, bool isTrigger) {
    if (Body* b = Get(body)) {
        // Queries read the flag when they run, so neither the world nor the trees need an update.
        b->trigger = isTrigger;
    }
}

bool PhysicsWorld::isTrigger(int body) const {
    const Body* b = Get(body);
    return b && b->trigger;
}

void PhysicsWorld::SetEnabled(int body, bool enabled) {
    if (Body* b = Get(body)) {
        b->enabled = enabled;
        Sync(*b);
    }
}

// Moves the body to the end of the join order, and so of OverlapSphere's results, without touching
// its shape or place.
void PhysicsWorld::MarkJoined(int body) {
    if (Body* b = Get(body))
        b->serial = nextSerial++;
}

bool PhysicsWorld::enabled(int body) const {
    const Body* b = Get(body);
    return b && b->enabled;
}

void PhysicsWorld::SetUserData(int body, void* data) {
    if (Body* b = Get(body)) {
        b->user = data;
    }
}

void* PhysicsWorld::userData(int body) const {
    const Body* b = Get(body);
    return b ? b->user : nullptr;
}

void PhysicsWorld::SetIgnoreLayerCollision(int layerA, int layerB, bool ignore) {
    if (layerA < 0 || layerA >= kLayerCount || layerB < 0 || layerB >= kLayerCount) {
        return;
    }
    const uint32_t bitA = 1u << layerA;
    const uint32_t bitB = 1u << layerB;
    // Both directions change together, so the order of the arguments never matters: ignoring 2 and
    // 5 clears bit 5 of entry 2 and bit 2 of entry 5.
    if (ignore) {
        layerCollisions_[layerA] &= ~bitB;
        layerCollisions_[layerB] &= ~bitA;
    } else {
        layerCollisions_[layerA] |= bitB;
        layerCollisions_[layerB] |= bitA;
    }
}

bool PhysicsWorld::IgnoresLayerCollision(int layerA, int layerB) const {
    if (layerA < 0 || layerA >= kLayerCount || layerB < 0 || layerB >= kLayerCount) {
        // Layers outside the range have no entry and count as ignored.
        return true;
    }
    return (layerCollisions_[layerA] & (1u << layerB)) == 0;
}

void PhysicsWorld::ResetLayerCollisions() {
    std::fill(std::begin(layerCollisions_), std::end(layerCollisions_), ~0u);
}

// Layer mask and trigger rule of one query, and the Bullet callbacks that apply them.
struct PhysicsWorld::Filter {
    uint32_t layerMask;
    QueryTriggers triggers;

    // Valid just for objects made by CreateBody. The temporary query object in OverlapSphere has
    // no user pointer and must not be passed here.
    static const Body& Of(const btCollisionObject* object) {
        return *static_cast<const Body*>(object->getUserPointer());
    }
    bool Accepts(const btCollisionObject* object) const {
        const Body& b = Of(object);
        // The inWorld test matters when OverlapSphere goes through all bodies, as disabled ones
        // are among them.
        return b.inWorld && ((layerMask >> b.layer) & 1u) != 0 && (!b.trigger || triggers == QueryTriggers::Collide);
    }

    // The nearest triangle of one mesh body on a ray.
    struct MeshRay : btCollisionWorld::RayResultCallback {
        btVector3 normal;
        MeshRay() { m_flags = btTriangleRaycastCallback::kF_UseGjkConvexCastRaytest; }
        btScalar addSingleResult(btCollisionWorld::LocalRayResult& r, bool normalInWorldSpace) override {
            // Shortens the ray to this hit, so that Bullet reports only nearer triangles from here
            // on.
            m_closestHitFraction = r.m_hitFraction;
            m_collisionObject = r.m_collisionObject;
            normal = normalInWorldSpace ? r.m_hitNormalLocal
                                        : r.m_collisionObject->getWorldTransform().getBasis() * r.m_hitNormalLocal;
            return r.m_hitFraction;
        }
    };

    // Walks a ray through the broadphase. Spheres, boxes and capsules are hit exactly here; meshes through Bullet.
    // Keeps the nearest hit, or (all) the hit of every body met.
    struct RayWalk : btDbvt::ICollide {
        struct Hit {
            const btCollisionObject* object;
            float distance;
            btVector3 normal;
        };
        // Held by reference, so the filter must outlive the walk.
        const Filter& filter;
        btVector3 from;
        btVector3 direction;
        float length;
        bool all;
        btVector3 inverseDirection;
        unsigned int signs[3];
        Hit nearest{nullptr, 0.0f, btVector3(0, 0, 0)};
        std::vector<Hit> hits;

        RayWalk(const Filter& f, const btVector3& origin, const btVector3& unit, float maxLength, bool every)
            : filter(f), from(origin), direction(unit), length(maxLength), all(every) {
            for (int i = 0; i < 3; ++i) {
                // An axis the ray does not move along gets a huge value in place of a division by
                // zero. The signs tell the tree which side of a box the ray meets first: direction
                // (0, 0, -1) gives signs 0, 0, 1.
                inverseDirection[i] = unit[i] == 0.0f ? btScalar(BT_LARGE_FLOAT) : 1.0f / unit[i];
                signs[i] = inverseDirection[i] < 0.0f;
            }
        }

        void Walk(LayerTrees& trees) {
            trees.Ray(filter.layerMask, from, from + direction * length, inverseDirection, signs, length, *this);
        }

        void Process(const btDbvtNode* leaf) override {
            const auto* object = static_cast<const btCollisionObject*>(leaf->data);
            if (!filter.Accepts(object)) {
                return;
            }
            // When only the nearest hit counts, later bodies are tried no farther than the best
            // one so far. When all are wanted, each gets the full length.
            const float reach = all || !nearest.object ? length : nearest.distance;
            float t = 0.0f;
            btVector3 normal;
            if (Of(object).kind == Body::Kind::Mesh) {
                MeshRay cb;
                const btVector3 to = from + direction * reach;
                btCollisionWorld::rayTestSingle(btTransform(btQuaternion::getIdentity(), from),
                                                btTransform(btQuaternion::getIdentity(), to),
                                                const_cast<btCollisionObject*>(object), object->getCollisionShape(),
                                                object->getWorldTransform(), cb);
                if (!cb.hasHit()) {
                    return;
                }
                // Bullet's fraction refers to the shortened ray: 0.25 of a reach of 8 is a
                // distance of 2.
                t = cb.m_closestHitFraction * reach;
                normal = cb.normal;
            } else if (!RayPrimitive(*object, from, direction, reach, t, normal)) {
                return;
            }
            if (all) {
                hits.push_back({object, t, normal});
            } else if (!nearest.object || t < nearest.distance) {
                nearest = {object, t, normal};
            }
        }
    };

    // Collects the bodies that a query sphere touches or holds. Spheres, boxes and capsules are tested exactly here;
    // meshes through Bullet.
    struct SphereWalk : btDbvt::ICollide {
        const Filter& filter;
        const btCollisionWorld& world;
        btCollisionObject& query;
        btVector3 center;
        float radius;
        std::vector<const Body*> found;

        SphereWalk(const Filter& f, const btCollisionWorld& w, btCollisionObject& q, const btVector3& c, float r)
            : filter(f), world(w), query(q), center(c), radius(r) {}

        // The tree only promises that the leaf's box meets the box around the sphere; a body near
        // a corner of that box can still be out of reach, so each candidate gets an exact test.
        void Process(const btDbvtNode* leaf) override {
            const auto* object = static_cast<const btCollisionObject*>(leaf->data);
            if (!filter.Accepts(object)) {
                return;
            }
            const Body& b = Of(object);
            bool touches;
            if (b.kind == Body::Kind::Mesh) {
                Touching cb;
                cb.self = &query;
                // The body has already passed the filter, so nothing more is turned away here.
                cb.accept = [](const btCollisionObject*) { return true; };
                const_cast<btCollisionWorld&>(world).contactPairTest(&query, const_cast<btCollisionObject*>(object),
                                                                     cb);
                touches = !cb.found.empty();
            } else {
                touches = SphereTouchesPrimitive(*object, center, radius);
            }
            if (touches) {
                found.push_back(&b);
            }
        }
    };

    // Exact tests against a sphere, box or capsule body, in its own frame.
    static bool RayPrimitive(const btCollisionObject& object, const btVector3& from, const btVector3& direction,
                             float maxDistance, float& t, btVector3& normal);
    static bool SphereTouchesPrimitive(const btCollisionObject& object, const btVector3& center, float radius);

    struct ClosestSweep : btCollisionWorld::ConvexResultCallback {
        const Filter& filter;
        const btCollisionObject* object = nullptr;
        btVector3 point;
        btVector3 normal;
        explicit ClosestSweep(const Filter& f) : filter(f) {}
        // Bullet asks this for each body whose box the sweep meets, before the costly test of the
        // shapes.
        bool needsCollision(btBroadphaseProxy* proxy) const override {
            return filter.Accepts(static_cast<const btCollisionObject*>(proxy->m_clientObject));
        }
        btScalar addSingleResult(btCollisionWorld::LocalConvexResult& r, bool normalInWorldSpace) override {
            if (r.m_hitFraction <= 0.0f) {
                // Returning the current fraction leaves the sweep's length as it is, so bodies
                // farther along can still be found.
                return m_closestHitFraction;  // overlapping at the start: not a hit, as with rays from inside
            }
            m_closestHitFraction = r.m_hitFraction;
            object = r.m_hitCollisionObject;
            point = r.m_hitPointLocal;
            normal = normalInWorldSpace ? r.m_hitNormalLocal
                                        : r.m_hitCollisionObject->getWorldTransform().getBasis() * r.m_hitNormalLocal;
            return r.m_hitFraction;
        }
    };

    // Collects the objects that touch the query object (distance at most zero), optionally stopping at the first.
    struct Touching : btCollisionWorld::ContactResultCallback {
        std::function<bool(const btCollisionObject*)> accept;
        const btCollisionObject* self;
        std::vector<const btCollisionObject*> found;
        bool firstOnly = false;
        bool needsCollision(btBroadphaseProxy* proxy) const override {
            return !(firstOnly && !found.empty()) &&
                   accept(static_cast<const btCollisionObject*>(proxy->m_clientObject));
        }
        btScalar addSingleResult(btManifoldPoint& cp, const btCollisionObjectWrapper* a, int, int,
                                 const btCollisionObjectWrapper* b, int, int) override {
            // Bullet also reports points slightly apart, inside its contact threshold; those do
            // not count as touching.
            if (cp.getDistance() > 0.0f) {
                return 0;
            }
            const btCollisionObject* other =
                a->getCollisionObject() == self ? b->getCollisionObject() : a->getCollisionObject();
            // A pair can have several contact points, but the object is listed once.
            if (std::find(found.begin(), found.end(), other) == found.end()) {
                found.push_back(other);
            }
            return 0;
        }
    };
};

namespace {

// The entry of a ray (unit direction) into a sphere at the origin, within maxT; false when it misses or starts inside.
bool RaySphere(const btVector3& o, const btVector3& d, float r, float maxT, float& t, btVector3& n) {
    // Solves t² + 2bt + c = 0, the points where |o + d t| equals r. From (0, 0, -5) along +z with
    // r = 1, b is -5, c is 24 and the root of disc is 1, so the ray enters at 4 with normal (0, 0,
    // -1).
    const float b = o.dot(d);
    const float c = o.length2() - r * r;
    if (c < 0.0f) {
        return false;
    }
    const float disc = b * b - c;
    if (disc < 0.0f) {
        return false;
    }
    const float enter = -b - std::sqrt(disc);
    // A negative entry lies behind the start. On the surface c is 0, so a ray heading inwards hits
    // at distance 0 and one heading outwards misses.
    if (enter < 0.0f || enter > maxT) {
        return false;
    }
    t = enter;
    // A sphere of radius 0 has no surface direction to divide out, so the normal faces back along
    // the ray.
    n = r > 0.0f ? (o + d * enter) / r : -d;
    return true;
}

// Cuts the ray with the three pairs of parallel faces: it is inside the box from the latest entry
// to the earliest exit. With half extents of 1, a start of (-3, 0.5, 0) and direction +x, x gives
// 2 and 4, y and z set no limit, and the hit is at 2 with normal -x.
bool RayBox(const btVector3& o, const btVector3& d, const btVector3& half, float maxT, float& t, btVector3& n) {
    // The comparisons are strict, so a start exactly on a face is not inside and can still hit.
    if (std::abs(o.x()) < half.x() && std::abs(o.y()) < half.y() && std::abs(o.z()) < half.z()) {
        return false;
    }
    float enter = -INFINITY;
    float exit = maxT;
    int axis = -1;
    for (int i = 0; i < 3; ++i) {
        // Parallel to these faces the ray never crosses them, and dividing would blow up: it
        // misses if it starts outside them, and otherwise they set no limit.
        if (std::abs(d[i]) < 1e-12f) {
            if (std::abs(o[i]) > half[i]) {
                return false;
            }
            continue;
        }
        const float a = (-half[i] - o[i]) / d[i];
        const float b = (half[i] - o[i]) / d[i];
        if (std::min(a, b) > enter) {
            enter = std::min(a, b);
            axis = i;
        }
        exit = std::min(exit, std::max(a, b));
    }
    // No axis means that the ray crossed no faces. An entry after the exit means that the
    // intervals do not overlap, or that the hit lies beyond maxT, where `exit` started.
    if (axis < 0 || enter < 0.0f || enter > exit) {
        return false;
    }
    t = enter;
    n = btVector3(0, 0, 0);
    // The face that was entered looks against the ray's direction.
    n[axis] = d[axis] > 0.0f ? -1.0f : 1.0f;
    return true;
}

// A capsule along axis `up` through the origin: a segment of half length h grown by r.
bool RayCapsule(const btVector3& o, const btVector3& d, int up, float r, float h, float maxT, float& t, btVector3& n) {
    btVector3 onAxis(0, 0, 0);
    // The point of the segment nearest to the start; closer to it than r means that the ray begins
    // inside.
    onAxis[up] = std::clamp(o[up], -h, h);
    if ((o - onAxis).length2() < r * r) {
        return false;
    }
    bool hit = false;
    // The side.
    btVector3 o2 = o;
    btVector3 d2 = d;
    // Without the `up` part the side becomes a circle in a plane. The shortened direction is no
    // longer of unit length, so `a` stays in the equation, and t remains a distance along the full
    // ray.
    o2[up] = 0.0f;
    d2[up] = 0.0f;
    const float a = d2.length2();
    // A ray along the axis cannot enter through the side, so it is left to the caps.
    if (a > 1e-12f) {
        const float b = o2.dot(d2);
        const float c = o2.length2() - r * r;
        const float disc = b * b - a * c;
        if (disc >= 0.0f) {
            const float enter = (-b - std::sqrt(disc)) / a;
            const float along = o[up] + d[up] * enter;
            // The circle stands for an endless cylinder, and only entries within the segment
            // count. With r = 0.5, h = 1, `up` y, start (-3, 0.5, 0) and direction +x, the ray
            // enters at 2.5 with `along` at 0.5, which is a hit.
            if (enter >= 0.0f && enter <= maxT && std::abs(along) <= h) {
                t = enter;
                n = (o2 + d2 * enter) / r;
                hit = true;
            }
        }
    }
    // The two caps.
    for (float side : {-h, h}) {
        btVector3 centre(0, 0, 0);
        centre[up] = side;
        float capT;
        btVector3 capN;
        if (RaySphere(o - centre, d, r, hit ? t : maxT, capT, capN) && (!hit || capT < t)) {
            t = capT;
            n = capN;
            hit = true;
        }
    }
    return hit;
}

}  // namespace

bool PhysicsWorld::Filter::RayPrimitive(const btCollisionObject& object, const btVector3& from,
                                        const btVector3& direction, float maxDistance, float& t, btVector3& normal) {
    const btTransform& pose = object.getWorldTransform();
    // In the body's frame the shape sits at the origin with its axes aligned. The pose only turns
    // and moves, so distances are the same in both frames and t needs no conversion; the
    // transposed basis is the inverse rotation.
    const btVector3 o = pose.invXform(from);
    const btVector3 d = pose.getBasis().transpose() * direction;
    const btCollisionShape* shape = object.getCollisionShape();
    btVector3 n;
    bool hit = false;
    switch (Of(&object).kind) {
        case Body::Kind::Sphere:
            hit = RaySphere(o, d, static_cast<const btSphereShape*>(shape)->getRadius(), maxDistance, t, n);
            break;
        case Body::Kind::Box:
            // The extents with margin are the full box as it was set; those without would be
            // smaller.
            hit = RayBox(o, d, static_cast<const btBoxShape*>(shape)->getHalfExtentsWithMargin(), maxDistance, t, n);
            break;
        case Body::Kind::Capsule: {
            // The X and Z capsules derive from btCapsuleShape, so one cast serves all three and
            // getUpAxis tells them apart.
            const auto* capsule = static_cast<const btCapsuleShape*>(shape);
            hit = RayCapsule(o, d, capsule->getUpAxis(), capsule->getRadius(), capsule->getHalfHeight(), maxDistance, t,
                             n);
            break;
        }
        default:
            break;
    }
    if (hit) {
        normal = pose.getBasis() * n;
    }
    return hit;
}

// Moves the sphere's centre into the body's frame and compares squared distances, which avoids a
// root. Exact contact counts: radii 1 and 0.5 with centres 1.5 apart give 2.25 on both sides.
bool PhysicsWorld::Filter::SphereTouchesPrimitive(const btCollisionObject& object, const btVector3& center,
                                                  float radius) {
    const btVector3 c = object.getWorldTransform().invXform(center);
    const btCollisionShape* shape = object.getCollisionShape();
    switch (Of(&object).kind) {
        case Body::Kind::Sphere: {
            const float reach = radius + static_cast<const btSphereShape*>(shape)->getRadius();
            return c.length2() <= reach * reach;
        }
        case Body::Kind::Box: {
            const btVector3 half = static_cast<const btBoxShape*>(shape)->getHalfExtentsWithMargin();
            // Clamping gives the point of the box nearest to the centre. With half extents of 1
            // and a centre at (3, 0, 0) it is (1, 0, 0), so a radius of 2 just touches. A centre
            // inside is its own nearest point and touches at any radius.
            const btVector3 nearest(std::clamp(c.x(), -half.x(), half.x()), std::clamp(c.y(), -half.y(), half.y()),
                                    std::clamp(c.z(), -half.z(), half.z()));
            return (c - nearest).length2() <= radius * radius;
        }
        case Body::Kind::Capsule: {
            const auto* capsule = static_cast<const btCapsuleShape*>(shape);
            btVector3 nearest(0, 0, 0);
            const int up = capsule->getUpAxis();
            // The nearest point on the segment between the cap centres turns the capsule into a
            // sphere around that point.
            nearest[up] = std::clamp(c[up], -capsule->getHalfHeight(), capsule->getHalfHeight());
            const float reach = radius + capsule->getRadius();
            return (c - nearest).length2() <= reach * reach;
        }
        default:
            return false;
    }
}

float PhysicsWorld::ClampCastDistance(const Vector3& origin, float maxDistance) const {
    // A cast of unbounded length ends just past the farthest corner of everything in the world.
    btVector3 aabbMin, aabbMax;
    broadphase_->getBroadphaseAabb(aabbMin, aabbMax);
    const btVector3 o = ToBt(origin);
    float reach2 = 0.0f;
    for (int corner = 0; corner < 8; ++corner) {
        // The three bits of `corner` choose the low or high side on each axis: corner 5 (0b101)
        // takes the maximum of x and z and the minimum of y.
        const btVector3 c((corner & 1) ? aabbMax.x() : aabbMin.x(), (corner & 2) ? aabbMax.y() : aabbMin.y(),
                          (corner & 4) ? aabbMax.z() : aabbMin.z());
        reach2 = std::max(reach2, (c - o).length2());
    }
    // The extra 1 keeps the end clear of the last surface. From the centre of a world reaching 1
    // each way, an infinite cast becomes about 2.73 long; a shorter maxDistance is kept.
    return std::min(maxDistance, std::sqrt(reach2) + 1.0f);
}

namespace {

// Direction and length of a cast, or false when the cast can hit nothing.
bool PrepareCast(const Vector3& origin, const Vector3& direction, float maxDistance, Vector3& unit) {
    // Written as a negated comparison so that a NaN distance is refused along with zero and
    // negative ones, while infinity passes.
    if (!IsFinite(origin) || !IsFinite(direction) || !(maxDistance > 0.0f)) {
        return false;
    }
    unit = direction.normalized();
    return unit.sqrMagnitude() > 0.0f;
}

}  // namespace

bool PhysicsWorld::Raycast(const Vector3& origin, const Vector3& direction, float maxDistance, uint32_t layerMask,
                           QueryTriggers triggers, WorldHit* hit) const {
    Vector3 unit;
    if (!PrepareCast(origin, direction, maxDistance, unit)) {
        return false;
    }
    const float length = ClampCastDistance(origin, maxDistance);
    const Filter filter{layerMask, triggers};
    const btVector3 from = ToBt(origin);
    Filter::RayWalk walk(filter, from, ToBt(unit), length, false);
    walk.Walk(*layerTrees_);
    if (!walk.nearest.object) {
        return false;
    }
    // `hit` may be null when the caller just wants to know whether there is one.
    if (hit) {
        hit->body = Filter::Of(walk.nearest.object).index;
        hit->distance = walk.nearest.distance;
        hit->point = origin + unit * hit->distance;
        hit->normal = FromBt(walk.nearest.normal.normalized());
    }
    return true;
}

void PhysicsWorld::RaycastAll(const Vector3& origin, const Vector3& direction, float maxDistance, uint32_t layerMask,
                              QueryTriggers triggers, std::vector<WorldHit>& hits) const {
    hits.clear();
    Vector3 unit;
    if (!PrepareCast(origin, direction, maxDistance, unit)) {
        return;
    }
    const float length = ClampCastDistance(origin, maxDistance);
    const Filter filter{layerMask, triggers};
    const btVector3 from = ToBt(origin);
    Filter::RayWalk walk(filter, from, ToBt(unit), length, true);
    walk.Walk(*layerTrees_);
    for (const auto& e : walk.hits) {
        WorldHit h;
        h.body = Filter::Of(e.object).index;
        h.distance = e.distance;
        h.point = origin + unit * h.distance;
        h.normal = FromBt(e.normal.normalized());
        hits.push_back(h);
    }
    // The trees are walked layer by layer, so hits arrive in no useful order. Hits at equal
    // distance have no defined order between them.
    std::sort(hits.begin(), hits.end(), [](const WorldHit& a, const WorldHit& b) { return a.distance < b.distance; });
}

bool PhysicsWorld::SphereCast(const Vector3& origin, float radius, const Vector3& direction, float maxDistance,
                              uint32_t layerMask, QueryTriggers triggers, WorldHit* hit) const {
    Vector3 unit;
    if (!PrepareCast(origin, direction, maxDistance, unit) || !(radius >= 0.0f) || !std::isfinite(radius)) {
        return false;
    }
    // The reach is taken without a limit first and widened by the radius, so the sphere can travel
    // past the farthest corner; maxDistance is applied last and still bounds the cast.
    const float length = std::min(maxDistance, ClampCastDistance(origin, INFINITY) + radius);
    const Filter filter{layerMask, triggers};
    Filter::ClosestSweep cb(filter);
    btSphereShape sphere(radius);
    const btTransform from(btQuaternion::getIdentity(), ToBt(origin));
    const btTransform to(btQuaternion::getIdentity(), ToBt(origin + unit * length));
    world_->convexSweepTest(&sphere, from, to, cb);
    if (!cb.hasHit()) {
        return false;
    }
    if (hit) {
        hit->body = Filter::Of(cb.object).index;
        // The fraction is of the clamped length, not of maxDistance: 0.25 of 20 gives 5.
        hit->distance = cb.m_closestHitFraction * length;
        hit->point = FromBt(cb.point);
        hit->normal = FromBt(cb.normal.normalized());
    }
    return true;
}

void PhysicsWorld::OverlapSphere(const Vector3& center, float radius, uint32_t layerMask, QueryTriggers triggers,
                                 std::vector<int>& bodies) const {
    bodies.clear();
    // A NaN radius is refused, but an infinite one is allowed and takes the whole-world path
    // below.
    if (!IsFinite(center) || !(radius >= 0.0f)) {
        return;
    }
    const Filter filter{layerMask, triggers};
    btVector3 aabbMin, aabbMax;
    broadphase_->getBroadphaseAabb(aabbMin, aabbMax);
    const btVector3 c = ToBt(center);
    // On each axis this is the distance to the farther side of the world's box: a centre at 1
    // between -1 and 4 gives 3. Together they form the offset to the farthest corner, and a sphere
    // reaching it contains every body.
    const btVector3 farthest(std::max(std::abs(aabbMin.x() - c.x()), std::abs(aabbMax.x() - c.x())),
                             std::max(std::abs(aabbMin.y() - c.y()), std::abs(aabbMax.y() - c.y())),
                             std::max(std::abs(aabbMin.z() - c.z()), std::abs(aabbMax.z() - c.z())));
    std::vector<const Body*> found;
    if (!std::isfinite(radius) || farthest.length() <= radius) {
        // The sphere holds the whole world.
        for (const auto& b : bodies_) {
            if (b && filter.Accepts(&b->object)) {
                found.push_back(b.get());
            }
        }
    } else {
        // The sphere and its object exist just for this query and are never added to the world;
        // meshes need them for Bullet's pair test.
        btSphereShape sphere(radius);
        btCollisionObject query;
        query.setCollisionShape(&sphere);
        query.setWorldTransform(btTransform(btQuaternion::getIdentity(), c));
        Filter::SphereWalk walk(filter, *world_, query, c, radius);
        const btVector3 reach(radius, radius, radius);
        layerTrees_->Box(layerMask, c - reach, c + reach, walk);
        found = std::move(walk.found);
    }
    // The walk's order depends on the shape of the trees; sorting by serial gives join order on
    // both paths.
    std::sort(found.begin(), found.end(), [](const Body* a, const Body* b) { return a->serial < b->serial; });
    for (const Body* b : found) {
        bodies.push_back(b->index);
    }
}

bool PhysicsWorld::CheckSphere(const Vector3& center, float radius, uint32_t layerMask, QueryTriggers triggers) const {
    // Runs the full overlap into a buffer shared by all calls, then looks at whether anything was
    // found.
    OverlapSphere(center, radius, layerMask, triggers, scratch_);
    return !scratch_.empty();
}

void PhysicsWorld::FindTriggerPairs(std::vector<std::pair<int, int>>& pairs) const {
    pairs.clear();
    for (const auto& trigger : bodies_) {
        if (!trigger || !trigger->inWorld || !trigger->trigger) {
            continue;
        }
        Filter::Touching cb;
        cb.self = &trigger->object;
        // Layers are checked against the collision matrix here, not against a query mask. The
        // other body may be a trigger or not; two bodies that are both not triggers never form a
        // pair.
        cb.accept = [&](const btCollisionObject* o) {
            const Body& other = Filter::Of(o);
            return other.inWorld && !IgnoresLayerCollision(trigger->layer, other.layer);
        };
        world_->contactTest(&trigger->object, cb);
        for (const btCollisionObject* o : cb.found) {
            const int other = Filter::Of(o).index;
            // Two touching triggers find each other, once from each side. Putting the smaller
            // number first makes both finds equal, such as (3, 7), so the sort and unique below
            // leave one.
            pairs.emplace_back(std::min(trigger->index, other), std::max(trigger->index, other));
        }
    }
    std::sort(pairs.begin(), pairs.end());
    pairs.erase(std::unique(pairs.begin(), pairs.end()), pairs.end());
}

}  // namespace Engine
