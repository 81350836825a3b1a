/*
 * Drives the game's advertising test scenes end to end, by taps on their buttons, and checks what
 * the panel counted and which overlay is up. Open must come first in a test: it loads the scene
 * and initialises its launcher, and the lookups by path work on what that left in the scenes.
 * Three of the tests share one input log, which the first writes and the other two replay. Its
 * entries are tied to frame numbers, so the recording and the replays start from the same Open and
 * step frames in the same way.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "engine/content/SceneManager.h"
#include "engine/core/GameObject.h"
#include "engine/core/RectTransform.h"
#include "engine/core/Scene.h"
#include "engine/core/Screen.h"
#include "engine/core/Time.h"
#include "engine/host/DesktopHost.h"
#include "engine/input/Input.h"
#include "engine/input/InputLog.h"
#include "engine/platform/Advertising.h"
#include "engine/platform/SimulatedAdvertising.h"
#include "engine/render/Graphics.h"
#include "engine/render/Texture2D.h"
#include "framework/core/BaseLauncher.h"
#include "services/ads/AbstractMediation.h"
#include "services/ads/Ads.h"
#include "services/ads/AdsTestPanel.h"
#include "tests/services/ServiceTest.h"
#include "tests/support/XvfbRun.h"

namespace Torvask::Testing {
namespace {

constexpr int kWidth = 540;
constexpr int kHeight = 960;
const std::string kRewardedLog = std::string(TORVASK_SOURCE_DIR) + "/tests/content/services/ads/rewarded.input";

// An advertising test scene of the game's content, launched on a phone-sized screen (canvas units are two pixels).
class AdsSceneTest : public ServiceTest {
protected:
    // Starts from no graphics backend and a fixed screen size, so that layout, and with it the
    // points that are tapped, is the same in the recording and the replays.
    void Open(const char* scene) {
        Engine::Graphics::SetBackend(nullptr);
        Engine::Screen::SetSize(kWidth, kHeight);
        LoadGameContent();
        auto load = Engine::SceneManager::LoadSceneAsync(scene);
        // The load gets at most ten frames, so one that never finishes fails the assertion below
        // instead of hanging the test.
        for (int frame = 0; frame < 10 && !load->isDone(); ++frame)
            StepFrames(1);
        ASSERT_TRUE(load->isDone());
        Find("Launcher")->GetComponent<Kelvane::Core::BaseLauncher>()->Initialize();
        StepFrames(1);
    }
    void TearDown() override {
        // Input, like the graphics backend, is shared by the whole process: an empty log takes the
        // place of one that a failed test left half replayed.
        Engine::Input::Replay({});
        Engine::Graphics::SetBackend(nullptr);
        ServiceTest::TearDown();
    }

    // Splits the path at its first slash: "AdsTest (Clone)/Panel/Rewarded" looks for the root
    // "AdsTest (Clone)" and then for "Panel/Rewarded" below it. The path therefore needs a slash.
    // When nothing is found it records a failure and returns null.
    static Engine::GameObject* Element(const std::string& path) {
        const size_t slash = path.find('/');
        Engine::GameObject* root = FindRoot(path.substr(0, slash));
        Engine::Transform* found = root ? root->transform().Find(path.substr(slash + 1)) : nullptr;
        EXPECT_NE(found, nullptr) << path;
        return found ? &found->gameObject() : nullptr;
    }
    // Corners 0 and 2 lie opposite each other, so their midpoint is the centre: (100, 200) and
    // (300, 260) give (200, 230). The object must have a RectTransform, as the cast is not
    // checked.
    static Engine::Vector2 PointOf(Engine::GameObject& object) {
        const auto corners = static_cast<Engine::RectTransform&>(object.transform()).GetWorldCorners();
        return {(corners[0].x + corners[2].x) * 0.5f, (corners[0].y + corners[2].y) * 0.5f};
    }
    // Press and release go into separate frames, so a tap takes two frames of the session.
    static void Tap(Engine::Vector2 at) {
        Engine::Input::Queue({0, Engine::PointerAction::Down, at});
        StepFrames(1);
        Engine::Input::Queue({0, Engine::PointerAction::Up, at});
        StepFrames(1);
    }
    // Casting to a reference makes this throw std::bad_cast when the current service is not the
    // simulated one.
    static Engine::SimulatedAdvertising& Simulation() {
        return dynamic_cast<Engine::SimulatedAdvertising&>(Engine::Advertising::Service());
    }
    static AdsTestPanel& Panel(const char* root) {
        return *Element(std::string(root) + "/Panel")->GetComponent<AdsTestPanel>();
    }
    // The frame of the log's first press.
    static int FirstPress(const Engine::InputLog& log) { return log.entries().front().frame; }
};

// Records tests/content/services/ads/rewarded.input again: run with TORVASK_RECORD_ADS=1. The session waits for a
// rewarded advertisement, taps the rewarded button, watches to the end of the countdown and taps the close button.
TEST_F(AdsSceneTest, RecordsTheRewardedSessionWhenAsked) {
    // Skipped in ordinary runs because it overwrites the log that the two tests below read.
    if (!std::getenv("TORVASK_RECORD_ADS"))
        GTEST_SKIP() << "set TORVASK_RECORD_ADS=1 to record the rewarded session again";
    Open("test/Ads");
    Engine::InputLog log(kWidth, kHeight);
    Engine::Input::StartRecording(&log);
    Ads& ads = *Element("AdsTest (Clone)/Front")->GetComponent<Ads>();
    // Waits at most 1,800 frames, 30 s at 60 a second, for the first advertisement to load.
    for (int frame = 0; frame < 60 * 30 && !ads.Mediation()->IsRewardedAvailable(); ++frame)
        StepFrames(1);
    StepSeconds(0.5f);
    Tap(PointOf(*Element("AdsTest (Clone)/Panel/Rewarded")));
    // The half second on top of the show length puts the close tap after the countdown's end.
    StepSeconds(Simulation().settings().rewarded.showLength + 0.5f);
    Tap(PointOf(*Element("Advertisement/Shade/Close")));
    Engine::Input::StopRecording();
    std::string error;
    ASSERT_TRUE(log.Save(kRewardedLog, error)) << error;
}

// The recorded session replayed headless: the overlay comes up, the reward is earned once, the close ends it.
TEST_F(AdsSceneTest, TheRecordedRewardedSessionEarnsOneRewardAndCloses) {
    Open("test/Ads");
    Engine::InputLog log;
    std::string error;
    ASSERT_TRUE(Engine::InputLog::Load(kRewardedLog, log, error)) << error;
    Engine::Input::Replay(log);
    AdsTestPanel& panel = Panel("AdsTest (Clone)");
    // The tap's release came one frame after its press, so ten frames on, the tap is complete and
    // the overlay has had time to appear.
    while (Engine::Time::frameCount() < FirstPress(log) + 10)
        StepFrames(1);
    ASSERT_NE(Simulation().showing(), nullptr) << "the overlay is up after the tap";
    EXPECT_EQ(panel.lastCallback(), "shown");
    EXPECT_EQ(panel.rewards(), 0);
    // Ends before the recorded close tap. The recording waited 30 frames longer than the show
    // length, counted from 2 frames after the press; this wait counts from 10 after it, which
    // leaves 22 frames to look at the reward alone.
    StepSeconds(Simulation().settings().rewarded.showLength);
    EXPECT_EQ(panel.rewards(), 1);
    while (Engine::Input::replaying())
        StepFrames(1);
    // The front handles one queued callback a tick, so the close needs a few frames to reach the
    // panel.
    StepFrames(5);
    EXPECT_EQ(Simulation().showing(), nullptr);
    EXPECT_EQ(panel.rewards(), 1);
    EXPECT_EQ(panel.lastCallback(), "closed");
}

// Runs itself again under Xvfb: the second run replays the session in a real window up to the overlay's countdown
// and writes its screenshot, which this run checks by colours.
TEST_F(AdsSceneTest, TheOverlayDrawsInARealWindowUnderXvfb) {
    Engine::InputLog log;
    std::string error;
    ASSERT_TRUE(Engine::InputLog::Load(kRewardedLog, log, error)) << error;
    // 90 frames are 1.5 s after the press, while the countdown is still running.
    const int shotFrame = FirstPress(log) + 90;
    if (const char* screenshot = std::getenv("TORVASK_ADS_SCREENSHOT")) {
        Open("test/Ads");
        Engine::DesktopHost::Options options;
        options.width = kWidth;
        options.height = kHeight;
        // Open has already stepped some frames, and the log counts those too. With the press at
        // frame 200 and the count at 4, the window runs 290 - 4 = 286 frames.
        options.frames = shotFrame - Engine::Time::frameCount();
        options.screenshotPath = screenshot;
        options.replayPath = kRewardedLog;
        std::unique_ptr<Engine::DesktopHost> host = Engine::DesktopHost::Open(options);
        ASSERT_NE(host, nullptr);
        ASSERT_EQ(host->Run(), 0);
        // The inner run ends here; going on would make it start a further run of itself.
        return;
    }
    const std::string screenshot = std::string(TORVASK_BINARY_DIR) + "/ads_overlay_window.png";
    // A picture left by an earlier run must not pass for this one's.
    std::filesystem::remove(screenshot);
    // The name has to match this test's own, since it selects what the inner run executes.
    ASSERT_TRUE(Engine::Testing::RunSelfUnderXvfb("AdsSceneTest.TheOverlayDrawsInARealWindowUnderXvfb",
                                                  "TORVASK_ADS_SCREENSHOT", screenshot))
        << "the run under Xvfb failed";
    Engine::Texture2D picture;
    ASSERT_TRUE(picture.LoadImageFile(screenshot));
    ASSERT_EQ(picture.width(), kWidth);
    ASSERT_EQ(picture.height(), kHeight);
    const std::vector<Engine::Color32> pixels = picture.GetPixels32();
    // Rows from the bottom, as the engine reads pixels.
    auto at = [&](int x, int y) { return pixels[static_cast<size_t>(y * kWidth + x)]; };
    // Each channel may be off by 14, so a red of 41 accepts 27 to 55.
    auto near = [](Engine::Color32 c, int r, int g, int b, const char* what) {
        EXPECT_NEAR(c.r, r, 14) << what;
        EXPECT_NEAR(c.g, g, 14) << what;
        EXPECT_NEAR(c.b, b, 14) << what;
    };
    near(at(100, 700), 41, 107, 158, "the advertisement's body");
    // With rows counted from the bottom, 935 of 960 is 25 pixels below the top edge.
    near(at(455, 935), 230, 230, 235, "the close button");
    near(at(10, 20), 8, 8, 13, "the shade over the panel");
}

// The development back-end driven by the mock screens: a completed rewarded advertisement earns and closes, a
// cancelled one only closes, and the interstitial mock closes its advertisement.
TEST_F(AdsSceneTest, TheMockScreensCompleteAndCancelTheDevelopmentBackEndsAdvertisements) {
    Open("test/AdsMock");
    AdsTestPanel& panel = Panel("AdsMockTest (Clone)");
    auto shown = [](const char* mock) {
        return Element(std::string("AdsMockTest (Clone)/Mocks/") + mock + "/Picture")->activeSelf();
    };
    EXPECT_FALSE(shown("RewardMock"));
    EXPECT_FALSE(shown("InterstitialMock"));
    ASSERT_NE(FindRoot("EditorAds"), nullptr) << "the relay is still there";

    struct Case {
        const char* button;
        int rewards;
    };
    // The panel's count runs on through both cases: Complete takes it from 0 to 1, and Cancel must
    // leave it at 1.
    for (const Case& c : {Case{"Complete", 1}, Case{"Cancel", 1}}) {
        SCOPED_TRACE(c.button);
        StepFrames(10);
        Tap(PointOf(*Element("AdsMockTest (Clone)/Panel/Rewarded")));
        EXPECT_TRUE(shown("RewardMock"));
        Tap(PointOf(*Element(std::string("AdsMockTest (Clone)/Mocks/RewardMock/Picture/") + c.button)));
        // Gives the queued callbacks their ticks before the panel is read, and the next
        // advertisement time to load.
        StepFrames(10);
        EXPECT_FALSE(shown("RewardMock"));
        EXPECT_EQ(panel.rewards(), c.rewards);
        EXPECT_EQ(panel.lastCallback(), "closed");
    }

    StepFrames(10);
    Tap(PointOf(*Element("AdsMockTest (Clone)/Panel/Interstitial")));
    EXPECT_TRUE(shown("InterstitialMock"));
    Tap(PointOf(*Element("AdsMockTest (Clone)/Mocks/InterstitialMock/Picture/Close")));
    StepFrames(10);
    EXPECT_FALSE(shown("InterstitialMock"));
    EXPECT_TRUE(shown("BannerMock")) << "the banner showed once it loaded";
}

}  // namespace
}  // namespace Torvask::Testing
