/*
 * Launches the UI kit scene from the game's content and checks its start state, its response to
 * queued taps and drags, its layout on several screen shapes and its drawn pixels. The screen is
 * sized first, by the test, an offscreen GL or the desktop host; then Launch loads the scene and
 * frames are stepped until it settles. Elements are addressed by path under the cloned screen
 * root, and BoxOf and PointOf turn a path into screen pixels for both Tap and CheckPicture.
 * Content, graphics backend and screen are shared static state, which TearDown clears between
 * tests.
 */
#include <sys/wait.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "BakedSkinMesh/BakedSkinMeshTypes.h"
#include "engine/content/Content.h"
#include "engine/content/EngineTypes.h"
#include "engine/content/SceneManager.h"
#include "engine/core/GameObject.h"
#include "engine/core/RectTransform.h"
#include "engine/core/Scene.h"
#include "engine/core/Screen.h"
#include "engine/host/DesktopHost.h"
#include "engine/input/Input.h"
#include "engine/reflect/Registry.h"
#include "engine/render/Graphics.h"
#include "engine/render/Texture2D.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "framework/FrameworkTypes.h"
#include "framework/core/BaseLauncher.h"
#include "framework/ui/swipe/BaseSwiper.h"
#include "screens/GameTypes.h"
#include "tests/support/EngineTest.h"
#include "tests/support/OffscreenGL.h"

namespace Kelvane::Testing {
namespace {

using Engine::Color32;
using Engine::Vector2;

// Frames stepped before a start-up picture is checked. The offscreen run, the window run and the
// headless layout share this count, so pixels and positions come from the same point in time.
constexpr int kFrames = 40;

struct Shape {
    int width;
    int height;
};

// Gives "540x960", for example, which goes into PNG file names and parameterised test names.
// GoogleTest accepts only letters, digits and underscores in the latter, so the separator has to
// stay a letter.
std::string Name(const Shape& shape) {
    return std::to_string(shape.width) + "x" + std::to_string(shape.height);
}

// A rectangle in screen pixels (y up).
struct Box {
    float left, bottom, right, top;
};

// The UI kit test scene of the game's content, launched on a phone-shaped screen. The canvas matches the width, so
// one canvas unit is width / 1080 pixels.
class UIKitSceneTest : public Engine::Testing::EngineTest {
protected:
    // The backend and the screen outlive the fixture. Without these resets the next test would
    // start with the backend, size or safe area that this one left behind.
    void TearDown() override {
        Engine::Content::Release();
        EngineTest::TearDown();
        Engine::Graphics::SetBackend(nullptr);
        Engine::Screen::Reset();
    }

    // Loads the scene on the screen as it is sized now and lets its launcher start it.
    void Launch() {
        // Registration comes before the content load, so that the component types used by the
        // scene are known when it is built.
        auto& registry = Engine::Registry::Instance();
        Engine::RegisterTypes(registry);
        Kelvane::RegisterTypes(registry);
        Torvask::RegisterTypes(registry);
        RegisterBakedSkinMeshTypes(registry);
        // Each load error is a non-fatal failure, so one run reports all of them.
        for (const auto& error : Engine::Content::Load(std::string(TORVASK_SOURCE_DIR) + "/content"))
            ADD_FAILURE() << error.ToString();
        auto load = Engine::SceneManager::LoadSceneAsync("test/UIKit");
        // The load moves on as frames are stepped. The limit of ten turns a load that never
        // finishes into a failed assertion instead of an endless loop.
        for (int frame = 0; frame < 10 && !load->isDone(); ++frame)
            StepFrames(1);
        // A fatal assertion returns from the function it stands in, which is why this helper and
        // CheckPicture return void.
        ASSERT_TRUE(load->isDone());
        Root("Launcher")->GetComponent<Core::BaseLauncher>()->Initialize();
        StepFrames(1);
    }
    // With no backend nothing is drawn, but layout and input can still be tested. The size is set
    // before Launch so the scene starts on the right screen. Tests that draw call Launch
    // themselves, because this method would drop their backend.
    void LaunchHeadless(Shape shape) {
        Engine::Graphics::SetBackend(nullptr);
        Engine::Screen::SetSize(shape.width, shape.height);
        Launch();
    }

