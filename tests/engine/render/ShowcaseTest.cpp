/*
 * Draws a whole scene from the game's content and checks the resulting picture, once in an
 * offscreen OpenGL context and once in a real window. The fixture registers the types, loads the
 * content and activates the scene; both tests then run the same number of frames at the same size
 * and pass their pixels to CheckPicture. That function finds objects by name in the active scene,
 * so the scene must still be loaded when it runs. The window test starts a second process and
 * shares only a screenshot file with it.
 */
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "BakedSkinMesh/BakedSkinMeshTypes.h"
#include "engine/content/Content.h"
#include "engine/content/EngineTypes.h"
#include "engine/content/SceneManager.h"
#include "engine/core/RectTransform.h"
#include "engine/core/Scene.h"
#include "engine/host/DesktopHost.h"
#include "engine/reflect/Registry.h"
#include "engine/render/gl/GLRenderBackend.h"
#include "engine/render/gl/GLWindow.h"
#include "framework/FrameworkTypes.h"
#include "screens/GameTypes.h"
#include "tests/engine/render/RenderFixture.h"
#include "tests/support/OffscreenGL.h"

namespace Engine::Testing {
namespace {

constexpr int kWidth = 540;
constexpr int kHeight = 960;
// Shared by both tests, so that moving things such as the particles have had the same number of
// frames in either picture.
constexpr int kFrames = 30;

// The showcase scene of the game's content, loaded and activated.
class ShowcaseTest : public RenderTest {
protected:
    void SetUp() override {
        RenderTest::SetUp();
        // Replaces the 100x100 screen of the base fixture before the scene loads, so that the
        // camera and the interface are laid out for the size of the picture.
        Screen::SetSize(kWidth, kHeight);
        RegisterTypes(Registry::Instance());
        // The game's content also holds framework and game objects.
        Kelvane::RegisterTypes(Registry::Instance());
        Torvask::RegisterTypes(Registry::Instance());
        RegisterBakedSkinMeshTypes(Registry::Instance());
        // Each content error becomes a failure of its own without stopping the loop, so one run
        // lists them all.
        for (const ContentError& error : Content::Load(std::string(TORVASK_SOURCE_DIR) + "/content")) {
            ADD_FAILURE() << error.ToString();
        }
        auto load = SceneManager::LoadSceneAsync("test/Showcase");
        // Loading makes progress only while frames run. The limit of 10 turns a load that never
        // finishes into a failure instead of a hang.
        for (int frame = 0; frame < 10 && !load->isDone(); ++frame)
            StepFrames(1);
        ASSERT_TRUE(load->isDone());
    }
    void TearDown() override {
        Content::Release();
        RenderTest::TearDown();
    }

    // Pixel of a world point seen by the main camera.
    static std::pair<int, int> At(const Vector3& world) {
        const Vector3 screen = Camera::main()->WorldToScreenPoint(world);
        // The fraction is cut off to get a pixel. Screen points and pixel rows count in the same
        // direction, so the result indexes the picture without a flip.
        return {static_cast<int>(screen.x), static_cast<int>(screen.y)};
    }
    static Vector3 PositionOf(const char* name) {
        // Looks at root objects only. An unknown name fails the test but returns the origin, so
        // the remaining checks still run.
        for (GameObject* root : Scenes::active().rootObjects()) {
            if (root->name() == name)
                return root->transform().position();
        }
        ADD_FAILURE() << "no object " << name;
        return {};
    }
    // Screen rectangle of an interface element, by path from the canvas.
    static Rect ScreenRectOf(const char* path) {
        for (GameObject* root : Scenes::active().rootObjects()) {
            if (root->name() != "Canvas")
                continue;
            Transform* found = root->transform().Find(path);
            if (!found)
                break;
            // Corners 0 and 2 are opposite, which is enough for the rectangle, and they are used
            // directly as screen pixels. The path must lead to an element with a RectTransform,
            // since the cast does not check it.
            const auto corners = static_cast<RectTransform*>(found)->GetWorldCorners();
            return Rect::MinMaxRect(corners[0].x, corners[0].y, corners[2].x, corners[2].y);
        }
        ADD_FAILURE() << "no element " << path;
        return {};
    }

