#include <sys/wait.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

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
#include "engine/render/gl/GLRenderBackend.h"
#include "engine/render/gl/GLWindow.h"
#include "engine/ui/CanvasGroup.h"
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

constexpr int kWidth = 540;
constexpr int kHeight = 960;
constexpr int kFrames = 40;

// The UI kit test scene of the game's content, launched, on a phone-sized screen (canvas units are two pixels).
class UIKitSceneTest : public Engine::Testing::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        Engine::Graphics::SetBackend(nullptr);
        Engine::Screen::SetSize(kWidth, kHeight);
        auto& registry = Engine::Registry::Instance();
        Engine::RegisterTypes(registry);
        Kelvane::RegisterTypes(registry);
        Torvask::RegisterTypes(registry);
        for (const auto& error : Engine::Content::Load(std::string(TORVASK_SOURCE_DIR) + "/content"))
            ADD_FAILURE() << error.ToString();
        auto load = Engine::SceneManager::LoadSceneAsync("test/UIKit");
        for (int frame = 0; frame < 10 && !load->isDone(); ++frame)
            StepFrames(1);
        ASSERT_TRUE(load->isDone());
        Root("Launcher")->GetComponent<Core::BaseLauncher>()->Initialize();
        StepFrames(1);
    }
    void TearDown() override {
        Engine::Content::Release();
        EngineTest::TearDown();
        Engine::Graphics::SetBackend(nullptr);
        Engine::Screen::Reset();
    }

    static Engine::GameObject* Root(const char* name) {
        for (Engine::GameObject* root : Engine::Scenes::active().rootObjects()) {
            if (root->name() == name)
                return root;
        }
        return nullptr;
    }
    static Engine::GameObject* Element(const char* path) {
        Engine::GameObject* screen = Root("Screen (Clone)");
        Engine::Transform* found = screen ? screen->transform().Find(path) : nullptr;
        EXPECT_NE(found, nullptr) << path;
        return found ? &found->gameObject() : nullptr;
    }
    // The screen pixel at the centre of an element, or offset from it in canvas units.
    static Vector2 PointOf(const char* path, Vector2 offset = {}) {
        const auto corners = static_cast<Engine::RectTransform&>(Element(path)->transform()).GetWorldCorners();
        return {(corners[0].x + corners[2].x) * 0.5f + offset.x * 0.5f,
                (corners[0].y + corners[2].y) * 0.5f + offset.y * 0.5f};
    }
    static void Tap(Vector2 at) {
        Engine::Input::Queue({0, Engine::PointerAction::Down, at});
        StepFrames(1);
        Engine::Input::Queue({0, Engine::PointerAction::Up, at});
        StepFrames(1);
    }
    static bool Shown(const char* path) {
        Engine::GameObject* object = Element(path);
        return object && object->activeInHierarchy() && Engine::CanvasGroup::AlphaOf(*object) > 0.99f;
    }

    // Checks the picture by colours at known places.
    static void CheckPicture(const std::vector<Color32>& pixels) {
        ASSERT_EQ(pixels.size(), static_cast<size_t>(kWidth * kHeight));
        auto at = [&](Vector2 point) {
            return pixels[static_cast<size_t>(static_cast<int>(point.y) * kWidth + static_cast<int>(point.x))];
        };
        auto near = [](Color32 c, int r, int g, int b, const char* what) {
            EXPECT_NEAR(c.r, r, 12) << what;
            EXPECT_NEAR(c.g, g, 12) << what;
            EXPECT_NEAR(c.b, b, 12) << what;
        };
        near(at({6, 6}), 31, 36, 51, "background");
        near(at(PointOf("Tabs/Pages/Page0", {-400, 60})), 51, 115, 179, "first tab page");
        near(at(PointOf("Swiper/Content/Page0", {-380, 0})), 217, 140, 51, "first swipe page");
        near(at(PointOf("Ripple", {-120, 40})), 51, 179, 89, "ripple button");
        const Color32 cost = at(PointOf("Cost", {-120, 40}));
        EXPECT_LT(cost.r, 200) << "grey price button";
        near(at(PointOf("Joystick/Background/Handle")), 242, 242, 255, "joystick handle");
        // Popup 3 lies over popup 1, which shows at its free corner.
        near(at(PointOf("Popups/Popup3", {150, 30})), 217, 115, 64, "top popup");
        near(at(PointOf("Popups/Popup1", {-200, 170})), 140, 77, 191, "popup underneath");
    }

    static void Save(const std::vector<Color32>& pixels, const std::string& path) {
        const std::vector<uint8_t> png = Engine::EncodePNG(kWidth, kHeight, pixels);
        if (FILE* file = std::fopen(path.c_str(), "wb")) {
            std::fwrite(png.data(), 1, png.size(), file);
            std::fclose(file);
        }
    }
};

