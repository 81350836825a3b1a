/*
 * Checks how CameraExtra adapts a camera's view to the screen's aspect ratio, for orthographic and
 * perspective cameras. Each test sets the screen size, builds a camera with the fixture, chooses
 * the keep rules and then calls Initialize, which applies them.
 */
#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "engine/core/Screen.h"
#include "engine/render/Camera.h"
#include "framework/utils/CameraExtra.h"
#include "tests/support/EngineTest.h"

namespace Kelvane::Utils {
namespace {

class CameraExtraTest : public Engine::Testing::EngineTest {
protected:
    // Stops short of Initialize so that the caller can set the keep flags first. Each call
    // replaces the camera member, so later checks read the newest camera.
    CameraExtra& Make(bool orthographic) {
        Engine::GameObject* object = Engine::GameObject::Create("Camera");
        camera = object->AddComponent<Engine::Camera>();
        camera->SetOrthographic(orthographic);
        camera->SetFieldOfView(60.0f);
        camera->SetOrthographicSize(10.0f);
        auto* extra = object->AddComponent<CameraExtra>();
        extra->minReferenceAspect = {9, 16};
        extra->maxReferenceAspect = {3, 4};
        return *extra;
    }
    Engine::Camera* camera = nullptr;
};

TEST_F(CameraExtraTest, TheHorizontalViewStaysBetweenTheTwoReferences) {
    struct Case {
        int width, height;
        bool min, max;
        // Worked out, 9x19 with both rules gives 10 * 0.5625 / 0.4737 = 11.875, and 4x3 gives 10 *
        // 0.75 / 1.3333 = 5.625.
        float expectedSize;
    };
    // Orthographic size 10 at set-up; the size scales with refAspect / aspect when a rule applies.
    const Case cases[] = {
        {9, 19, true, true, 10.0f * (9.0f / 16.0f) / (9.0f / 19.0f)},  // narrower than 9:16: widened
        {9, 16, true, true, 10.0f},                                    // between the two: unchanged
        {4, 3, true, true, 10.0f * 0.75f / (4.0f / 3.0f)},             // wider than 3:4: narrowed
        {4, 3, false, false, 10.0f},
        {9, 19, false, true, 10.0f},  // the maximum rule alone does nothing on a narrow screen
    };
    for (const Case& c : cases) {
        Engine::Screen::SetSize(c.width, c.height);
        CameraExtra& extra = Make(true);
        extra.keepMinHorizontalFov = c.min;
        extra.keepMaxHorizontalFov = c.max;
        extra.Initialize();
        EXPECT_NEAR(camera->orthographicSize(), c.expectedSize, 1e-4f) << c.width << "x" << c.height;
    }
}

TEST_F(CameraExtraTest, PerspectiveKeepsTheReferenceHorizontalFieldAndStartsFromTheRecordedValues) {
    Engine::Screen::SetSize(9, 19);
    CameraExtra& extra = Make(false);
    extra.keepMinHorizontalFov = true;
    extra.Initialize();
    const float aspect = 9.0f / 19.0f;
    // The horizontal fields are compared because the vertical one has to change: 60 degrees at
    // 9:16 spans about 36 degrees across, and keeping that at 9:19 takes about 68.9 degrees
    // vertically.
    EXPECT_NEAR(CameraExtra::VFov2HFov(camera->fieldOfView(), aspect), CameraExtra::VFov2HFov(60.0f, 9.0f / 16.0f),
                1e-3f);
    EXPECT_GT(camera->fieldOfView(), 60.0f);

    const float adjusted = camera->fieldOfView();
    // The camera now holds the adjusted field. Recording that as the original would make the next
    // Apply widen it a second time.
    extra.Setup(*camera);  // a second set-up records nothing
    extra.Apply();
    EXPECT_FLOAT_EQ(camera->fieldOfView(), adjusted) << "every Apply starts from the values at set-up";
    EXPECT_FLOAT_EQ(extra.originalFov, 60.0f);
}

}  // namespace
}  // namespace Kelvane::Utils
