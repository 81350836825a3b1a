/*
 * Checks the tween shortcuts that move, scale, turn, jump, shake and lead a Transform or
 * RectTransform along a path. The tests start a shortcut on a fresh or reset object, step frames
 * with Run, and read the transform back at chosen times. Halfway samples need a linear ease set
 * explicitly, because the default ease would not be at the midpoint then. Rotations are compared
 * by the angle between quaternions, since different Euler angles can describe the same rotation.
 * The last test covers lifetime, where destroying an object ends the writing of its tweens.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/RectTransform.h"
#include "engine/core/Transform.h"
#include "engine/math/Random.h"
#include "engine/tween/TransformTweens.h"
#include "tests/engine/tween/TweenFixture.h"

namespace Engine::Testing {
namespace {

using TransformTweensTest = TweenTest;

// Compares component by component, so that a failure names the axis that is off.
void ExpectNear(const Vector3& actual, const Vector3& expected, float tolerance = 1e-4f) {
    EXPECT_NEAR(actual.x, expected.x, tolerance);
    EXPECT_NEAR(actual.y, expected.y, tolerance);
    EXPECT_NEAR(actual.z, expected.z, tolerance);
}

TEST_F(TransformTweensTest, PositionScaleAndAnchorShortcuts) {
    GameObject* parent = GameObject::Create("Parent");
    // The parent's offset makes world and local values differ: from local zero, a world move to x
    // = 12 begins at 10 and passes 11 halfway. A shortcut that mixed up the two spaces would miss
    // these numbers.
    parent->transform().SetPosition(Vector3(10.0f, 0.0f, 0.0f));
    GameObject* object = GameObject::Create("Object", &parent->transform());
    Transform& t = object->transform();
    RectTransform* rect = GameObject::Create("Rect")->AddComponent<RectTransform>();

    // The steps are stored as functions because the cases share one object: reset has to run just
    // before start, so that the tween begins from that case's own position.
    struct Case {
        const char* name;
        std::function<void()> reset;
        std::function<Tween&()> start;
        std::function<Vector3()> read;
        Vector3 half;
        Vector3 end;
    };
    // The single-axis cases begin with a nonzero value on another axis, which must survive the
    // tween. In the relative one y goes from 1 to 1 + 1 = 2 and passes 1.5, while x stays at the
    // parent's 10 and z at 2.
    const Case cases[] = {
        {"world move", [&] { t.SetLocalPosition(Vector3::zero()); },
         [&]() -> Tween& { return TransformTweens::Move(t, Vector3(12.0f, 4.0f, 0.0f), 1.0f).SetEase(Ease::Linear); },
         [&] { return t.position(); }, Vector3(11.0f, 2.0f, 0.0f), Vector3(12.0f, 4.0f, 0.0f)},
        {"local move", [&] { t.SetLocalPosition(Vector3::zero()); },
         [&]() -> Tween& {
             return TransformTweens::LocalMove(t, Vector3(0.0f, 0.0f, 8.0f), 1.0f).SetEase(Ease::Linear);
         },
         [&] { return t.localPosition(); }, Vector3(0.0f, 0.0f, 4.0f), Vector3(0.0f, 0.0f, 8.0f)},
        {"world y, relative", [&] { t.SetLocalPosition(Vector3(0.0f, 1.0f, 2.0f)); },
         [&]() -> Tween& { return TransformTweens::MoveY(t, 1.0f, 1.0f).SetRelative().SetEase(Ease::Linear); },
         [&] { return t.position(); }, Vector3(10.0f, 1.5f, 2.0f), Vector3(10.0f, 2.0f, 2.0f)},
        {"local y", [&] { t.SetLocalPosition(Vector3(1.0f, 0.0f, 0.0f)); },
         [&]() -> Tween& { return TransformTweens::LocalMoveY(t, -1600.0f, 1.0f).SetEase(Ease::Linear); },
         [&] { return t.localPosition(); }, Vector3(1.0f, -800.0f, 0.0f), Vector3(1.0f, -1600.0f, 0.0f)},
        {"uniform scale", [&] { t.SetLocalScale(Vector3::one()); },
         [&]() -> Tween& { return TransformTweens::Scale(t, 1.5f, 1.0f).SetEase(Ease::Linear); },
         [&] { return t.localScale(); }, Vector3(1.25f, 1.25f, 1.25f), Vector3(1.5f, 1.5f, 1.5f)},
        {"anchored position", [&] { rect->SetAnchoredPosition(Vector2(0.0f, 0.0f)); },
         [&]() -> Tween& {
             return TransformTweens::AnchorPos(*rect, Vector2(-800.0f, 40.0f), 1.0f).SetEase(Ease::Linear);
         },
         [&] { return Vector3(rect->anchoredPosition().x, rect->anchoredPosition().y, 0.0f); },
         Vector3(-400.0f, 20.0f, 0.0f), Vector3(-800.0f, 40.0f, 0.0f)},
        {"anchored y", [&] { rect->SetAnchoredPosition(Vector2(5.0f, 0.0f)); },
         [&]() -> Tween& { return TransformTweens::AnchorPosY(*rect, 100.0f, 1.0f).SetEase(Ease::Linear); },
         [&] { return Vector3(rect->anchoredPosition().x, rect->anchoredPosition().y, 0.0f); },
         Vector3(5.0f, 50.0f, 0.0f), Vector3(5.0f, 100.0f, 0.0f)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        c.reset();
        c.start();
        Run(0.5f);
        ExpectNear(c.read(), c.half);
        // The second half second completes the tween, so it no longer writes to the shared
        // transform when the next case resets it.
        Run(0.5f);
        ExpectNear(c.read(), c.end);
    }
}

TEST_F(TransformTweensTest, RelativeTurnsGoAllTheWayRound) {
    Transform& t = GameObject::Create("Card")->transform();
    struct Case {
        float angle;  // about z, relative
        int loops;
    };
    // Full turns end in the rotation they began with, so a check of the end alone would not notice
    // a missing turn. The last case spreads 720 degrees over two loops of 360.
    const Case cases[] = {{720.0f, 1}, {1080.0f + 45.0f, 1}, {-720.0f, 1}, {360.0f, 2}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.angle);
        Tweens::KillAll();
        t.SetLocalRotation(Quaternion::identity());
        // Incremental loops continue from where the previous one ended: in the case with two
        // loops, step 9 has to show 360 * 9 / 8 = 405 degrees.
        TransformTweens::LocalRotate(t, Vector3(0.0f, 0.0f, c.angle), 1.0f)
            .SetRelative()
            .SetEase(Ease::Linear)
            .SetLoops(c.loops, LoopMode::Incremental);
        // Every eighth of the way the card shows the angle turned so far: the shortest way would never pass 180.
        for (int step = 1; step <= 8 * c.loops; ++step) {
            // An eighth of a second is 8 whole frames of 1/64 s, so the samples fall exactly on
            // the compared angles.
            Run(1.0f / 8.0f);
            const float turned = c.angle * static_cast<float>(step) / 8.0f;
            EXPECT_LT(Quaternion::Angle(t.localRotation(), Quaternion::Euler(0.0f, 0.0f, turned)), 0.05f)
                << "step " << step;
        }
    }
}

TEST_F(TransformTweensTest, AbsoluteTurnsTakeTheShortWayAndOwnAxesTurnInPlace) {
    Transform& t = GameObject::Create("Blade")->transform();
    // From 350 to 10 degrees the short way is 20 degrees, and its middle is 360, the same as no
    // rotation. Plain interpolation of the numbers would be at 180 there.
    t.SetEulerAngles(Vector3(0.0f, 350.0f, 0.0f));
    TransformTweens::Rotate(t, Vector3(0.0f, 10.0f, 0.0f), 1.0f).SetEase(Ease::Linear);
    Run(0.5f);
    EXPECT_LT(Quaternion::Angle(t.rotation(), Quaternion::identity()), 0.05f);  // through 0, not through 180
    Run(0.5f);
    EXPECT_LT(Quaternion::Angle(t.rotation(), Quaternion::Euler(0.0f, 10.0f, 0.0f)), 0.05f);

    // Tilted forward, a turn about its own vertical axis keeps the tilt.
    const Quaternion tilted = Quaternion::Euler(90.0f, 0.0f, 0.0f);
    t.SetLocalRotation(tilted);
    TransformTweens::LocalRotate(t, Vector3(0.0f, -45.0f, 0.0f), 1.0f, RotateMode::OwnAxes).SetEase(Ease::Linear);
    Run(1.0f);
    // With the turn on the right of the product it acts about the tilted object's own axis; the
    // other order would turn it about the parent's vertical axis.
    EXPECT_LT(Quaternion::Angle(t.localRotation(), tilted * Quaternion::Euler(0.0f, -45.0f, 0.0f)), 0.05f);

    const Quaternion look = Quaternion::LookRotation(Vector3(1.0f, 0.0f, 1.0f));
    // The default ease is kept here because just the end of the turn is checked.
    TransformTweens::Rotate(t, look, 0.5f);
    Run(0.5f);
    EXPECT_LT(Quaternion::Angle(t.rotation(), look), 0.05f);
}

TEST_F(TransformTweensTest, JumpArcs) {
    Transform& t = GameObject::Create("Item")->transform();
    struct Case {
        int jumps;
        float quarterHeight;
        float halfHeight;
    };
    // A hop is a parabola of height 4 * 5 * u * (1 - u), where u is the progress within that hop.
    // One jump gives 3.75 at a quarter and 5 at half time. With two jumps a quarter is the top of
    // the first hop and half is the landing between them.
    const Case cases[] = {{1, 3.75f, 5.0f}, {2, 5.0f, 0.0f}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.jumps);
        t.SetPosition(Vector3(0.0f, 0.1f, 0.0f));
        TransformTweens::Jump(t, Vector3(4.0f, 0.1f, 0.0f), 5.0f, c.jumps, 1.0f).SetEase(Ease::Linear);
        Run(0.25f);
        // The height of the hop is added to the straight line between start and end, which runs at
        // y = 0.1, while x covers a quarter of 4.
        ExpectNear(t.position(), Vector3(1.0f, 0.1f + c.quarterHeight, 0.0f));
        Run(0.25f);
        ExpectNear(t.position(), Vector3(2.0f, 0.1f + c.halfHeight, 0.0f));
        Run(0.5f);
        ExpectNear(t.position(), Vector3(4.0f, 0.1f, 0.0f));
    }
}

TEST_F(TransformTweensTest, ShakeStaysWithinStrengthAndEndsWhereItStarted) {
    Transform& t = GameObject::Create("Camera")->transform();
    const Vector3 origin(1.0f, 2.0f, 3.0f);
    const auto shake = [&] {
        t.SetLocalPosition(origin);
        TransformTweens::ShakePosition(t, 0.3f, 0.2f, 10, 90.0f, true);
        std::vector<Vector3> path;
        // 24 frames last 0.375 s, longer than the shake of 0.3 s, so the last sample shows the
        // position after its end.
        for (int frame = 0; frame < 24; ++frame) {
            Run(kFrame);
            path.push_back(t.localPosition());
        }
        return path;
    };
    // The shake takes its directions from Random, so setting the same seed before both runs must
    // give the same path.
    Random::InitState(5);
    const std::vector<Vector3> first = shake();
    float largest = 0.0f;
    for (const Vector3& p : first)
        largest = std::max(largest, (p - origin).magnitude());
    // The lower bound catches a shake that barely moves, which the upper bound alone would accept.
    EXPECT_GT(largest, 0.05f);
    EXPECT_LE(largest, 0.2f + 1e-5f);
    ExpectNear(first.back(), origin, 1e-6f);
    EXPECT_EQ(Tweens::ActiveCount(), 0);

    Random::InitState(5);
    const std::vector<Vector3> second = shake();
    for (size_t i = 0; i < first.size(); ++i)
        ExpectNear(second[i], first[i], 1e-6f);
}

TEST_F(TransformTweensTest, PathPassesThroughWaypointsAtEvenSpeed) {
    Transform& t = GameObject::Create("Missile")->transform();
    // Legs of about 2 and 6 units: at an even speed the corner comes after a quarter of the time, not half.
    const Vector3 corner(2.0f, 0.0f, 0.0f);
    const Vector3 end(2.0f, 0.0f, 6.0f);
    TransformTweens::Path(t, {corner, end}, 1.0f, 10).SetEase(Ease::Linear);
    // The search looks for the frame closest to the corner instead of testing frame 16 alone,
    // since the curve's length is only about 8 units and the corner may fall between two frames.
    float nearest = 1e9f;
    int nearestFrame = -1;
    for (int frame = 1; frame <= 64; ++frame) {
        Run(kFrame);
        const Vector3 p = t.position();
        if ((p - corner).magnitude() < nearest) {
            nearest = (p - corner).magnitude();
            nearestFrame = frame;
        }
    }
    // At about 8 units in 64 frames a step is near 0.125, so a path through the corner has a
    // sample within about half of that.
    EXPECT_LT(nearest, 0.1f);
    EXPECT_NEAR(nearestFrame, 16, 2);
    ExpectNear(t.position(), end);
}

TEST_F(TransformTweensTest, DestroyedObjectStopsItsTweens) {
    GameObject* item = GameObject::Create("Item");
    GameObject* card = GameObject::Create("Card");
    // No target is set here, so the shortcut itself must tie the tween to the object it moves.
    TransformTweens::LocalMove(item->transform(), Vector3(1.0f, 0.0f, 0.0f), 1.0f).OnCompleted(Note("item moved"));
    // In a sequence the tween of the destroyed object stops writing; the rest plays on.
    float value = 0.0f;
    Tweens::NewSequence()
        .Append(TransformTweens::Scale(card->transform(), 2.0f, 1.0f).OnCompleted(Note("card scaled")))
        .Join(Linear(value, 1.0f, 1.0f))
        .OnCompleted(Note("sequence done"));
    Run(0.5f);
    Destroy(item);
    Destroy(card);
    Run(1.0f);
    EXPECT_FLOAT_EQ(value, 1.0f);
    // Neither the item's nor the card's tween reports completion, yet the sequence still finishes
    // at 1 s and reports its own.
    EXPECT_EQ(events, std::vector<std::string>{"sequence done"});
    EXPECT_EQ(Tweens::ActiveCount(), 0);
}

}  // namespace
}  // namespace Engine::Testing