    // Compares whole names and returns the first match, or null if no root object has that name.
    static Engine::GameObject* Root(const char* name) {
        for (Engine::GameObject* root : Engine::Scenes::active().rootObjects()) {
            if (root->name() == name)
                return root;
        }
        return nullptr;
    }
    // A path that is not found fails the test, with the path as the message, and gives null.
    // Inactive elements are found too; the checks that a page or popup has activeSelf false depend
    // on that.
    static Engine::GameObject* Element(const std::string& path) {
        Engine::GameObject* screen = Root("Screen (Clone)");
        Engine::Transform* found = screen ? screen->transform().Find(path) : nullptr;
        EXPECT_NE(found, nullptr) << path;
        return found ? &found->gameObject() : nullptr;
    }
    // Corners 0 and 2 are the bottom left and the top right, enough to describe an unrotated
    // element. The path must exist and lead to an element with a RectTransform, since the cast is
    // unchecked.
    static Box BoxOf(const std::string& path) {
        const auto corners = static_cast<Engine::RectTransform&>(Element(path)->transform()).GetWorldCorners();
        return {corners[0].x, corners[0].y, corners[2].x, corners[2].y};
    }
    // Pixels per canvas unit: 0.5 on a 540 pixel wide screen, 1 at 1080. The height plays no part.
    static float Unit() { return static_cast<float>(Engine::Screen::width()) / 1080.0f; }
    // The screen pixel at the centre of an element, or offset from it in canvas units.
    static Vector2 PointOf(const std::string& path, Vector2 offset = {}) {
        // On a 540 pixel wide screen an offset of {-120, 40} lands 60 pixels left of the centre
        // and 20 above it. Scaling the offset keeps it on the same part of the element at any
        // resolution.
        const Box box = BoxOf(path);
        return {(box.left + box.right) * 0.5f + offset.x * Unit(), (box.bottom + box.top) * 0.5f + offset.y * Unit()};
    }
    // Press and release are queued in separate frames, so the UI handles the press before it sees
    // the release. When this returns, a click has already had its frame.
    static void Tap(Vector2 at) {
        Engine::Input::Queue({0, Engine::PointerAction::Down, at});
        StepFrames(1);
        Engine::Input::Queue({0, Engine::PointerAction::Up, at});
        StepFrames(1);
    }
    // An element that is still fading does not count as shown, because its group alpha has to
    // exceed 0.99. That is why tests step frames before asking.
    static bool Shown(const std::string& path) {
        Engine::GameObject* object = Element(path);
        return object && object->activeInHierarchy() && Engine::CanvasGroup::AlphaOf(*object) > 0.99f;
    }
    // The kit's buttons report their clicks in this text, so it tells which of them a tap reached,
    // or that none did.
    static std::string Status() { return Element("SafeArea/Bottom/Status")->GetComponent<Engine::Text>()->text(); }
    static Engine::Color ImageColor(const std::string& path) {
        return Element(path)->GetComponent<Engine::Image>()->color();
    }
    // The order matters: popup 3 is on top and its dim swallows taps meant for popup 1. The 20
    // frames after each tap let one popup go before the next tap or check.
    static void ClosePopups() {
        Tap(PointOf("Popups/Popup3/Content/Close"));
        StepFrames(20);
        Tap(PointOf("Popups/Popup1/Content/Close"));
        StepFrames(20);
    }

