/*
 * Drives a PhysicsWorld directly, without game objects, and compares its ray, sphere cast, overlap
 * and trigger pair queries with answers worked out by hand. The fixture builds the same five
 * bodies for each test and keeps their ids; a test queries that scene as it stands or changes it
 * first. Scene queries filter by a layer mask and by whether triggers count, and report bodies by
 * id. Result order is part of what is checked: ray hits come nearest first, overlaps and trigger
 * pairs in creation order.
 */
#include "engine/physics/PhysicsWorld.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <map>
#include <string>
#include <vector>

#include "engine/core/Log.h"

namespace Engine {
namespace {

// All 32 bits are set, so no layer is filtered out.
constexpr uint32_t kAll = ~0u;
// Queries have to accept this as a ray length or a radius, not just large finite numbers.
constexpr float kInf = std::numeric_limits<float>::infinity();

// A wall to the east, a ball to the north, a trigger ball to the south, a capsule to the west, a ground mesh below.
class PhysicsWorldTest : public ::testing::Test {
protected:
    void SetUp() override {
        wall = world.CreateBody();
        // The sizes are half extents: centred at x = 5, the box spans 4.5 to 5.5, which puts its
        // near face 4.5 from the origin.
        world.SetBox(wall, {0.5f, 2.0f, 2.0f});
        world.SetPose(wall, {5, 0, 0}, Quaternion::identity());
        // Each body gets a layer of its own, 1 to 5, so a mask can pick out a single one.
        world.SetLayer(wall, 1);

        ball = world.CreateBody();
        world.SetSphere(ball, 1.0f);
        world.SetPose(ball, {0, 0, 5}, Quaternion::identity());
        world.SetLayer(ball, 2);

        zone = world.CreateBody();
        world.SetSphere(zone, 1.0f);
        world.SetPose(zone, {0, 0, -5}, Quaternion::identity());
        world.SetLayer(zone, 3);
        world.SetTrigger(zone, true);

        capsule = world.CreateBody();
        // Radius 0.5 and full height 3 with the caps included, along axis 1 (y): the capsule
        // reaches from y = -1.5 to 1.5.
        world.SetCapsule(capsule, 0.5f, 3.0f, 1);
        world.SetPose(capsule, {-5, 0, 0}, Quaternion::identity());
        world.SetLayer(capsule, 4);

        ground = world.CreateBody();
        const std::vector<Vector3> vertices{{-10, 0, -10}, {10, 0, -10}, {10, 0, 10}, {-10, 0, 10}};
        // Both triangles share the diagonal from vertex 0 to vertex 2, so a ray down at x == z,
        // such as (2, 0, 2), lands exactly on their common edge.
        const std::vector<int> triangles{0, 2, 1, 0, 3, 2};
        // A fatal failure in SetUp keeps the test body from running against a scene without
        // ground.
        ASSERT_TRUE(world.SetMesh(ground, vertices, triangles));
        world.SetPose(ground, {0, -6, 0}, Quaternion::identity());
        world.SetLayer(ground, 5);
    }

    // Turns layer numbers into a bit mask: layers 1 and 3 give 2 | 8 = 10. The shift is unsigned
    // so that layer 31 stays well defined.
    static uint32_t Mask(std::initializer_list<int> layers) {
        uint32_t mask = 0;
        for (int l : layers) {
            mask |= 1u << l;
        }
        return mask;
    }

