#include <gtest/gtest.h>

#include <SDL2/SDL.h>

#include <cstdlib>
#include <memory>
#include <vector>

#include "engine/core/Application.h"
#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/host/DesktopHost.h"
#include "tests/support/EngineTest.h"
#include "tests/support/TempFolder.h"

namespace Engine {
namespace {

class QuitProbe : public Behaviour {
public:
    void OnApplicationQuit() override { ++quits; }
    int quits = 0;
};

struct QuitCase {
    const char* name;
    int frames;        // 0: until the window closes
    bool closeWindow;  // the window is closed before the first frame
    int expectedFrames;
};

// Notes each frame's step and real time, and ends the game after `frames` frames.
class FrameProbe : public Behaviour {
public:
    int frames = 0;
    std::vector<float> steps;
    std::vector<Uint64> clock;
    void Update() override {
        steps.push_back(Time::unscaledDeltaTime());
        clock.push_back(SDL_GetPerformanceCounter());
        if (static_cast<int>(steps.size()) == frames)
            Application::Quit();
    }
};

class DesktopHostQuitTest : public Testing::EngineTest, public ::testing::WithParamInterface<QuitCase> {};
class DesktopHostRecordTest : public Testing::EngineTest {};

// However the window loop ends, the game hears that it quits, once.
TEST_P(DesktopHostQuitTest, TheEndOfTheLoopTellsTheGameItQuits) {
    setenv("SDL_VIDEODRIVER", "offscreen", 0);
    setenv("SDL_AUDIODRIVER", "dummy", 0);
    QuitProbe* probe = GameObject::Create("Probe")->AddComponent<QuitProbe>();
    DesktopHost::Options options;
    options.frames = GetParam().frames;
    std::unique_ptr<DesktopHost> host = DesktopHost::Open(options);
    if (!host)
        GTEST_SKIP() << "no OpenGL window";
    if (GetParam().closeWindow) {
        SDL_Event quit{};
        quit.type = SDL_QUIT;
        SDL_PushEvent(&quit);
    }
    EXPECT_EQ(host->Run(), 0);
    EXPECT_EQ(probe->quits, 1);
    EXPECT_EQ(Time::frameCount(), GetParam().expectedFrames);
}

INSTANTIATE_TEST_SUITE_P(Ends, DesktopHostQuitTest,
                         ::testing::Values(QuitCase{"LastFrame", 3, false, 3}, QuitCase{"WindowClosed", 0, true, 1}),
                         [](const auto& info) { return std::string(info.param.name); });

// A recording that could not be kept is refused before the session starts.
TEST_F(DesktopHostRecordTest, AnUnwritableRecordPathEndsTheRunBeforeItsFirstFrame) {
    setenv("SDL_VIDEODRIVER", "offscreen", 0);
    setenv("SDL_AUDIODRIVER", "dummy", 0);
    DesktopHost::Options options;
    options.frames = 3;
    options.recordPath = "/nonexistent-folder/session.log";
    std::unique_ptr<DesktopHost> host = DesktopHost::Open(options);
    if (!host)
        GTEST_SKIP() << "no OpenGL window";
    LogCapture log;
    EXPECT_EQ(host->Run(), 1);
    EXPECT_EQ(Time::frameCount(), 0);
    EXPECT_TRUE(log.Contains("Input log '/nonexistent-folder/session.log': cannot write", LogLevel::Error));
}

// A recorded session steps what a headless replay steps, 1/60 s a frame, and keeps to real time while it does.
TEST_F(DesktopHostRecordTest, ARecordedSessionStepsFixedFramesPacedToRealTime) {
    setenv("SDL_VIDEODRIVER", "offscreen", 0);
    setenv("SDL_AUDIODRIVER", "dummy", 0);
    FrameProbe* probe = GameObject::Create("Probe")->AddComponent<FrameProbe>();
    probe->frames = 30;
    DesktopHost::Options options;
    options.recordPath = Testing::FreshTempFolder("record").string() + "/session.input";
    std::unique_ptr<DesktopHost> host = DesktopHost::Open(options);
    if (!host)
        GTEST_SKIP() << "no OpenGL window";
    Application::SetTargetFrameRate(1000);  // the recording's pace, not the frame-rate setting, decides
    EXPECT_EQ(host->Run(), 0);
    ASSERT_EQ(probe->steps.size(), 30u);
    for (float step : probe->steps)
        EXPECT_FLOAT_EQ(step, 1.0f / 60.0f);
    const double real = static_cast<double>(probe->clock.back() - probe->clock.front()) /
                        static_cast<double>(SDL_GetPerformanceFrequency());
    EXPECT_GE(real, 29.0 / 60.0 * 0.95) << "29 frames of 1/60 s took " << real << " s";
}

}  // namespace
}  // namespace Engine
