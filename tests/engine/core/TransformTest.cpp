/*
 * Checks transform arithmetic against values worked out by hand: world and local conversion
 * through a turned and scaled parent, reparenting in both modes, and rectangles laid out from
 * anchors, pivot and parent size. Objects are built through GameObject::Create, and comparisons go
 * through ExpectNear because rotations leave small float errors.
 */
#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "engine/core/RectTransform.h"
#include "tests/support/EngineTest.h"

namespace Engine::Testing {
namespace {

void ExpectNear(const Vector3& actual, const Vector3& expected) {
    EXPECT_NEAR(actual.x, expected.x, 1e-4f);
    EXPECT_NEAR(actual.y, expected.y, 1e-4f);
    EXPECT_NEAR(actual.z, expected.z, 1e-4f);
}

class TransformTest : public EngineTest {};

TEST_F(TransformTest, WorldValuesFollowTheParentChain) {
    Transform& parent = GameObject::Create("P")->transform();
    parent.SetLocalPosition({10, 0, 0});
    parent.SetLocalRotation(Quaternion::Euler(0, 90, 0));
    parent.SetLocalScale({2, 2, 2});
    Transform& child = GameObject::Create("C", &parent)->transform();
    child.SetLocalPosition({0, 0, 1});

    ExpectNear(child.position(), {12, 0, 0});  // forward of a parent turned 90° about Y is +X
    ExpectNear(child.forward(), {1, 0, 0});
    ExpectNear(child.InverseTransformPoint({12, 0, 0}), {0, 0, 0});
    parent.SetLocalPosition({0, 5, 0});
    // The local offset (0, 0, 1) is doubled by the scale and turned to +X, giving (2, 0, 0), which
    // is added to the parent's new position.
    ExpectNear(child.position(), {2, 5, 0});

    child.SetPosition({0, 0, 0});
    // World origin minus the parent's (0, 5, 0) is (0, -5, 0); the turn about Y leaves it alone
    // and the scale of 2 halves it.
    ExpectNear(child.localPosition(), {0, -2.5f, 0});
}

TEST_F(TransformTest, SetParentKeepsTheWorldPoseOrTheLocalValues) {
    Transform& parent = GameObject::Create("P")->transform();
    parent.SetPosition({5, 0, 0});
    for (bool keepWorld : {true, false}) {
        Transform& child = GameObject::Create("C")->transform();
        child.SetPosition({1, 2, 3});
        child.SetParent(&parent, keepWorld);
        ExpectNear(child.position(), keepWorld ? Vector3(1, 2, 3) : Vector3(6, 2, 3));
        EXPECT_EQ(child.GetSiblingIndex(), parent.childCount() - 1);
        // Both passes create a child named "C", so on the second pass this also shows that Find
        // returns the first match.
        EXPECT_EQ(parent.Find("C"), parent.GetChild(0));
    }
}

TEST_F(TransformTest, RectangleFollowsAnchorsPivotAndTheParentSize) {
    GameObject* canvas = GameObject::Create("Canvas");
    auto* root = canvas->AddComponent<RectTransform>();
    root->SetSizeDelta({1000, 2000});
    auto* panel = GameObject::Create("Panel", root)->AddComponent<RectTransform>();

    struct Case {
        Vector2 anchorMin, anchorMax, pivot, anchoredPosition, sizeDelta;
        Rect expectedRect;
        Vector3 expectedLocal;
    };
    // Size is the anchor span times the parent size plus sizeDelta, so the stretched case is 1000
    // - 20 by 2000 - 20. The rectangle is measured from the pivot. In the last case the anchor is
    // the root's corner (-500, 1000), and adding (30, -40) gives (-470, 960).
    const Case cases[] = {
        // Centered fixed size.
        {{0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {100, 50}, Rect(-50, -25, 100, 50), {0, 0, 0}},
        // Stretched over the parent with 10 px insets.
        {{0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {-20, -20}, Rect(-490, -990, 980, 1980), {0, 0, 0}},
        // Top-left corner, pivot at its top-left.
        {{0, 1}, {0, 1}, {0, 1}, {30, -40}, {200, 100}, Rect(0, -100, 200, 100), {-470, 960, 0}},
    };
    for (const Case& c : cases) {
        panel->SetAnchorMin(c.anchorMin);
        panel->SetAnchorMax(c.anchorMax);
        panel->SetPivot(c.pivot);
        panel->SetAnchoredPosition(c.anchoredPosition);
        panel->SetSizeDelta(c.sizeDelta);
        EXPECT_EQ(panel->rect(), c.expectedRect);
        ExpectNear(panel->localPosition(), c.expectedLocal);
    }

    // A stretched rectangle moved under another parent takes that parent's size.
    auto* other = GameObject::Create("Other")->AddComponent<RectTransform>();
    other->SetSizeDelta({400, 200});
    auto* stretched = GameObject::Create("Stretched")->AddComponent<RectTransform>();
    stretched->SetAnchorMin({0, 0});
    stretched->SetAnchorMax({1, 1});
    stretched->SetSizeDelta({0, 0});
    stretched->SetParent(other, false);
    EXPECT_EQ(stretched->rect(), Rect(-200, -100, 400, 200));

    // The parent growing moves an anchored child with it.
    root->SetSizeDelta({2000, 2000});
    // The root's left edge moves from -500 to -1000, so x becomes -1000 + 30 while the anchored
    // position stays 30. This relies on the panel still holding the last case's values.
    ExpectNear(panel->localPosition(), {-970, 960, 0});
    EXPECT_FLOAT_EQ(panel->anchoredPosition().x, 30);
}

}  // namespace
}  // namespace Engine::Testing
