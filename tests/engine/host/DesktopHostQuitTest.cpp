#include <gtest/gtest.h>

#include <SDL2/SDL.h>

#include <cstdlib>
#include <memory>

#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/host/DesktopHost.h"
#include "tests/support/EngineTest.h"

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

}  // namespace
}  // namespace Engine