    // Checks the picture by colours at known places: not a byte-exact image.
    static void CheckPicture(const std::vector<Color32>& pixels) {
        // The size is settled first, because the lambda below indexes the pixels without a check.
        ASSERT_EQ(pixels.size(), static_cast<size_t>(kWidth * kHeight));
        auto pixel = [&](int x, int y) { return pixels[static_cast<size_t>(y * kWidth + x)]; };
        auto count = [&](const Rect& area, auto&& match) {
            int hits = 0;
            for (int y = static_cast<int>(area.yMin()); y < static_cast<int>(area.yMax()); ++y) {
                for (int x = static_cast<int>(area.xMin()); x < static_cast<int>(area.xMax()); ++x) {
                    // Parts of the area outside the picture are skipped, so a rectangle that hangs
                    // over the edge is still counted correctly.
                    if (x >= 0 && y >= 0 && x < kWidth && y < kHeight && match(pixel(x, y)))
                        ++hits;
                }
            }
            return hits;
        };
        const Color32 background = pixel(8, kHeight - 8);
        EXPECT_NEAR(background.r, 31, 2);
        EXPECT_NEAR(background.g, 36, 2);
        EXPECT_NEAR(background.b, 51, 2);

        const auto [redX, redY] = At(PositionOf("Red Cube"));
        const Color32 red = pixel(redX, redY);
        // Channels are compared with each other and not with fixed values, so lighting may change
        // the brightness without failing the test.
        EXPECT_GT(red.r, red.g + 60) << "red cube";
        EXPECT_GT(red.r, red.b + 60) << "red cube";
        const auto [greenX, greenY] = At(PositionOf("Green Sphere"));
        const Color32 green = pixel(greenX, greenY);
        EXPECT_GT(green.g, green.r + 60) << "green sphere";
        const auto [blueX, blueY] = At(PositionOf("Flashing Cube"));
        const Color32 flash = pixel(blueX, blueY);
        EXPECT_GT(flash.b, flash.r + 30) << "flashing cube";
        EXPECT_GT(flash.r, 60) << "flashing cube: the fill lightens it";
        const auto [starX, starY] = At(PositionOf("Star"));
        const Color32 star = pixel(starX, starY);
        EXPECT_GT(star.r, 200) << "star";
        EXPECT_GT(star.g, 150) << "star";
        EXPECT_LT(star.b, 100) << "star";
        // The line crosses the middle of the view; the sparks rise from below it.
        const auto [lineX, lineY] = At({0, 0, 0});
        // Looks at 4x12 pixels around the centre and wants more than 6 matches, which leaves room
        // for a thin line that lands a pixel or two off.
        EXPECT_GT(count(Rect(static_cast<float>(lineX) - 2, static_cast<float>(lineY) - 6, 4, 12),
                        [](Color32 c) { return c.b > 180 && (c.r > 120 || c.g > 120); }),
                  6)
            << "line";
        const auto [sparkX, sparkY] = At(PositionOf("Sparks") + Vector3(0, 0.8f, 0));
        // Single sparks have no fixed place, so more than 30 warm pixels anywhere in an 80x80 area
        // are enough.
        EXPECT_GT(count(Rect(static_cast<float>(sparkX) - 40, static_cast<float>(sparkY) - 40, 80, 80),
                        [](Color32 c) { return c.r > 150 && c.r > c.b + 60; }),
                  30)
            << "particles";

        // The panel, the button, white text in the title and the star inline in the rich text.
        const Rect panel = ScreenRectOf("Panel");
        const Color32 inside = pixel(static_cast<int>(panel.xMin() + 20), static_cast<int>(panel.center().y - 60));
        // The expected blue is the panel's 0.35 blended at 0.92 opacity over the background's 51:
        // 82.11 + 4.08, cut to 86, so 80 to 92 passes.
        EXPECT_NEAR(inside.b, static_cast<int>(0.35f * 0.92f * 255 + 0.08f * 51), 6) << "panel";
        const Rect button = ScreenRectOf("Panel/Play Button");
        const Color32 play = pixel(static_cast<int>(button.xMin() + 12), static_cast<int>(button.center().y));
        EXPECT_GT(play.g, play.r + 80) << "button";
        // Text is judged by the number of bright pixels, since the exact shape and smoothing of
        // the glyphs may vary.
        EXPECT_GT(count(ScreenRectOf("Panel/Title"), [](Color32 c) { return c.r > 220 && c.g > 220 && c.b > 220; }),
                  200)
            << "title text";
        EXPECT_GT(count(ScreenRectOf("Panel/Play Button"), [](Color32 c) { return c.r > 220 && c.b > 220; }), 100)
            << "button label";
        const Rect rich = ScreenRectOf("Panel/Rich Text");
        EXPECT_GT(count(rich, [](Color32 c) { return c.r > 220 && c.g > 180 && c.b < 90; }), 100) << "gold and star";
        EXPECT_GT(count(rich, [](Color32 c) { return c.r > 200 && c.g < 60 && c.b < 60; }), 50) << "red word";
    }

