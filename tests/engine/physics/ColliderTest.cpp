/*
 * Checks that physics queries see colliders as their transforms, layers and switches stand at the
 * moment of the query. Tests place colliders, change something and query at once, with no
 * simulation step in between. Many expected distances are worked out from positions, sizes and
 * scales, and several tests build on the state left by their earlier steps, so the order of
 * statements matters.
 */
#include <gtest/gtest.h>

#include <array>
#include <functional>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/MeshCollider.h"
#include "engine/physics/Physics.h"
#include "engine/physics/SphereCollider.h"
#include "tests/support/EngineTest.h"

namespace Engine {
namespace {

class ColliderTest : public Testing::EngineTest {
protected:
    // Objects start without a parent, so the position is in world space. Position and layer are
    // set before the collider is added.
    template <class T>
    static T* Make(const char* name, const Vector3& position, int layer = 0) {
        GameObject* object = GameObject::Create(name);
        object->transform().SetPosition(position);
        object->SetLayer(layer);
        return object->AddComponent<T>();
    }
    // Keeps order and repeats, so comparing the names also checks the order of results and how
    // often an object appears.
    static std::vector<std::string> Names(const std::vector<Collider*>& colliders) {
        std::vector<std::string> names;
        for (Collider* c : colliders) {
            names.push_back(c->name());
        }
        return names;
    }
};

TEST_F(ColliderTest, QueriesFollowTransformsScaleCentreAndLayer) {
    auto* box = Make<BoxCollider>("Box", {5, 0, 0}, 1);
    box->SetSize({1, 4, 4});
    auto* ball = Make<SphereCollider>("Ball", {0, 0, 5}, 2);
    auto* zone = Make<SphereCollider>("Zone", {0, 0, -5}, 3);
    zone->SetTrigger(true);

    RaycastHit hit;
    ASSERT_TRUE(Physics::Raycast({0, 0, 0}, {1, 0, 0}, hit));
    EXPECT_EQ(hit.collider, box);
    // The box is centred at x 5 and is 1 wide, so its near face is at 4.5.
    EXPECT_NEAR(hit.distance, 4.5f, 1e-3f);
    // Ball radius 0.5 by default.
    ASSERT_TRUE(Physics::Raycast({0, 0, 0}, {0, 0, 1}, hit));
    EXPECT_EQ(hit.collider, ball);
    EXPECT_NEAR(hit.distance, 4.5f, 1e-3f);

    // The transform moves, the collider follows without any explicit step.
    box->transform().SetPosition({3, 0, 0});
    ASSERT_TRUE(Physics::Raycast({0, 0, 0}, {1, 0, 0}, hit));
    EXPECT_NEAR(hit.distance, 2.5f, 1e-3f);
    // Scale from a parent, and a centre offset in object space.
    GameObject* parent = GameObject::Create("Parent");
    // Re-parenting with false keeps the local position, so the ball's z of 5 is multiplied by the
    // parent's 3. The centre offset of 1 grows to 3 and the radius of 0.5 to 1.5, which puts the
    // near side at 15 + 3 - 1.5 = 16.5.
    parent->transform().SetLocalScale({3, 3, 3});
    ball->transform().SetParent(&parent->transform(), false);  // now at z 15, three times as big
    ball->SetCenter({0, 0, 1});
    ASSERT_TRUE(Physics::Raycast({0, 0, 0}, {0, 0, 1}, hit));
    EXPECT_NEAR(hit.distance, 15.0f + 3.0f - 1.5f, 1e-3f);
    // Layer changes take effect at once.
    EXPECT_FALSE(Physics::Raycast({0, 0, 0}, {0, 0, 1}, 100, 1 << 5));
    ball->gameObject().SetLayer(5);
    EXPECT_TRUE(Physics::Raycast({0, 0, 0}, {0, 0, 1}, 100, 1 << 5));

    // Triggers only when asked for; a zero direction never hits.
    EXPECT_FALSE(Physics::Raycast({0, 0, 0}, {0, 0, -1}));
    EXPECT_TRUE(Physics::Raycast({0, 0, 0}, {0, 0, -1}, 100, Physics::kAllLayers, QueryTriggers::Collide));
    // Triggers and all layers are let in, so the zero direction alone accounts for the miss.
    EXPECT_FALSE(Physics::Raycast({0, 0, 0}, Vector3::zero(), hit, 100, Physics::kAllLayers, QueryTriggers::Collide));

    // A turned capsule lies across the ray.
    auto* capsule = Make<CapsuleCollider>("Capsule", {-5, 0, 0});
    // Direction 2 is the z axis. With height 6 the capsule reaches 3 each way from its centre, end
    // caps included.
    capsule->SetDirection(2);
    capsule->SetHeight(6);
    ASSERT_TRUE(Physics::SphereCast({-5, 0, 5}, 0.25f, {0, 0, -1}, hit));
    EXPECT_EQ(hit.collider, capsule);
    // The cast sphere stops when its surface touches, so its own radius comes off as well: 5 - 3 -
    // 0.25 = 1.75.
    EXPECT_NEAR(hit.distance, 5.0f - 3.0f - 0.25f, 1e-2f);
    ASSERT_TRUE(Physics::Raycast({0, 0, 0}, {-1, 0, 0}, hit));
    // Seen from the side only the radius counts: 5 - 0.5 = 4.5.
    EXPECT_NEAR(hit.distance, 4.5f, 1e-3f);
    capsule->transform().SetEulerAngles({0, 90, 0});  // now along x
    ASSERT_TRUE(Physics::SphereCast({-5, 0, 5}, 0.25f, {0, 0, -1}, hit));
    EXPECT_NEAR(hit.distance, 5.0f - 0.5f - 0.25f, 1e-2f);
    ASSERT_TRUE(Physics::Raycast({0, 0, 0}, {-1, 0, 0}, hit));
    // Turned along x, the capsule's near end is at x -2.
    EXPECT_NEAR(hit.distance, 2.0f, 1e-3f);

    // The box was made before the capsule but comes second, so hits are ordered along the ray and
    // not by creation.
    const std::vector<RaycastHit> all = Physics::RaycastAll({-10, 0, 0}, {1, 0, 0});
    ASSERT_EQ(all.size(), 2u);
    EXPECT_EQ(all[0].collider, capsule);
    EXPECT_EQ(all[1].collider, box);
}

// Colliders skip re-reading transforms that did not move; each way a pose can change must still reach the body.
TEST_F(ColliderTest, BodyFollowsEveryWayItsPoseChanges) {
    // The ball starts at z 5 under a parent at the origin, and the cases add up: each one starts
    // from the pose the previous ones left, so they can't be reordered or run alone.
    GameObject* parent = GameObject::Create("Parent");
    auto* ball = Make<SphereCollider>("Ball", {0, 0, 5});
    ball->transform().SetParent(&parent->transform(), false);
    GameObject* bystander = GameObject::Create("Bystander");
    auto distance = [] {
        RaycastHit hit;
        // A miss gives -1, which no case expects, so a lost collider fails the comparison.
        return Physics::Raycast({0, 0, 0}, {0, 0, 1}, hit) ? hit.distance : -1.0f;
    };
    struct Case {
        const char* move;
        std::function<void()> apply;
        float expected;
    };
    const Case cases[] = {
        {"nothing", [] {}, 4.5f},
        {"another object",
         [&] {
             bystander->transform().SetPosition({1, 2, 3});
         },
         4.5f},
        {"the parent",
         [&] {
             // The parent's 2 plus the local 5 puts the centre at 7, less the radius of 0.5.
             parent->transform().SetPosition({0, 0, 2});
         },
         6.5f},
        {"the ball under its still parent",
         [&] {
             ball->transform().SetLocalPosition({0, 0, 1});
         },
         2.5f},
        {"the parent's scale",
         [&] {
             // The local offset of 1 and the radius both double: 2 + 2 - 1 = 3.
             parent->transform().SetLocalScale({2, 2, 2});
         },
         3.0f},
        {"the parent while the ball is disabled",
         [&] {
             // The move happens while the collider is switched off, so enabling it must read the
             // pose afresh: 10 + 2 - 1 = 11.
             ball->SetEnabled(false);
             parent->transform().SetPosition({0, 0, 10});
             ball->SetEnabled(true);
         },
         11.0f},
        {"the ball while its object is inactive",
         [&] {
             // The same for an inactive object, this time with a local move: 10 + 2 * 2 - 1 = 13.
             ball->gameObject().SetActive(false);
             ball->transform().SetLocalPosition({0, 0, 2});
             ball->gameObject().SetActive(true);
         },
         13.0f},
        {"the ball out from under its parent", [&] { ball->transform().SetParent(nullptr, false); }, 1.5f},
    };
    for (const Case& c : cases) {
        // The query follows the change directly, so a stale body would show the previous distance.
        c.apply();
        EXPECT_NEAR(distance(), c.expected, 1e-3f) << "after moving " << c.move;
    }
}

TEST_F(ColliderTest, OverlapListsEachColliderOnceAndSkipsInactiveOnes) {
    auto* a = Make<SphereCollider>("A", {1, 0, 0});
    auto* b = Make<BoxCollider>("B", {-1, 0, 0});
    auto* trigger = Make<SphereCollider>("T", {0, 1, 0});
    trigger->SetTrigger(true);
    // Two colliders on one object are two entries; one collider is one entry however it is touched.
    b->gameObject().AddComponent<SphereCollider>()->SetRadius(0.25f);
    GameObject* ground = GameObject::Create("Ground");
    ground->transform().SetPosition({0, -0.5f, 0});
    ground->AddComponent<MeshCollider>()->SetMesh({{-5, 0, -5}, {5, 0, -5}, {5, 0, 5}, {-5, 0, 5}}, {0, 2, 1, 0, 3, 2});

    // Results come in the order the colliders were added, not by distance.
    EXPECT_EQ(Names(Physics::OverlapSphere({0, 0, 0}, 2)), (std::vector<std::string>{"A", "B", "B", "Ground"}));
    EXPECT_EQ(Names(Physics::OverlapSphere({0, 0, 0}, 2, Physics::kAllLayers, QueryTriggers::Collide)),
              (std::vector<std::string>{"A", "B", "T", "B", "Ground"}));

    std::array<Collider*, 2> buffer{};
    // Four colliders match, but the count is that of the entries written, limited by the buffer's
    // two places.
    EXPECT_EQ(Physics::OverlapSphereNonAlloc({0, 0, 0}, 2, buffer), 2);
    EXPECT_EQ(buffer[0], a);
    EXPECT_EQ(buffer[1], b);

    // Three ways out of the world: a disabled collider, an inactive object and a destroyed one.
    // Just the trigger is left, so only a query that asks for triggers finds anything.
    a->SetEnabled(false);
    b->gameObject().SetActive(false);
    Destroy(ground);
    EXPECT_TRUE(Physics::OverlapSphere({0, 0, 0}, 2).empty());
    EXPECT_FALSE(Physics::CheckSphere({0, 0, 0}, 2));
    EXPECT_TRUE(Physics::CheckSphere({0, 0, 0}, 2, Physics::kAllLayers, QueryTriggers::Collide));

    // Back on: found again, now after the ones that stayed in.
    b->gameObject().SetActive(true);
    a->SetEnabled(true);
    // B was switched on before A, so it is listed first. The infinite radius rules out distance as
    // a reason for anything missing.
    EXPECT_EQ(Names(Physics::OverlapSphere({0, 0, 0}, Physics::kInfinity)), (std::vector<std::string>{"B", "B", "A"}));
}

TEST_F(ColliderTest, MeshColliderWithoutTrianglesLogsOnceAndStaysOut) {
    LogCapture log;
    auto* mesh = Make<MeshCollider>("Empty", {0, 0, 0});
    EXPECT_FALSE(Physics::CheckSphere({0, 0, 0}, 100));
    // A transform change makes the collider due for another look, which must not log the same
    // error again.
    mesh->transform().SetLocalScale({2, 2, 2});
    EXPECT_FALSE(Physics::CheckSphere({0, 0, 0}, 100));
    EXPECT_FALSE(mesh->inWorld());
    EXPECT_EQ(log.Count(LogLevel::Error), 1u);
    EXPECT_TRUE(log.Contains("no triangles", LogLevel::Error));

    // Giving it triangles brings the collider into the world by the next query. The order 0, 2, 1
    // makes the triangle face up, towards the ray.
    mesh->SetMesh({{-1, 0, -1}, {1, 0, -1}, {0, 0, 1}}, {0, 2, 1});
    EXPECT_TRUE(Physics::Raycast({0, 1, 0}, {0, -1, 0}));
    EXPECT_TRUE(mesh->inWorld());
    EXPECT_EQ(log.Count(LogLevel::Error), 1u);
}

TEST_F(ColliderTest, InstantiatedCopyHasItsOwnBody) {
    auto* original = Make<SphereCollider>("Original", {0, 0, 0});
    original->SetRadius(2);
    original->SetTrigger(true);
    GameObject* copy = Instantiate(original->gameObject());
    // Moving the copy 10 away keeps the two spheres of radius 2 apart, so each small probe can
    // touch only one of them.
    copy->transform().SetPosition({10, 0, 0});
    auto* copied = copy->GetComponent<SphereCollider>();
    ASSERT_NE(copied, nullptr);
    EXPECT_EQ(copied->radius(), 2);
    EXPECT_TRUE(copied->isTrigger());
    // Both are triggers, so the probes must ask for them. Exactly one result at each place shows
    // that the copy moved its own body and left the original's where it was.
    EXPECT_EQ(Physics::OverlapSphere({10, 0, 0}, 0.1f, Physics::kAllLayers, QueryTriggers::Collide),
              (std::vector<Collider*>{copied}));
    EXPECT_EQ(Physics::OverlapSphere({0, 0, 0}, 0.1f, Physics::kAllLayers, QueryTriggers::Collide),
              (std::vector<Collider*>{original}));
}

}  // namespace
}  // namespace Engine
