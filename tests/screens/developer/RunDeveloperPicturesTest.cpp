// The run's developer button and panel drawn by OpenGL off-screen on two phone shapes and checked by colours at their
// elements. The pictures are kept in the build folder to look at.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "engine/ui/InputField.h"
#include "screens/developer/DebugGamePlayPopup.h"
#include "screens/run/GamePopupController.h"
#include "tests/screens/support/ScreenTest.h"
#include "tests/support/OffscreenGL.h"

namespace Torvask::Testing {
namespace {

using Engine::Color32;

struct Shape {
    int width, height;
};

// Keeps the drawing target for the whole test: it is made before the scene opens and released
// after the scene is gone. Each test activates its developer controls directly, steps a frame so
// that they are laid out, takes a picture and compares colours at points found from the objects
// themselves, so the same checks serve both shapes.
class RunDeveloperPicturesTest : public ScreenTest, public ::testing::WithParamInterface<Shape> {
protected:
    void SetUp() override {
        ScreenTest::SetUp();
        gl = std::make_unique<Engine::Testing::OffscreenGL>("developer", GetParam().width, GetParam().height);
        // A skip in SetUp returns at once and keeps the test body from running, but TearDown still
        // follows, with the controller left null.
        if (!gl->ok())
            GTEST_SKIP() << "no OpenGL";
        OpenScene("test/RunScreens");
        controller = &Get<UI::GamePopupController>("Interface (Clone)/Popups");
        StepFrames(2);
    }
    void TearDown() override {
        // The base goes first, so whatever the scene drew with is released while the OpenGL
        // context still exists.
        ScreenTest::TearDown();
        gl.reset();
    }
    // The size is part of the name, as in developer_button_540x960, so the two shapes do not
    // overwrite each other's pictures.
    std::string Name(const char* what) const {
        return std::string(what) + "_" + std::to_string(GetParam().width) + "x" + std::to_string(GetParam().height);
    }

    std::unique_ptr<Engine::Testing::OffscreenGL> gl;
    UI::GamePopupController* controller = nullptr;
};

TEST_P(RunDeveloperPicturesTest, TheDeveloperButtonSitsUnderThePauseButtonAndOpensThePanel) {
    Engine::GameObject& container = *controller->debugContainer.Get();
    // Shown directly instead of by the tap gesture, whose points are laid out for a single screen
    // size.
    container.SetActive(true);
    StepFrames(1);
    const auto hud = Picture(Name("developer_button"));
    Engine::GameObject& button = *Find("Interface (Clone)/Popups/Gameplay/SafeArea/Top/Debug/Developer");
    EXPECT_TRUE(Shows(hud, PointIn(button, {-45, 0}), {140, 77, 179, 255})) << "the developer button";

    Tap(button);
    StepSeconds(0.5f);
    auto* panel = controller->GetPopup<DebugGamePlayPopup>();
    // Gives the field some text to draw. The frame after it lets the change reach the screen
    // before the picture is taken.
    panel->timeScaleField->SetText("0.5");
    StepFrames(1);
    const auto pixels = Picture(Name("developer_panel"));
    for (const char* row : {"Attack", "Hp", "MoveSpeed", "TimeScale"}) {
        Engine::GameObject& field =
            panel->transform().Find(std::string("SafeArea/Panel/") + row + "/Field")->gameObject();
        EXPECT_TRUE(Shows(pixels, PointIn(field, {200, 0}), {235, 237, 245, 255})) << row;
    }
    // The same field passes two checks: at 200 to the right its light face shows, and here, 190 to
    // the left, the dark glyphs of the text.
    EXPECT_TRUE(Shows(pixels, PointIn(panel->timeScaleField->gameObject(), {-190, 0}), {26, 26, 36, 255}, 10))
        << "the time scale's text";
    for (const char* button : {"Confirm", "Replay"}) {
        Engine::GameObject& at = panel->transform().Find(std::string("SafeArea/Panel/") + button)->gameObject();
        // Corner 0 is the lower left, so its y tells whether the bottom edge of the button is cut
        // off.
        const auto corners = static_cast<Engine::RectTransform&>(at.transform()).GetWorldCorners();
        EXPECT_GE(corners[0].y, 0.0f) << button << " stays on the screen";
    }
}

// The home scene's cheat column over the home screens, and the developer panel.
TEST_P(RunDeveloperPicturesTest, TheHomeCheatsAndDeveloperPanelStayOnTheScreen) {
    // Loading takes some frames. The loop gives up after ten, so a load that does not finish fails
    // at the assertion instead of hanging the run.
    auto load = Engine::SceneManager::LoadSceneAsync("HomeScene");
    for (int frame = 0; frame < 10 && !load->isDone(); ++frame)
        StepFrames(1);
    ASSERT_TRUE(load->isDone());
    StepFrames(2);
    // Found by path, because the controller member was taken from the run's scene in SetUp and
    // does not belong to this one.
    Engine::GameObject& cheats = *Find("Interface (Clone)/CheatPanel/Container");
    cheats.SetActive(true);
    StepFrames(1);
    const auto column = Picture(Name("home_cheats"));
    const auto corners = static_cast<Engine::RectTransform&>(cheats.transform()).GetWorldCorners();
    // The bottom and the top are both checked, since a column that fits 1200 pixels of height
    // could still be too tall for 960.
    EXPECT_GE(corners[0].y, 0.0f);
    EXPECT_LE(corners[2].y, static_cast<float>(GetParam().height));
    EXPECT_TRUE(
        Shows(column, PointIn(*Find("Interface (Clone)/CheatPanel/Container/AddGold"), {-150, 0}), {77, 115, 191, 255}))
        << "a cheat button";

    // Works because the container was switched on above: the button inside it could not be tapped
    // while hidden.
    Tap(*Find("Interface (Clone)/CheatPanel/Container/Developer"));
    StepSeconds(0.5f);
    const auto pixels = Picture(Name("home_developer_panel"));
    Engine::GameObject& close = *Find("Interface (Clone)/Popups/DebugHomePopup/SafeArea/Panel/Close");
    EXPECT_TRUE(Shows(pixels, PointIn(close, {-180, 0}), {191, 77, 64, 255})) << "the close button";
}

INSTANTIATE_TEST_SUITE_P(PhoneShapes, RunDeveloperPicturesTest, ::testing::Values(Shape{540, 960}, Shape{540, 1200}),
                         [](const auto& info) {
                             // Becomes the end of the test's name, where GoogleTest allows
                             // letters, digits and underscores.
                             return std::to_string(info.param.width) + "x" + std::to_string(info.param.height);
                         });

}  // namespace
}  // namespace Torvask::Testing