    static void Save(const std::vector<Color32>& pixels, const std::string& name) {
        const std::vector<uint8_t> png = EncodePNG(kWidth, kHeight, pixels);
        FILE* file = std::fopen((std::string(TORVASK_BINARY_DIR) + "/" + name).c_str(), "wb");
        // The saved picture is only there to be looked at, so failing to open the file does not
        // fail the test.
        if (!file)
            return;
        std::fwrite(png.data(), 1, png.size(), file);
        std::fclose(file);
    }
};

TEST_F(ShowcaseTest, DrawsOffscreen) {
    // Must exist before the frames are stepped and stay alive until the pixels have been read
    // back.
    Testing::OffscreenGL gl("showcase", kWidth, kHeight);
    ASSERT_TRUE(gl.ok());
    StepFrames(kFrames);
    const std::vector<Color32> pixels = Graphics::backend().ReadPixels(nullptr);
    // Saved before the check, so the picture is on disk even when the check fails.
    Save(pixels, "showcase_offscreen.png");
    CheckPicture(pixels);
}

// Runs itself again under Xvfb: the second run draws the scene in a real window through the desktop host and writes
// its screenshot, which this run checks.
TEST_F(ShowcaseTest, DrawsInARealWindowUnderXvfb) {
    // The variable is set only for the second run. That run stops after the host has finished and
    // leaves judging the screenshot to the first one.
    if (const char* screenshot = std::getenv("TORVASK_SHOWCASE_SCREENSHOT")) {
        DesktopHost::Options options;
        options.width = kWidth;
        options.height = kHeight;
        options.frames = kFrames;
        options.screenshotPath = screenshot;
        std::unique_ptr<DesktopHost> host = DesktopHost::Open(options);
        ASSERT_NE(host, nullptr);
        ASSERT_EQ(host->Run(), 0);
        return;
    }
    const std::string screenshot = std::string(TORVASK_BINARY_DIR) + "/showcase_window.png";
    // A screenshot left by an earlier run could otherwise pass the check although the window drew
    // nothing.
    std::filesystem::remove(screenshot);
    // On Linux this link names the running executable, so the second run uses the same test
    // binary.
    const std::string self = std::filesystem::read_symlink("/proc/self/exe").string();
    const pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        // Set in the child only and inherited through exec. The x11 driver makes SDL use the
        // virtual display, and the dummy audio driver removes the need for a sound device.
        setenv("TORVASK_SHOWCASE_SCREENSHOT", screenshot.c_str(), 1);
        setenv("SDL_VIDEODRIVER", "x11", 1);
        setenv("SDL_AUDIODRIVER", "dummy", 1);
        // The option -a picks a free display number, the 1280x1024 screen has room for the 540x960
        // window, and the filter keeps the second run to this one test.
        execlp("xvfb-run", "xvfb-run", "-a", "-s", "-screen 0 1280x1024x24", self.c_str(),
               "--gtest_filter=ShowcaseTest.DrawsInARealWindowUnderXvfb", static_cast<char*>(nullptr));
        // Reached only if exec fails, for example when xvfb-run is not installed. _exit ends the
        // forked copy at once, so it does not carry on as a second test runner, and 127 makes the
        // status check in the parent fail.
        _exit(127);
    }
    int status = 0;
    ASSERT_EQ(waitpid(child, &status, 0), child);
    // The exit status means something only after a normal exit, so that is tested first. A failed
    // assertion in the second run also ends up here as a nonzero status.
    ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << "the run under Xvfb failed";
    Texture2D picture;
    ASSERT_TRUE(picture.LoadImageFile(screenshot));
    ASSERT_EQ(picture.width(), kWidth);
    ASSERT_EQ(picture.height(), kHeight);
    CheckPicture(picture.GetPixels32());
}

}  // namespace
}  // namespace Engine::Testing