    // Checks a picture by colours at known places: with the two start-up popups, or after they are closed.
    static void CheckPicture(const std::vector<Color32>& pixels, bool popups) {
        const int width = Engine::Screen::width();
        ASSERT_EQ(pixels.size(), static_cast<size_t>(width * Engine::Screen::height()));
        auto at = [&](Vector2 point) {
            // Rows run from the bottom up like the screen's y axis, so index 0 is the bottom left
            // pixel. Fractions are cut off: {60.5, 17.5} at width 540 reads index 17 * 540 + 60 =
            // 9240.
            return pixels[static_cast<size_t>(static_cast<int>(point.y) * width + static_cast<int>(point.x))];
        };
        // Under the two popups' dims the kit shows at a quarter of its brightness, popup 1 at half.
        const float shade = popups ? 0.25f : 1.0f;
        // The tolerance applies after dimming. A red of 217 at light 0.25 is expected at 54.25, so
        // values from 43 to 66 pass.
        auto near = [&](Color32 c, int r, int g, int b, const char* what, float light = 1.0f) {
            EXPECT_NEAR(c.r, r * light, 12) << what;
            EXPECT_NEAR(c.g, g * light, 12) << what;
            EXPECT_NEAR(c.b, b * light, 12) << what;
        };
        // One probe: PointOf gets the path and the offset in canvas units, and color is the
        // undimmed value, which near scales by the shade.
        struct Spot {
            const char* what;
            const char* path;
            Vector2 offset;
            Color32 color;
            bool underPopupPanel;  // hidden by a popup's panel while the popups show
        };
        const Spot spots[] = {
            {"first tab page", "SafeArea/Top/Tabs/Pages/Page0", {-420, 50}, {51, 115, 179, 255}, false},
            {"selected tab", "SafeArea/Top/Tabs/Bar/Tab0", {-120, 35}, {77, 158, 242, 255}, false},
            {"other tab", "SafeArea/Top/Tabs/Bar/Tab1", {-120, 35}, {51, 61, 87, 255}, false},
            {"first swipe page", "SafeArea/Middle/Swiper/Content/Page0", {-380, 0}, {217, 140, 51, 255}, false},
            {"current page's dot", "SafeArea/Middle/Swiper/Dots/Dot0", {}, {240, 240, 242, 255}, true},
            {"other dot", "SafeArea/Middle/Swiper/Dots/Dot1", {}, {89, 102, 140, 255}, true},
            {"ripple button", "SafeArea/Bottom/Ripple", {-120, 40}, {51, 179, 89, 255}, false},
            {"joystick handle", "SafeArea/Bottom/Joystick/Background/Handle", {}, {242, 242, 255, 255}, false},
            // The unaffordable price button in grey: the luminance of its brown.
            {"grey price button", "SafeArea/Bottom/Cost", {-120, 40}, {182, 182, 182, 255}, false},
        };
        near(at({6, 6}), 31, 36, 51, "background", shade);
        for (const Spot& spot : spots) {
            // These probes would read the colour of the panel in front instead of a dimmed kit
            // colour.
            if (popups && spot.underPopupPanel)
                continue;
            near(at(PointOf(spot.path, spot.offset)), spot.color.r, spot.color.g, spot.color.b, spot.what, shade);
        }
        // The tolerance of 12 per channel would let a slight tint through, so the channels are
        // also compared with each other: their two differences may add up to 4 at most.
        const Color32 grey = at(PointOf("SafeArea/Bottom/Cost", {-120, 40}));
        EXPECT_LE(std::abs(grey.r - grey.g) + std::abs(grey.g - grey.b), 4) << "the price button is grey, not tinted";
        if (popups) {
            // The top popup has no dim over it and is expected at full brightness. Popup 1 lies
            // under one dim, so its red of 140 should read about 70.
            near(at(PointOf("Popups/Popup3/Content", {150, 30})), 217, 115, 64, "top popup");
            near(at(PointOf("Popups/Popup1/Content", {-200, 170})), 140, 77, 191, "popup underneath", 0.5f);
        }
    }

