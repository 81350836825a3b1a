/*
 * Puts four kinds of joystick through presses, drags and releases and checks three outputs: the
 * value in the shared input variable, the snapped value from Direction() and the handle's position
 * in pixels. Some tests queue pointer events and step a frame so that they are delivered, others
 * call the pointer methods directly with a chosen position. The joysticks on the area object share
 * one background and handle, so they are used one at a time.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/RectTransform.h"
#include "engine/input/Input.h"
#include "engine/ui/PointerEventData.h"
#include "engine/ui/RectUtility.h"
#include "framework/input/DynamicJoystick.h"
#include "framework/input/FixedJoystick.h"
#include "framework/input/FloatingJoystick.h"
#include "framework/input/VariableJoystick.h"
#include "framework/variables/Variables.h"
#include "tests/framework/ui/UiKitTest.h"

namespace Kelvane::Testing {
namespace {

using Engine::Vector2;

// Screen pixels from the stick's centre to its rim: a drag of this length gives the value 1.
constexpr float kRadius = 150.0f;
const Vector2 kCentre(540, 960);

void ExpectNear(Vector2 actual, Vector2 expected, const char* what) {
    EXPECT_NEAR(actual.x, expected.x, 1e-4f) << what;
    EXPECT_NEAR(actual.y, expected.y, 1e-4f) << what;
}

class JoystickTest : public UiKitTest {
protected:
    void SetUp() override {
        UiKitTest::SetUp();
        LoadContent("joystick");
        Open("Joystick");
        input = Engine::Content::Find<Variables::InputHandlerDataVariable>("joystickInput");
        onBoarding = Engine::Content::Find<Variables::BooleanVariable>("doneOnBoarding");
        floating = &Get<FloatingJoystick>("Canvas/Area");
        floating->Initialize();
        StepFrames(1);
    }

    // Reads through the variable each time, because initialising a stick replaces the record it
    // holds.
    Vector2 Record() const { return input->Value()->Direction; }
    static Vector2 Anchored(const Engine::Handle<Engine::RectTransform>& rect) { return rect->anchoredPosition(); }
    // Gives screen pixels, which can be compared with the position of a press; Anchored gives the
    // offset from the element's anchor instead.
    static Vector2 OnScreen(const Engine::RectTransform& rect) {
        return Engine::RectUtility::WorldToScreenPoint(nullptr, rect.position());
    }

    // The stick reacts when a frame delivers the queued event, hence the step. Press, MoveTo and
    // Release share pointer 0, so Release ends the touch that Press began.
    static void Press(Vector2 at) {
        Engine::Input::Queue({0, Engine::PointerAction::Down, at});
        StepFrames(1);
    }
    static void MoveTo(Vector2 at) {
        Engine::Input::Queue({0, Engine::PointerAction::Move, at});
        StepFrames(1);
    }
    static void Release(Vector2 at) {
        Engine::Input::Queue({0, Engine::PointerAction::Up, at});
        StepFrames(1);
    }

    Variables::InputHandlerDataVariable* input = nullptr;
    Variables::BooleanVariable* onBoarding = nullptr;
    FloatingJoystick* floating = nullptr;
};

TEST_F(JoystickTest, StickValueFollowsDeadZoneAxisOptionsAndSnapping) {
    struct Case {
        const char* name;
        AxisOptions axes;
        // Negative values count by their size: dead zone -0.2 still silences a drag of 0.15, and
        // handle range -2 puts the handle at 0.5 * 2 * 150 = 150 pixels.
        float deadZone, handleRange;
        // Snapping alters Direction() alone. With snapX a drag of (0.4, 0.4) reads as (1, 0.4)
        // there, while the record keeps 0.4 and the handle stands at 60 pixels; (0.1, 0.5), close
        // to straight up, reads as x = 0.
        bool snapX, snapY;
        Vector2 drag;  // offset from the centre, in radii
        // The unused axis is dropped before the length is limited: vertical only with (1, -3)
        // gives -1, where limiting first would leave about -0.95. Past the dead zone the value is
        // not rescaled, so 0.5 with a dead zone of 0.2 stays 0.5.
        Vector2 record, direction, handle;
    };
    // Each component of a diagonal of length 1, about 0.707.
    const float d = std::sqrt(0.5f);
    const Case cases[] = {
        {"twice the radius", AxisOptions::Both, 0, 1, false, false, {2, 0}, {1, 0}, {1, 0}, {kRadius, 0}},
        {"far diagonal", AxisOptions::Both, 0, 1, false, false, {2, 2}, {d, d}, {d, d}, {d * kRadius, d * kRadius}},
        {"inside the dead zone", AxisOptions::Both, 0.2f, 1, false, false, {0.15f, 0}, {0, 0}, {0, 0}, {0, 0}},
        {"negative dead zone", AxisOptions::Both, -0.2f, 1, false, false, {0.15f, 0}, {0, 0}, {0, 0}, {0, 0}},
        {"past the dead zone", AxisOptions::Both, 0.2f, 1, false, false, {0.5f, 0}, {0.5f, 0}, {0.5f, 0}, {75, 0}},
        {"negative handle range", AxisOptions::Both, 0, -2, false, false, {0.5f, 0}, {0.5f, 0}, {0.5f, 0}, {150, 0}},
        {"horizontal only", AxisOptions::Horizontal, 0, 1, false, false, {0.5f, 0.5f}, {0.5f, 0}, {0.5f, 0}, {75, 0}},
        {"vertical only", AxisOptions::Vertical, 0, 1, false, false, {0.3f, 0.6f}, {0, 0.6f}, {0, 0.6f}, {0, 90}},
        {"vertical only, far", AxisOptions::Vertical, 0, 1, false, false, {1, -3}, {0, -1}, {0, -1}, {0, -150}},
        {"snap x, straight up", AxisOptions::Both, 0, 1, true, false, {0, 0.5f}, {0, 0.5f}, {0, 0.5f}, {0, 75}},
        {"snap x, 45 degrees", AxisOptions::Both, 0, 1, true, false, {0.4f, 0.4f}, {0.4f, 0.4f}, {1, 0.4f}, {60, 60}},
        {"snap x, 11 degrees", AxisOptions::Both, 0, 1, true, false, {0.1f, 0.5f}, {0.1f, 0.5f}, {0, 0.5f}, {15, 75}},
        {"snap y, almost flat",
         AxisOptions::Both,
         0,
         1,
         false,
         true,
         {0.6f, -0.05f},
         {0.6f, -0.05f},
         {0.6f, 0},
         {90, -7.5f}},
        {"snap y, steep", AxisOptions::Both, 0, 1, false, true, {0.3f, -0.6f}, {0.3f, -0.6f}, {0.3f, -1}, {45, -90}},
        {"snap both, one axis",
         AxisOptions::Horizontal,
         0,
         1,
         true,
         true,
         {-0.3f, 0.4f},
         {-0.3f, 0},
         {-1, 0},
         {-45, 0}},
    };
    auto& stick = Get<FixedJoystick>("Canvas/Stick");
    stick.data = input;
    for (const Case& c : cases) {
        stick.axisOptions = c.axes;
        stick.deadZone = c.deadZone;
        stick.handleRange = c.handleRange;
        stick.snapX = c.snapX;
        stick.snapY = c.snapY;
        // Run after the fields are written, so that the new options are in force for the drag.
        stick.Initialize();
        Engine::PointerEventData event;
        event.position = kCentre + c.drag * kRadius;
        stick.OnDrag(event);
        ExpectNear(Record(), c.record, c.name);
        ExpectNear(stick.Direction(), c.direction, c.name);
        ExpectNear(Anchored(stick.handle), c.handle, c.name);
        EXPECT_TRUE(stick.Dragging()) << c.name;
        EXPECT_GE(stick.HandleRange(), 0.0f);
        EXPECT_GE(stick.DeadZone(), 0.0f);
    }
}

TEST_F(JoystickTest, FloatingStickShowsUnderTheFingerAndRestsOnRelease) {
    auto* hint = Find("Canvas/Hint");
    auto& background = *floating->background;
    EXPECT_FALSE(background.gameObject().activeSelf());
    EXPECT_TRUE(hint->activeSelf());

    const Vector2 press(200, 400);
    // The first press marks on-boarding as done, hides the hint and brings the background under
    // the finger.
    Press(press);
    EXPECT_TRUE(onBoarding->Value());
    EXPECT_FALSE(hint->activeSelf());
    EXPECT_TRUE(background.gameObject().activeSelf());
    ExpectNear(OnScreen(background), press, "background under the finger");
    EXPECT_TRUE(floating->Dragging());

    MoveTo(press + Vector2(60, 0));
    MoveTo(press + Vector2(300, 0));
    ExpectNear(Record(), {1, 0}, "pulled to twice the radius");
    ExpectNear(Anchored(floating->handle), {kRadius, 0}, "handle at the rim");

    Release(press + Vector2(300, 0));
    EXPECT_FALSE(background.gameObject().activeSelf());
    ExpectNear(Record(), {0, 0}, "released");
    ExpectNear(Anchored(floating->handle), {0, 0}, "handle centred");
    EXPECT_FALSE(floating->Dragging());

    // Once on-boarded, a new initialisation keeps the hint hidden.
    floating->Initialize();
    EXPECT_FALSE(hint->activeSelf());
}

TEST_F(JoystickTest, AnInactiveStickStaysAtRestButTheFloatingBackgroundStillShows) {
    floating->Activate(false);
    const Vector2 press(300, 500);
    Press(press);
    MoveTo(press + Vector2(60, 60));
    MoveTo(press + Vector2(100, 0));
    EXPECT_TRUE(floating->background->gameObject().activeSelf());
    ExpectNear(Record(), {0, 0}, "inactive");
    EXPECT_FALSE(floating->Dragging());
    // Ends the first touch, so that the press below starts a new one for the reactivated stick.
    Release(press);

    floating->Activate(true);
    Press(press);
    MoveTo(press + Vector2(75, 0));
    ExpectNear(Record(), {0.5f, 0}, "active again");
    // Disabling returns the stick to rest.
    floating->SetEnabled(false);
    // The finger is still down: disabling alone, with no release, clears the value and the
    // dragging flag.
    ExpectNear(Record(), {0, 0}, "disabled");
    EXPECT_FALSE(floating->Dragging());
}

TEST_F(JoystickTest, EveryInitializationGivesTheVariableANewRecord) {
    auto before = input->Value();
    floating->Initialize();
    // Code that keeps a record from before an initialisation holds an outdated one and must ask
    // the variable again.
    EXPECT_NE(input->Value(), before);
    EXPECT_EQ(input->Value()->Direction, Vector2::zero());
}

TEST_F(JoystickTest, AStickOutsideACanvasLogsAndStaysInactive) {
    auto& stray = Get<FixedJoystick>("Stray");
    // Opened before Initialize to catch its error. The pointer calls further down add no entry, so
    // the count stays at one.
    Engine::LogCapture log;
    stray.Initialize();
    EXPECT_TRUE(log.Contains("The Joystick is not placed inside a canvas", Engine::LogLevel::Error));
    EXPECT_FALSE(stray.activate);
    Engine::PointerEventData event;
    event.position = {100, 100};
    stray.OnPointerDown(event);
    stray.OnDrag(event);
    EXPECT_FALSE(stray.Dragging());
    EXPECT_EQ(log.entries().size(), 1u);
}

TEST_F(JoystickTest, DynamicAndVariableSticksDragTheirBackgroundPastTheThreshold) {
    Engine::GameObject* areaObject = Find("Canvas/Area");
    // The sticks added below take over this one's background and handle, so it is switched off
    // first, as the dynamic stick is before the variable one.
    floating->SetEnabled(false);
    auto* dynamic = areaObject->AddComponent<DynamicJoystick>();
    dynamic->data = input;
    dynamic->background = floating->background;
    dynamic->handle = floating->handle;
    // Reads back as 1 after Initialize; the threshold is measured in radii.
    dynamic->moveThreshold = -1.0f;
    dynamic->Initialize();
    EXPECT_EQ(dynamic->MoveThreshold(), 1.0f);
    EXPECT_FALSE(dynamic->background->gameObject().activeSelf());

    Engine::PointerEventData event;
    event.position = {200, 400};
    dynamic->OnPointerDown(event);
    event.position = {200 + 2.5f * kRadius, 400};
    // The drag of 375 pixels exceeds the threshold by 225, so the background goes from x = 200 to
    // 425 and the finger ends 150 pixels from its centre.
    dynamic->OnDrag(event);
    // The background followed by the 1.5 radii beyond the threshold; the stick stays at full length.
    ExpectNear(OnScreen(*dynamic->background), {200 + 1.5f * kRadius, 400}, "dynamic background");
    ExpectNear(Record(), {1, 0}, "dynamic value");
    dynamic->OnPointerUp(event);
    EXPECT_FALSE(dynamic->background->gameObject().activeSelf());
    dynamic->SetEnabled(false);

    auto* variable = areaObject->AddComponent<VariableJoystick>();
    variable->data = input;
    variable->background = floating->background;
    variable->handle = floating->handle;
    // Placed before Initialize, so that this is the position fixed mode keeps and later returns
    // to.
    variable->background->SetAnchoredPosition({400, 300});
    variable->Initialize();
    EXPECT_TRUE(variable->background->gameObject().activeSelf());  // fixed by default, at its authored place
    event.position = {100, 100};
    variable->OnPointerDown(event);
    EXPECT_EQ(Anchored(variable->background), Vector2(400, 300));

    // Leaving fixed mode hides the background until the next press, which moves it under the
    // finger.
    variable->SetMode(JoystickType::Dynamic);
    EXPECT_FALSE(variable->background->gameObject().activeSelf());
    event.position = {200, 400};
    variable->OnPointerDown(event);
    event.position = {200, 400 + 3 * kRadius};
    // Three radii up exceed the threshold by two, so the background moves from y = 400 to 700.
    variable->OnDrag(event);
    ExpectNear(OnScreen(*variable->background), {200, 400 + 2 * kRadius}, "variable background");

    variable->SetMode(JoystickType::Fixed);
    EXPECT_EQ(Anchored(variable->background), Vector2(400, 300));
    EXPECT_TRUE(variable->background->gameObject().activeSelf());
}

}  // namespace
}  // namespace Kelvane::Testing