TEST_F(UIKitSceneTest, StartsWithTheFirstTabTheFirstSwipePageAndTwoPopupsStacked) {
    StepFrames(20);
    EXPECT_TRUE(Shown("Tabs/Pages/Page0"));
    EXPECT_FALSE(Element("Tabs/Pages/Page1")->activeSelf());
    EXPECT_EQ(Element("Swiper")->GetComponent<UI::SwipeUI::BaseSwiper>()->CurrentIndex(), 0);
    EXPECT_TRUE(Shown("Popups/Popup1"));
    EXPECT_TRUE(Shown("Popups/Popup3"));
    EXPECT_FALSE(Element("Popups/Popup2")->activeSelf());
}

TEST_F(UIKitSceneTest, TapsSwitchTabsPressButtonsAndClosePopups) {
    StepFrames(20);
    Tap(PointOf("Tabs/Bar/Tab2"));
    EXPECT_TRUE(Shown("Tabs/Pages/Page2"));
    EXPECT_FALSE(Element("Tabs/Pages/Page0")->activeSelf());

    Tap(PointOf("Ripple"));
    EXPECT_EQ(Element("Status")->GetComponent<Engine::Text>()->text(), "Ripple clicked");
    Tap(PointOf("Cost"));  // grey: deaf
    EXPECT_EQ(Element("Status")->GetComponent<Engine::Text>()->text(), "Ripple clicked");

    Tap(PointOf("Popups/Popup3/Content/Close"));
    StepFrames(20);
    EXPECT_FALSE(Element("Popups/Popup3")->activeSelf());
    EXPECT_TRUE(Shown("Popups/Popup1"));
    Tap(PointOf("Popups/Popup1/Content/Close"));
    StepFrames(20);
    EXPECT_FALSE(Element("Popups/Popup1")->activeSelf());
}

TEST_F(UIKitSceneTest, DrawsOffscreen) {
    Engine::Testing::OffscreenGL gl("uikit", kWidth, kHeight);
    ASSERT_TRUE(gl.ok());
    StepFrames(kFrames);
    const std::vector<Color32> pixels = Engine::Graphics::backend().ReadPixels(nullptr);
    Save(pixels, std::string(TORVASK_BINARY_DIR) + "/uikit_offscreen.png");
    CheckPicture(pixels);
}

// Runs itself again under Xvfb: the second run draws the scene in a real window through the desktop host and writes
// its screenshot, which this run checks.
TEST_F(UIKitSceneTest, DrawsInARealWindowUnderXvfb) {
    if (const char* screenshot = std::getenv("TORVASK_UIKIT_SCREENSHOT")) {
        Engine::DesktopHost::Options options;
        options.width = kWidth;
        options.height = kHeight;
        options.frames = kFrames;
        options.screenshotPath = screenshot;
        std::unique_ptr<Engine::DesktopHost> host = Engine::DesktopHost::Open(options);
        ASSERT_NE(host, nullptr);
        ASSERT_EQ(host->Run(), 0);
        return;
    }
    const std::string screenshot = std::string(TORVASK_BINARY_DIR) + "/uikit_window.png";
    std::filesystem::remove(screenshot);
    const std::string self = std::filesystem::read_symlink("/proc/self/exe").string();
    const pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        setenv("TORVASK_UIKIT_SCREENSHOT", screenshot.c_str(), 1);
        setenv("SDL_VIDEODRIVER", "x11", 1);
        setenv("SDL_AUDIODRIVER", "dummy", 1);
        execlp("xvfb-run", "xvfb-run", "-a", "-s", "-screen 0 1280x1024x24", self.c_str(),
               "--gtest_filter=UIKitSceneTest.DrawsInARealWindowUnderXvfb", static_cast<char*>(nullptr));
        _exit(127);
    }
    int status = 0;
    ASSERT_EQ(waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << "the run under Xvfb failed";
    Engine::Texture2D picture;
    ASSERT_TRUE(picture.LoadImageFile(screenshot));
    ASSERT_EQ(picture.width(), kWidth);
    ASSERT_EQ(picture.height(), kHeight);
    CheckPicture(picture.GetPixels32());
}

}  // namespace
}  // namespace Kelvane::Testing