    // Leaves the picture in the build directory for viewing. If the file cannot be opened, nothing
    // is written and the test carries on.
    static void Save(const std::vector<Color32>& pixels, const std::string& name) {
        const std::vector<uint8_t> png = Engine::EncodePNG(Engine::Screen::width(), Engine::Screen::height(), pixels);
        const std::string path = std::string(TORVASK_BINARY_DIR) + "/" + name + ".png";
        if (FILE* file = std::fopen(path.c_str(), "wb")) {
            std::fwrite(png.data(), 1, png.size(), file);
            std::fclose(file);
        }
    }
};

TEST_F(UIKitSceneTest, StartsWithTheFirstTabTheFirstSwipePageAndTwoPopupsStacked) {
    LaunchHeadless({540, 960});
    StepFrames(20);
    EXPECT_TRUE(Shown("SafeArea/Top/Tabs/Pages/Page0"));
    // Pages and popups that are not in use are deactivated, not just transparent, so activeSelf is
    // the thing to check.
    EXPECT_FALSE(Element("SafeArea/Top/Tabs/Pages/Page1")->activeSelf());
    EXPECT_EQ(Element("SafeArea/Middle/Swiper")->GetComponent<UI::SwipeUI::BaseSwiper>()->CurrentIndex(), 0);
    EXPECT_TRUE(Shown("Popups/Popup1"));
    EXPECT_TRUE(Shown("Popups/Popup3"));
    EXPECT_FALSE(Element("Popups/Popup2")->activeSelf());
}

TEST_F(UIKitSceneTest, APopupsDimTakesTheTapsMeantForWhatLiesUnderIt) {
    LaunchHeadless({540, 960});
    StepFrames(20);
    // Popup 1's close button lies outside popup 3's panel, under popup 3's dim.
    Tap(PointOf("Popups/Popup1/Content/Close"));
    StepFrames(20);
    EXPECT_TRUE(Shown("Popups/Popup1"));
    EXPECT_TRUE(Shown("Popups/Popup3"));
    Tap(PointOf("Popups/Popup3/Content/Close"));
    StepFrames(20);
    EXPECT_FALSE(Element("Popups/Popup3")->activeSelf());
    // Now it is on top and its dim keeps the kit's buttons from the tap.
    Tap(PointOf("SafeArea/Bottom/Ripple"));
    // The text still has its start value, so no button has received a tap.
    EXPECT_EQ(Status(), "Try the buttons");
    Tap(PointOf("Popups/Popup1/Content/Close"));
    StepFrames(20);
    EXPECT_FALSE(Element("Popups/Popup1")->activeSelf());
}

TEST_F(UIKitSceneTest, TapsSwitchTabsPressButtonsAndShowWhatIsSelected) {
    LaunchHeadless({540, 960});
    StepFrames(20);
    ClosePopups();
    // These are the tab colours CheckPicture expects, as fractions: 0.3, 0.62 and 0.95 times 255
    // round to 77, 158 and 242.
    const Engine::Color selected(0.3f, 0.62f, 0.95f, 1);
    const Engine::Color normal(0.2f, 0.24f, 0.34f, 1);
    EXPECT_EQ(ImageColor("SafeArea/Top/Tabs/Bar/Tab0"), selected);
    Tap(PointOf("SafeArea/Top/Tabs/Bar/Tab2"));
    EXPECT_TRUE(Shown("SafeArea/Top/Tabs/Pages/Page2"));
    EXPECT_FALSE(Element("SafeArea/Top/Tabs/Pages/Page0")->activeSelf());
    EXPECT_EQ(ImageColor("SafeArea/Top/Tabs/Bar/Tab0"), normal);
    EXPECT_EQ(ImageColor("SafeArea/Top/Tabs/Bar/Tab2"), selected);

    // Swiping most of a page width to the left brings the second page, and the bright, larger dot moves along.
    Vector2 at = PointOf("SafeArea/Middle/Swiper", {350, 40});
    Engine::Input::Queue({0, Engine::PointerAction::Down, at});
    StepFrames(1);
    // Eight moves of 90 units add up to 720, from 350 right of the centre to 370 left of it. At
    // this width each move is 45 pixels. One move per frame makes it a drag and not a jump.
    for (int step = 0; step < 8; ++step) {
        at.x -= 90 * Unit();
        Engine::Input::Queue({0, Engine::PointerAction::Move, at});
        StepFrames(1);
    }
    Engine::Input::Queue({0, Engine::PointerAction::Up, at});
    // Gives the swiper time to snap to the page after the release.
    StepFrames(60);
    EXPECT_EQ(Element("SafeArea/Middle/Swiper")->GetComponent<UI::SwipeUI::BaseSwiper>()->CurrentIndex(), 1);
    EXPECT_EQ(ImageColor("SafeArea/Middle/Swiper/Dots/Dot1"), Engine::Color::white());
    EXPECT_EQ(Element("SafeArea/Middle/Swiper/Dots/Dot1")->transform().localScale().x, 1.5f);
    EXPECT_EQ(Element("SafeArea/Middle/Swiper/Dots/Dot0")->transform().localScale().x, 1.0f);

    Tap(PointOf("SafeArea/Bottom/Ripple"));
    EXPECT_EQ(Status(), "Ripple clicked");
    Tap(PointOf("SafeArea/Bottom/Cost"));  // grey: deaf
    EXPECT_EQ(Status(), "Ripple clicked");
    // The text changes again here, so its staying the same after the tap on the grey button was
    // not due to a stuck label.
    Tap(PointOf("SafeArea/Bottom/TwoLayer"));
    EXPECT_EQ(Status(), "Two layers clicked");
}

// The canvas rules hold from 3:4 to 9:21: nothing leaves the screen and the top, middle and bottom groups never
// meet.
class UIKitShapeTest : public UIKitSceneTest, public ::testing::WithParamInterface<Shape> {};

TEST_P(UIKitShapeTest, TheScreenHoldsItsLayout) {
    const Shape shape = GetParam();
    LaunchHeadless(shape);
    StepFrames(20);
    ClosePopups();
    const std::vector<std::string> top = {"SafeArea/Top/Title", "SafeArea/Top/Tabs/Bar/Tab0",
                                          "SafeArea/Top/Tabs/Bar/Tab2", "SafeArea/Top/Tabs/Pages/Page0"};
    const std::vector<std::string> middle = {"SafeArea/Middle/Swiper"};
    const std::vector<std::string> bottom = {
        "SafeArea/Bottom/Ripple", "SafeArea/Bottom/TwoLayer/Front", "SafeArea/Bottom/Cost",  "SafeArea/Bottom/Joystick",
        "SafeArea/Bottom/Switch", "SafeArea/Bottom/TapTap",         "SafeArea/Bottom/Status"};
    // 5 pixels on a 540 pixel wide screen and about 14 on one of 1536.
    const float margin = 10 * Unit();
    // Checks that each element keeps the margin to all four screen edges and returns the box
    // around the whole group.
    auto extent = [&](const std::vector<std::string>& paths) {
        // Starts inside out, so the first element's box replaces all four sides.
        Box all{1e9f, 1e9f, -1e9f, -1e9f};
        for (const std::string& path : paths) {
            const Box box = BoxOf(path);
            EXPECT_GE(box.left, margin) << path;
            EXPECT_LE(box.right, shape.width - margin) << path;
            EXPECT_GE(box.bottom, margin) << path;
            EXPECT_LE(box.top, shape.height - margin) << path;
            all = {std::min(all.left, box.left), std::min(all.bottom, box.bottom), std::max(all.right, box.right),
                   std::max(all.top, box.top)};
        }
        return all;
    };
    const Box topGroup = extent(top);
    const Box middleGroup = extent(middle);
    const Box bottomGroup = extent(bottom);
    // With y pointing up, a group's bottom has to lie above the top of the group below it, by more
    // than the margin.
    EXPECT_GT(topGroup.bottom, middleGroup.top + margin);
    EXPECT_GT(middleGroup.bottom, bottomGroup.top + margin);
    // The background covers the whole screen.
    const Box background = BoxOf("Background");
    EXPECT_EQ(background.left, 0);
    EXPECT_EQ(background.bottom, 0);
    EXPECT_EQ(background.right, shape.width);
    EXPECT_EQ(background.top, shape.height);
}

// The ratios are 9:16, 9:20, 3:4, 9:21 and 3:4 again at twice the resolution, which shows that the
// layout scales with the width.
INSTANTIATE_TEST_SUITE_P(PhoneShapes, UIKitShapeTest,
                         ::testing::Values(Shape{540, 960}, Shape{540, 1200}, Shape{768, 1024}, Shape{1080, 2520},
                                           Shape{1536, 2048}),
                         [](const auto& info) { return Name(info.param); });

TEST_F(UIKitSceneTest, TheSafeAreaKeepsTheScreenClearOfCutOutsAndFollowsTheirChanges) {
    Engine::Screen::SetSize(540, 1200);
    // Set before Launch so that the first layout already respects it.
    Engine::Screen::SetSafeArea(Engine::Rect(0, 40, 540, 1100));  // 40 pixels below, 60 above
    Launch();
    StepFrames(2);
    // The safe area ends at 40 + 1100 = 1140. With a unit of 0.5 the title's top is expected at
    // 1130 and the bottom of the status text at 40 + 12 = 52.
    EXPECT_NEAR(BoxOf("SafeArea/Top/Title").top, 1200 - 60 - 20 * Unit(), 0.01f);
    EXPECT_NEAR(BoxOf("SafeArea/Bottom/Status").bottom, 40 + 24 * Unit(), 0.01f);
    EXPECT_EQ(BoxOf("Background").top, 1200);

    // The running scene must pick this up without a new launch: the title moves to 1150 - 10 =
    // 1140 and the status text to 12.
    Engine::Screen::SetSafeArea(Engine::Rect(0, 0, 540, 1150));
    StepFrames(2);
    EXPECT_NEAR(BoxOf("SafeArea/Top/Title").top, 1150 - 20 * Unit(), 0.01f);
    EXPECT_NEAR(BoxOf("SafeArea/Bottom/Status").bottom, 24 * Unit(), 0.01f);
}

// A fixture of its own lets the drawing tests run on fewer shapes than the layout tests.
class UIKitPictureTest : public UIKitSceneTest, public ::testing::WithParamInterface<Shape> {};

TEST_P(UIKitPictureTest, DrawsOffscreen) {
    const Shape shape = GetParam();
    // Has to exist before Launch and outlive both ReadPixels calls. Launch is called directly
    // because LaunchHeadless would remove the backend.
    Engine::Testing::OffscreenGL gl("uikit", shape.width, shape.height);
    ASSERT_TRUE(gl.ok());
    Launch();
    StepFrames(kFrames);
    std::vector<Color32> pixels = Engine::Graphics::backend().ReadPixels(nullptr);
    // Saved before the check, so the picture is there to look at when the check fails.
    Save(pixels, "uikit_popups_" + Name(shape));
    CheckPicture(pixels, true);

    ClosePopups();
    pixels = Engine::Graphics::backend().ReadPixels(nullptr);
    Save(pixels, "uikit_" + Name(shape));
    CheckPicture(pixels, false);
}

INSTANTIATE_TEST_SUITE_P(PhoneShapes, UIKitPictureTest,
                         ::testing::Values(Shape{540, 960}, Shape{540, 1200}, Shape{768, 1024}),
                         [](const auto& info) { return Name(info.param); });

// Runs itself again under Xvfb: the second run draws the scene in a real window of a tall phone's size through the
// desktop host and writes its screenshot, which this run checks.
TEST_F(UIKitSceneTest, DrawsInARealWindowUnderXvfb) {
    constexpr Shape kShape{540, 1200};
    // Set only for the second run, where it holds the path to write to. This branch returns before
    // the fork, so the second run does not start a third.
    if (const char* screenshot = std::getenv("TORVASK_UIKIT_SCREENSHOT")) {
        Engine::DesktopHost::Options options;
        options.width = kShape.width;
        options.height = kShape.height;
        options.frames = kFrames;
        options.screenshotPath = screenshot;
        // The host opens before Launch, so the scene starts with the window's size and backend.
        // Run then draws the frames and writes the screenshot.
        std::unique_ptr<Engine::DesktopHost> host = Engine::DesktopHost::Open(options);
        ASSERT_NE(host, nullptr);
        Launch();
        ASSERT_EQ(host->Run(), 0);
        return;
    }
    const std::string screenshot = std::string(TORVASK_BINARY_DIR) + "/uikit_window.png";
    // A picture left by an earlier run could otherwise pass for the result of this one. Removing a
    // file that does not exist is no error.
    std::filesystem::remove(screenshot);
    // Resolved here because, after the exec, the link would point to another program.
    const std::string self = std::filesystem::read_symlink("/proc/self/exe").string();
    const pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        setenv("TORVASK_UIKIT_SCREENSHOT", screenshot.c_str(), 1);
        setenv("SDL_VIDEODRIVER", "x11", 1);
        setenv("SDL_AUDIODRIVER", "dummy", 1);
        // -a picks a free display number, and the virtual screen is tall enough for the 1200 pixel
        // window. The filter must match this test's full name, or the second run would not reach
        // the branch above.
        execlp("xvfb-run", "xvfb-run", "-a", "-s", "-screen 0 1280x1400x24", self.c_str(),
               "--gtest_filter=UIKitSceneTest.DrawsInARealWindowUnderXvfb", static_cast<char*>(nullptr));
        // Reached only if the exec fails. _exit ends the child without running the rest of the
        // tests or the exit handlers copied from the parent, and the non-zero code fails the
        // assertion below.
        _exit(127);
    }
    int status = 0;
    ASSERT_EQ(waitpid(child, &status, 0), child);
    // A run killed by a signal has no exit code, so WIFEXITED is asked first.
    ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << "the run under Xvfb failed";
    Engine::Texture2D picture;
    ASSERT_TRUE(picture.LoadImageFile(screenshot));
    ASSERT_EQ(picture.width(), kShape.width);
    ASSERT_EQ(picture.height(), kShape.height);
    // The picture is checked against the same scene laid out headless at that size.
    LaunchHeadless(kShape);
    StepFrames(kFrames);
    CheckPicture(picture.GetPixels32(), true);
}

}  // namespace
}  // namespace Kelvane::Testing