    PhysicsWorld world;
    int wall = -1, ball = -1, zone = -1, capsule = -1, ground = -1;
};

// The distance and normal count only when a hit is expected; a miss leaves the loop before they
// are compared.
struct RayCase {
    const char* name;
    Vector3 origin;
    Vector3 direction;
    float maxDistance;
    uint32_t mask;
    QueryTriggers triggers;
    const char* expected;  // body name or "" for a miss
    float distance;
    Vector3 normal;
};

TEST_F(PhysicsWorldTest, RaycastTable) {
    // The slanted ray has a direction of length sqrt(1.04) and meets the face at x = 4.5 after 4.5
    // * 1.0198, about 4.589. The off-centre ray runs at 0.6² + 0.8² = 1 from the ball's axis,
    // exactly its radius, so it grazes the ball at z = 5 with a sideways normal; at 1.1 it passes
    // by. A direction of length 1e-7 counts as zero and finds nothing, and a ray that starts
    // inside a body does not report that body.
    const RayCase cases[] = {
        {"wall", {0, 0, 0}, {1, 0, 0}, 100, kAll, QueryTriggers::Ignore, "wall", 4.5f, {-1, 0, 0}},
        {"unnormalised direction", {0, 0, 0}, {7, 0, 0}, 100, kAll, QueryTriggers::Ignore, "wall", 4.5f, {-1, 0, 0}},
        {"unbounded length", {0, 0, 0}, {1, 0, 0}, kInf, kAll, QueryTriggers::Ignore, "wall", 4.5f, {-1, 0, 0}},
        {"too short", {0, 0, 0}, {1, 0, 0}, 4.4f, kAll, QueryTriggers::Ignore, "", 0, {}},
        {"masked out", {0, 0, 0}, {1, 0, 0}, 100, ~Mask({1}), QueryTriggers::Ignore, "", 0, {}},
        {"trigger ignored", {0, 0, 0}, {0, 0, -1}, 100, kAll, QueryTriggers::Ignore, "", 0, {}},
        {"trigger reported", {0, 0, 0}, {0, 0, -1}, 100, kAll, QueryTriggers::Collide, "zone", 4.0f, {0, 0, 1}},
        {"ball", {0, 0, 0}, {0, 0, 1}, 100, kAll, QueryTriggers::Ignore, "ball", 4.0f, {0, 0, -1}},
        {"slanted onto the wall",
         {0, 0, 0},
         {1, 0, 0.2f},
         100,
         kAll,
         QueryTriggers::Ignore,
         "wall",
         4.5f * std::sqrt(1.04f),
         {-1, 0, 0}},
        {"past the ball", {1.1f, 0, 0}, {0, 0, 1}, 100, kAll, QueryTriggers::Ignore, "", 0, {}},
        {"ball off centre",
         {0.6f, 0.8f, 0},
         {0, 0, 1},
         100,
         kAll,
         QueryTriggers::Ignore,
         "ball",
         5.0f,
         {0.6f, 0.8f, 0}},
        {"capsule from below", {-5, -5, 0}, {0, 1, 0}, 100, kAll, QueryTriggers::Ignore, "capsule", 3.5f, {0, -1, 0}},
        {"capsule", {0, 0, 0}, {-1, 0, 0}, 100, kAll, QueryTriggers::Ignore, "capsule", 4.5f, {1, 0, 0}},
        {"capsule cap", {-5, 5, 0}, {0, -1, 0}, 100, kAll, QueryTriggers::Ignore, "capsule", 3.5f, {0, 1, 0}},
        {"ground mesh", {2, 0, 2}, {0, -1, 0}, 100, kAll, QueryTriggers::Ignore, "ground", 6.0f, {0, 1, 0}},
        {"mesh from below", {2, -9, 2}, {0, 1, 0}, 100, kAll, QueryTriggers::Ignore, "ground", 3.0f, {0, -1, 0}},
        {"zero direction", {0, 0, 0}, {0, 0, 0}, 100, kAll, QueryTriggers::Collide, "", 0, {}},
        {"tiny direction", {0, 0, 0}, {1e-7f, 0, 0}, 100, kAll, QueryTriggers::Collide, "", 0, {}},
        {"nan direction", {0, 0, 0}, {NAN, 0, 0}, 100, kAll, QueryTriggers::Collide, "", 0, {}},
        {"starts inside the wall", {5, 0, 0}, {1, 0, 0}, 100, kAll, QueryTriggers::Ignore, "", 0, {}},
        {"nothing there", {0, 0, 0}, {0, 1, 0}, 100, kAll, QueryTriggers::Collide, "", 0, {}},
    };
    // Built inside the test because the ids exist only once SetUp has run.
    const std::map<std::string, int> bodies{
        {"wall", wall}, {"ball", ball}, {"zone", zone}, {"capsule", capsule}, {"ground", ground}};
    for (const RayCase& c : cases) {
        SCOPED_TRACE(c.name);
        WorldHit hit;
        const bool found = world.Raycast(c.origin, c.direction, c.maxDistance, c.mask, c.triggers, &hit);
        // Fatal on a mismatch, since the checks below would read a hit that was never filled in or
        // look up an empty name.
        ASSERT_EQ(found, std::string(c.expected) != "");
        if (!found) {
            continue;
        }
        EXPECT_EQ(hit.body, bodies.at(c.expected));
        EXPECT_NEAR(hit.distance, c.distance, 1e-3f);
        // Distances are in world units whatever the direction's length: (7, 0, 0) still gives 4.5.
        // Only hits get here, so the direction is never zero when it is normalized.
        const Vector3 expectedPoint = c.origin + c.direction.normalized() * c.distance;
        EXPECT_NEAR(Vector3::Distance(hit.point, expectedPoint), 0.0f, 1e-3f);
        EXPECT_NEAR(Vector3::Distance(hit.normal, c.normal), 0.0f, 1e-3f);
    }
}

TEST_F(PhysicsWorldTest, RaycastAllListsEachBodyOnceNearestFirst) {
    std::vector<WorldHit> hits;
    // Through the capsule and the wall; the diagonal crosses both ground triangles' shared edge region.
    world.RaycastAll({-10, 0, 0}, {1, 0, 0}, 100, kAll, QueryTriggers::Ignore, hits);
    // From x = -10 the capsule's near side at -5.5 is 4.5 away and the wall's face at 4.5 is 14.5
    // away. The ground lies 6 below the ray.
    ASSERT_EQ(hits.size(), 2u);
    EXPECT_EQ(hits[0].body, capsule);
    EXPECT_NEAR(hits[0].distance, 4.5f, 1e-3f);
    EXPECT_EQ(hits[1].body, wall);
    EXPECT_NEAR(hits[1].distance, 14.5f, 1e-3f);

    // A slanted ray through the mesh's diagonal edge touches two triangles of one body: one entry.
    world.RaycastAll({-5, -4, -5}, {1, -1, 1}, 100, Mask({5}), QueryTriggers::Ignore, hits);
    // The ray reaches y = -6 at (-3, -6, -3), where x == z. The size of one also shows that the
    // call replaces the two earlier hits instead of adding to them.
    ASSERT_EQ(hits.size(), 1u);
    EXPECT_EQ(hits[0].body, ground);

    // A zero direction finds nothing, and it must still empty the vector, which holds the ground
    // hit from the call before.
    world.RaycastAll({0, 0, 0}, {0, 0, 0}, 100, kAll, QueryTriggers::Collide, hits);
    EXPECT_TRUE(hits.empty());
}

TEST_F(PhysicsWorldTest, SphereCastStopsWhereTheSphereTouches) {
    WorldHit hit;
    ASSERT_TRUE(world.SphereCast({0, 0, 0}, 0.5f, {1, 0, 0}, 100, kAll, QueryTriggers::Ignore, &hit));
    EXPECT_EQ(hit.body, wall);
    // The distance is how far the centre travels: the face at 4.5 less the radius 0.5. The hit
    // point is the contact on the wall, not the sphere's centre.
    EXPECT_NEAR(hit.distance, 4.0f, 1e-2f);
    EXPECT_NEAR(hit.point.x, 4.5f, 1e-2f);
    EXPECT_NEAR(Vector3::Distance(hit.normal, {-1, 0, 0}), 0.0f, 1e-2f);

    // A ray between the ball and the zone misses both; a sphere of radius 1.5 grazes the ball.
    EXPECT_FALSE(world.SphereCast({-3, 0, 3.4f}, 0.5f, {1, 0, 0}, 6, kAll, QueryTriggers::Ignore, &hit));
    // The path runs at z = 3.4, which is 1.6 from the ball's centre. Radii 0.5 + 1 = 1.5 fall
    // short of that, while 1.5 + 1 = 2.5 reach it. At the start the centres are about 3.4 apart,
    // so this sphere does not begin in contact.
    ASSERT_TRUE(world.SphereCast({-3, 0, 3.4f}, 1.5f, {1, 0, 0}, 6, kAll, QueryTriggers::Ignore, &hit));
    EXPECT_EQ(hit.body, ball);

    // The zone is the only body on this path, so the trigger setting alone decides between these
    // two results.
    EXPECT_FALSE(world.SphereCast({0, 0, 0}, 0.5f, {0, 0, -1}, 100, kAll, QueryTriggers::Ignore, &hit));
    EXPECT_TRUE(world.SphereCast({0, 0, 0}, 0.5f, {0, 0, -1}, 100, kAll, QueryTriggers::Collide, &hit));
    EXPECT_FALSE(world.SphereCast({0, 0, 0}, 0.5f, {0, 0, 0}, 100, kAll, QueryTriggers::Collide, &hit));
    // Contact needs 4.0 of travel, so a length of 3.9 ends just before it.
    EXPECT_FALSE(world.SphereCast({0, 0, 0}, 0.5f, {1, 0, 0}, 3.9f, kAll, QueryTriggers::Ignore, &hit));
    // Already touching the wall at the start: the wall is not reported.
    EXPECT_FALSE(world.SphereCast({4.2f, 0, 0}, 0.5f, {1, 0, 0}, 3, Mask({1}), QueryTriggers::Ignore, &hit));
    // The sphere starts out reaching x = 4.7, past the face at 4.5. Neither pushing further in nor
    // backing out turns that first overlap into a hit.
    EXPECT_FALSE(world.SphereCast({4.2f, 0, 0}, 0.5f, {-1, 0, 0}, 3, Mask({1}), QueryTriggers::Ignore, &hit));
}

struct OverlapCase {
    const char* name;
    Vector3 center;
    float radius;
    uint32_t mask;
    QueryTriggers triggers;
    // Names must be listed in creation order, since they are compared as a sequence and not as a
    // set.
    std::vector<const char*> expected;
};

TEST_F(PhysicsWorldTest, OverlapSphereTable) {
    const std::map<std::string, int> bodies{
        {"wall", wall}, {"ball", ball}, {"zone", zone}, {"capsule", capsule}, {"ground", ground}};
    // Measured from the origin, the surfaces of ball and zone are 4.0 away, those of wall and
    // capsule 4.5 and the ground 6. So 4.2 reaches the first two, 4.6 adds the next two, and 4.45
    // stops 0.05 before the wall. Unlike a ray, an overlap does find the body its centre lies in.
    // A negative radius finds nothing.
    const OverlapCase cases[] = {
        {"empty space", {0, 0, 0}, 1.0f, kAll, QueryTriggers::Collide, {}},
        {"reaches the ball", {0, 0, 0}, 4.2f, kAll, QueryTriggers::Ignore, {"ball"}},
        {"trigger included", {0, 0, 0}, 4.2f, kAll, QueryTriggers::Collide, {"ball", "zone"}},
        {"reaches wall and capsule", {0, 0, 0}, 4.6f, kAll, QueryTriggers::Ignore, {"wall", "ball", "capsule"}},
        {"masked", {0, 0, 0}, 4.6f, Mask({1, 3}), QueryTriggers::Collide, {"wall", "zone"}},
        {"just short of the wall", {0, 0, 0}, 4.45f, Mask({1}), QueryTriggers::Collide, {}},
        {"inside the wall", {5, 0, 0}, 0.1f, kAll, QueryTriggers::Ignore, {"wall"}},
        {"mesh touched by two triangles once", {0, -6, 0}, 0.5f, kAll, QueryTriggers::Ignore, {"ground"}},
        {"unbounded", {0, 0, 0}, kInf, kAll, QueryTriggers::Ignore, {"wall", "ball", "capsule", "ground"}},
        {"unbounded with triggers",
         {0, 0, 0},
         kInf,
         kAll,
         QueryTriggers::Collide,
         {"wall", "ball", "zone", "capsule", "ground"}},
        {"huge", {100, 0, 0}, 1e9f, Mask({4}), QueryTriggers::Ignore, {"capsule"}},
        {"negative radius", {0, 0, 0}, -1.0f, kAll, QueryTriggers::Collide, {}},
    };
    for (const OverlapCase& c : cases) {
        SCOPED_TRACE(c.name);
        std::vector<int> found;
        world.OverlapSphere(c.center, c.radius, c.mask, c.triggers, found);
        std::vector<int> expected;
        for (const char* n : c.expected) {
            expected.push_back(bodies.at(n));
        }
        EXPECT_EQ(found, expected);  // creation order
        // The yes-or-no query has to agree with the listing for the same arguments, including the
        // infinite and negative radii.
        EXPECT_EQ(world.CheckSphere(c.center, c.radius, c.mask, c.triggers), !expected.empty());
    }
}

TEST_F(PhysicsWorldTest, DisabledDestroyedAndShapelessBodiesAreNotFound) {
    world.SetEnabled(wall, false);
    // A null hit pointer is allowed when only the yes-or-no answer matters.
    EXPECT_FALSE(world.Raycast({0, 0, 0}, {1, 0, 0}, 100, kAll, QueryTriggers::Ignore, nullptr));
    world.SetEnabled(wall, true);
    EXPECT_TRUE(world.Raycast({0, 0, 0}, {1, 0, 0}, 100, kAll, QueryTriggers::Ignore, nullptr));

    world.DestroyBody(ball);
    EXPECT_FALSE(world.IsValid(ball));
    EXPECT_FALSE(world.CheckSphere({0, 0, 5}, 0.5f, kAll, QueryTriggers::Ignore));

    // A reused slot sorts after the bodies created before it.
    const int late = world.CreateBody();
    world.SetSphere(late, 0.5f);
    world.SetPose(late, {0, 0, 5}, Quaternion::identity());
    std::vector<int> found;
    world.OverlapSphere({0, 0, 0}, kInf, kAll, QueryTriggers::Ignore, found);
    // The zone is absent because it is a trigger, the ball because it was destroyed. The new body
    // comes last even though it stands where the ball did.
    EXPECT_EQ(found, (std::vector<int>{wall, capsule, ground, late}));

    // This also clears the spot at x = -5 where the wall goes next; otherwise the capsule could be
    // what the last ray meets.
    world.ClearShape(capsule);
    EXPECT_FALSE(world.Raycast({0, 0, 0}, {-1, 0, 0}, 100, kAll, QueryTriggers::Ignore, nullptr));

    // A moved body is found at its new place, and a non-finite pose leaves it where it was.
    world.SetPose(wall, {-5, 0, 0}, Quaternion::Euler(0, 90, 0));
    // The refused pose carries an identity rotation. Had that part been applied, the hit would
    // come at 4.5 instead of 3.0, so the check shows that a bad position rejects the whole pose.
    world.SetPose(wall, {NAN, 0, 0}, Quaternion::identity());
    WorldHit hit;
    ASSERT_TRUE(world.Raycast({0, 0, 0}, {-1, 0, 0}, 100, kAll, QueryTriggers::Ignore, &hit));
    EXPECT_EQ(hit.body, wall);
    EXPECT_NEAR(hit.distance, 3.0f, 1e-3f);  // turned a quarter, its 2-unit side faces the ray
}

// Queries look only among the layers they ask for; a body follows there its changes of layer, place and shape.
TEST_F(PhysicsWorldTest, QueriesFollowABodyAcrossLayersMovesAndShapes) {
    const uint32_t wallLayer = Mask({1});
    const uint32_t otherLayer = Mask({7});
    const Vector3 east{1, 0, 0};
    const Vector3 north{0, 0, 1};
    // The wall changes layer without moving, so the old mask must lose it and the new one find it
    // at the same place.
    world.SetLayer(wall, 7);
    EXPECT_FALSE(world.Raycast({0, 0, 0}, east, 100, wallLayer, QueryTriggers::Ignore, nullptr));
    EXPECT_FALSE(world.CheckSphere({5, 0, 0}, 0.1f, wallLayer, QueryTriggers::Ignore));
    EXPECT_TRUE(world.CheckSphere({5, 0, 0}, 0.1f, otherLayer, QueryTriggers::Ignore));

    // Many small moves, then a long one.
    for (int step = 1; step <= 20; ++step) {
        // Twenty steps of 0.01 end at x = 5.2, which puts the near face at 4.7.
        world.SetPose(wall, {5 + 0.01f * static_cast<float>(step), 0, 0}, Quaternion::identity());
    }
    WorldHit hit;
    ASSERT_TRUE(world.Raycast({0, 0, 0}, east, 100, otherLayer, QueryTriggers::Ignore, &hit));
    EXPECT_NEAR(hit.distance, 4.7f, 1e-3f);
    world.SetPose(wall, {0, 0, 20}, Quaternion::identity());
    EXPECT_FALSE(world.Raycast({0, 0, 0}, east, 100, otherLayer, QueryTriggers::Ignore, nullptr));
    ASSERT_TRUE(world.Raycast({0, 0, 0}, north, 100, otherLayer, QueryTriggers::Ignore, &hit));
    // The wall is centred at z = 20 with half depth 2, so its face is at 18. The ball at z = 5
    // stands in the way but is on layer 2, which this mask leaves out.
    EXPECT_NEAR(hit.distance, 18.0f, 1e-3f);

    // Back on its layer while switched off, then a longer box.
    world.SetEnabled(wall, false);
    // A layer set while the body is disabled has to hold once it is enabled again.
    world.SetLayer(wall, 1);
    world.SetEnabled(wall, true);
    EXPECT_FALSE(world.Raycast({0, 0, 0}, north, 100, otherLayer, QueryTriggers::Ignore, nullptr));
    // A new shape keeps the body's pose: half depth 6 around z = 20 brings the near face to 14.
    world.SetBox(wall, {0.5f, 2.0f, 6.0f});
    ASSERT_TRUE(world.Raycast({0, 0, 0}, north, 100, wallLayer, QueryTriggers::Ignore, &hit));
    EXPECT_EQ(hit.body, wall);
    EXPECT_NEAR(hit.distance, 14.0f, 1e-3f);
    std::vector<int> found;
    // The mask names both layers the wall has been on, so an entry left behind on the old one
    // would show up as a duplicate.
    world.OverlapSphere({0, 0, 14}, 0.5f, wallLayer | otherLayer, QueryTriggers::Ignore, found);
    EXPECT_EQ(found, std::vector<int>{wall});
}

TEST_F(PhysicsWorldTest, MeshWithoutTrianglesIsLoggedAndLeftOut) {
    LogCapture log;
    const int empty = world.CreateBody();
    const std::vector<Vector3> vertices{{0, 0, 0}, {1, 0, 0}, {0, 0, 1}};
    EXPECT_FALSE(world.SetMesh(empty, vertices, {}));
    EXPECT_FALSE(world.HasShape(empty));
    // Only indices 0 to 2 exist, so 7 points past the vertices.
    const std::vector<int> outOfRange{0, 1, 7};
    EXPECT_FALSE(world.SetMesh(empty, vertices, outOfRange));
    // Two refused meshes, two errors.
    EXPECT_EQ(log.Count(LogLevel::Error), 2u);
    EXPECT_TRUE(log.Contains("no triangles", LogLevel::Error));
    EXPECT_FALSE(world.HasShape(empty));
}

TEST_F(PhysicsWorldTest, MeshScaleStretchesTheTriangles) {
    // The scale acts on a mesh that is already set and posed; no second SetMesh call is needed.
    world.SetMeshScale(ground, {0.1f, 1.0f, 0.1f});  // now spans -1..1
    EXPECT_FALSE(world.Raycast({2, 0, 2}, {0, -1, 0}, 100, kAll, QueryTriggers::Ignore, nullptr));
    EXPECT_TRUE(world.Raycast({0.5f, 0, 0.5f}, {0, -1, 0}, 100, kAll, QueryTriggers::Ignore, nullptr));
}

TEST_F(PhysicsWorldTest, TriggerPairsFollowTheLayerMatrix) {
    std::vector<std::pair<int, int>> pairs;
    // The zone is the only trigger and nothing touches it yet.
    world.FindTriggerPairs(pairs);
    EXPECT_TRUE(pairs.empty());

    // Move the ball into the trigger zone, and a second trigger into both.
    world.SetPose(ball, {0, 0, -4}, Quaternion::identity());
    const int probe = world.CreateBody();
    world.SetSphere(probe, 0.5f);
    world.SetTrigger(probe, true);
    world.SetLayer(probe, 6);
    world.SetPose(probe, {0, 0, -4.5f}, Quaternion::identity());
    // Two plain colliders overlapping never make a pair.
    const int rock = world.CreateBody();
    world.SetSphere(rock, 0.5f);
    // The rock is 1.2 from the ball's centre, within 0.5 + 1, so those two do overlap. It is about
    // 1.56 from the zone and 1.3 from the probe, just out of reach of both, so it adds no trigger
    // pair of its own.
    world.SetPose(rock, {0, 1.2f, -4}, Quaternion::identity());

    world.FindTriggerPairs(pairs);
    // One trigger in a pair is enough, and two triggers pair up as well. The body created first
    // leads each pair, and the pairs follow creation order.
    EXPECT_EQ(pairs, (std::vector<std::pair<int, int>>{{ball, zone}, {ball, probe}, {zone, probe}}));

    // Set as (2, 3) and read back as (3, 2): the matrix is symmetric. These are the layers of ball
    // and zone, so just that pair drops out.
    world.SetIgnoreLayerCollision(2, 3, true);
    EXPECT_TRUE(world.IgnoresLayerCollision(3, 2));
    world.SetIgnoreLayerCollision(6, 6, true);  // same-layer switch leaves other pairs alone
    world.FindTriggerPairs(pairs);
    EXPECT_EQ(pairs, (std::vector<std::pair<int, int>>{{ball, probe}, {zone, probe}}));

    // Both remaining pairs include the probe, and ball with zone is still ignored, so nothing is
    // left.
    world.SetEnabled(probe, false);
    world.FindTriggerPairs(pairs);
    EXPECT_TRUE(pairs.empty());

    // The reset brings back ball with zone. The probe is still disabled, so its pairs stay away.
    world.ResetLayerCollisions();
    world.FindTriggerPairs(pairs);
    EXPECT_EQ(pairs, (std::vector<std::pair<int, int>>{{ball, zone}}));
}

}  // namespace
}  // namespace Engine
