/*
 * Feeds queued pointer events to an InputHandler and reads the results from its record, then
 * checks how InputJoystick turns a stick value into a direction relative to the camera. The
 * handler test is one continuous sequence with finger 0: a press is released before the next one
 * begins, and an event needs a frame to be delivered before Tick looks at it.
 */
#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "engine/input/Input.h"
#include "engine/math/Quaternion.h"
#include "engine/render/Camera.h"
#include "framework/input/InputHandler.h"
#include "framework/input/InputJoystick.h"
#include "tests/framework/ui/UiKitTest.h"

namespace Kelvane::Testing {
namespace {

using Engine::Vector3;

class InputHandlerTest : public UiKitTest {
protected:
    void SetUp() override {
        UiKitTest::SetUp();
        LoadContent("joystick");
        Open("Joystick");
    }
};

TEST_F(InputHandlerTest, PublishesTheFirstFingerNotStartedOverTheInterfaceUntilStopped) {
    auto* variable = Engine::Content::Find<Variables::InputHandlerDataVariable>("joystickInput");
    auto* handler = Engine::GameObject::Create("Input")->AddComponent<Inputs::InputHandler>();
    handler->inputHandlerDataVariable = variable;
    handler->Initialize();
    const auto record = variable->Value();
    // Handler and variable hold the same record, so the later checks can go through this one.
    ASSERT_EQ(record, handler->data);

    // Over the full-screen joystick area: ignored.
    Engine::Input::Queue({0, Engine::PointerAction::Down, {100, 100}});
    StepFrames(1);
    handler->Tick();
    EXPECT_FALSE(record->IsActive());
    Engine::Input::Queue({0, Engine::PointerAction::Up, {100, 100}});
    StepFrames(1);

    // With the area hidden, the same screen point is no longer over the interface and the press
    // counts.
    Find("Canvas/Area")->SetActive(false);
    Engine::Input::Queue({0, Engine::PointerAction::Down, {100, 100}});
    StepFrames(1);
    handler->Tick();
    ASSERT_TRUE(record->IsActive());
    EXPECT_TRUE(record->Down());
    EXPECT_TRUE(record->Drag());
    StepFrames(1);
    handler->Tick();
    // Down holds for the tick of the press and is gone one tick later, though the finger is still
    // held.
    EXPECT_FALSE(record->Down());
    Engine::Input::Queue({0, Engine::PointerAction::Up, {100, 100}});
    StepFrames(1);
    handler->Tick();
    EXPECT_TRUE(record->Up());
    // Released where it was pressed, so the touch counts as a tap.
    EXPECT_TRUE(record->Tap());
    EXPECT_FALSE(record->Drag());

    handler->OnStopInput();
    Engine::Input::Queue({0, Engine::PointerAction::Down, {100, 100}});
    StepFrames(1);
    handler->Tick();
    EXPECT_FALSE(record->IsActive());
    EXPECT_EQ(record->GetWorldPosition(10), Vector3::zero());
}

TEST_F(InputHandlerTest, InputJoystickTurnsTheStickIntoAFlatDirectionAroundTheCamera) {
    struct Case {
        Vector3 cameraAngles, stick, expected;
        bool stop;
    };
    // In the third row the camera's forward, about (0, -0.87, 0.5), is flattened and brought back
    // to length 1 before the stick's 0.5 is applied; without that the result would be 0.25. The
    // last row shows Stop overriding a deflected stick.
    const Case cases[] = {
        {{0, 90, 0}, {1, 0, 0}, {0, 0, -1}, false},       // camera right
        {{0, 90, 0}, {0, 1, 0}, {1, 0, 0}, false},        // camera forward
        {{60, 0, 0}, {0, 0.5f, 0}, {0, 0, 0.5f}, false},  // looking down: the forward is flattened
        {{0, 90, 0}, {0, 0, 0}, {0, 0, 0}, false},       {{0, 90, 0}, {1, 1, 0}, {0, 0, 0}, true},
    };
    auto* camera = Engine::GameObject::Create("Camera")->AddComponent<Engine::Camera>();
    auto* joystick = Engine::GameObject::Create("Joystick")->AddComponent<Inputs::InputJoystick>();
    joystick->mainCamera = camera;
    for (const Case& c : cases) {
        camera->transform().SetEulerAngles(c.cameraAngles);
        // GetInput overwrites Direction with its result, so the stick value is set anew in each
        // round.
        joystick->Direction = c.stick;
        joystick->Stop = c.stop;
        joystick->GetInput();
        EXPECT_NEAR((joystick->Direction - c.expected).magnitude(), 0.0f, 1e-5f)
            << c.stick.x << "," << c.stick.y << " " << c.stop;
    }
}

}  // namespace
}  // namespace Kelvane::Testing
