/*
 * Drives the input system by queueing pointer events, stepping frames and reading back the touches
 * or fingers each frame shows. The same path is then recorded to a log, turned into text, parsed
 * and replayed on a screen of another size, where the touches must match frame for frame. The
 * remaining tests feed the log parser and the file loader bad input and check both the message and
 * that the target log is left untouched.
 */
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "engine/core/Screen.h"
#include "engine/input/Fingers.h"
#include "engine/input/Input.h"
#include "engine/input/InputLog.h"
#include "tests/support/EngineTest.h"
#include "tests/support/TempFolder.h"

namespace Engine {
namespace {

class InputTest : public Testing::EngineTest {
protected:
    // The over-interface test and the screen size are static state, so they are put back here or
    // they would carry over into the next test.
    void TearDown() override {
        EngineTest::TearDown();
        Fingers::SetOverGuiTest(nullptr);
        Screen::Reset();
    }

    static void Press(int id, float x, float y) { Input::Queue({id, PointerAction::Down, {x, y}}); }
    static void Move(int id, float x, float y) { Input::Queue({id, PointerAction::Move, {x, y}}); }
    static void Release(int id, float x, float y) { Input::Queue({id, PointerAction::Up, {x, y}}); }

    // The touches of the current frame as "id:phase" words.
    static std::string Touches() {
        // Indexed by the numeric value of the touch phase, so the words must stay in the order of
        // that enum.
        static const char* kPhases[] = {"began", "moved", "stationary", "ended", "canceled"};
        std::string out;
        for (const Touch& touch : Input::touches()) {
            out += (out.empty() ? "" : " ") + std::to_string(touch.fingerId) + ":" +
                   kPhases[static_cast<int>(touch.phase)];
        }
        return out;
    }
};

TEST_F(InputTest, PointerGoesThroughItsPhasesOneChangePerFrame) {
    Press(0, 10, 20);
    StepFrames(1);
    EXPECT_EQ(Touches(), "0:began");
    EXPECT_TRUE(Input::pointerDown());
    EXPECT_TRUE(Input::pointerHeld());

    Move(0, 15, 20);
    Move(0, 30, 25);
    StepFrames(1);
    EXPECT_EQ(Touches(), "0:moved");
    // Both moves fall into one frame, and the delta spans them: from (10, 20), where the last
    // frame left the pointer, to (30, 25).
    EXPECT_EQ(Input::GetTouch(0).deltaPosition, Vector2(20, 5));
    EXPECT_FALSE(Input::pointerDown());

    StepFrames(1);
    EXPECT_EQ(Touches(), "0:stationary");

    Release(0, 40, 25);
    StepFrames(1);
    EXPECT_EQ(Touches(), "0:ended");
    EXPECT_TRUE(Input::pointerUp());
    EXPECT_FALSE(Input::pointerHeld());

    StepFrames(1);
    EXPECT_EQ(Touches(), "");
    // The touch is gone by now, but the pointer position keeps the place of the last release.
    EXPECT_EQ(Input::pointerPosition(), Vector2(40, 25));

    // A press, drag and release that all arrive before one frame are spread over two; the drag joins the release.
    Press(1, 0, 0);
    Move(1, 5, 0);
    Release(1, 9, 0);
    std::vector<std::string> frames;
    for (int i = 0; i < 4; ++i) {
        StepFrames(1);
        frames.push_back(Touches());
    }
    EXPECT_EQ(frames, (std::vector<std::string>{"1:began", "1:ended", "", ""}));
    EXPECT_EQ(Input::pointerPosition(), Vector2(9, 0));
}

TEST_F(InputTest, MultiTouchSwitch) {
    Press(0, 0, 0);
    Press(1, 50, 50);
    StepFrames(1);
    EXPECT_EQ(Touches(), "0:began 1:began");
    Release(0, 0, 0);
    Release(1, 0, 0);
    // The first frame reports both touches as ended and the second drops them, so the switch below
    // starts with no finger tracked.
    StepFrames(2);

    Input::SetMultiTouchEnabled(false);
    Press(0, 0, 0);
    Press(1, 50, 50);
    StepFrames(1);
    EXPECT_EQ(Touches(), "0:began");
    // The ignored finger stays ignored after the tracked one lifts, until it lifts itself.
    Release(0, 0, 0);
    Move(1, 60, 60);
    StepFrames(2);
    EXPECT_EQ(Touches(), "");
    Release(1, 60, 60);
    StepFrames(1);
    // Multi-touch is still off; the finger counts again because it lifted and no other finger is
    // tracked.
    Press(1, 70, 70);
    StepFrames(1);
    EXPECT_EQ(Touches(), "1:began");
}

TEST_F(InputTest, FingersReportDownUpTapAndStartOverGui) {
    Fingers::SetOverGuiTest([](Vector2 point) { return point.x < 100; });
    Press(0, 50, 50);    // over the interface
    Press(1, 500, 500);  // taps
    Press(2, 600, 600);  // travels too far for a tap
    Press(3, 700, 700);  // held too long for a tap
    StepFrames(1);
    std::vector<Finger*> all = Fingers::Get(false);
    ASSERT_EQ(all.size(), 4u);
    EXPECT_TRUE(all[0]->down && all[0]->held && all[0]->startedOverGui);
    EXPECT_FALSE(all[1]->startedOverGui);
    // Passing true leaves out fingers that started over the interface, so finger 0 is missing and
    // finger 1 comes first.
    ASSERT_EQ(Fingers::Get(true).size(), 3u);
    EXPECT_EQ(Fingers::Get(true)[0]->index, 1);

    Release(1, 505, 500);
    Move(2, 700, 600);
    StepFrames(1);
    // The pointer is kept across the next step on purpose, to check below that a lifted finger can
    // still be read.
    Finger* tapped = Fingers::Get(true)[0];
    EXPECT_TRUE(tapped->up && tapped->tap && !tapped->held && !tapped->down);
    Release(2, 700, 600);
    StepFrames(1);
    // Finger 1 has left the list, so the first entry is now finger 2, which travelled 100 px
    // before lifting.
    EXPECT_FALSE(Fingers::Get(true)[0]->tap);
    // A lifted finger leaves the list a frame later but stays readable for that frame.
    EXPECT_EQ(tapped->index, 1);

    // Finger 3 never moves, so its age is the only thing that can rule out a tap; these frames
    // take it past kTapTime.
    StepFrames(12);
    Release(3, 700, 700);
    StepFrames(1);
    const std::vector<Finger*> last = Fingers::Get(true);
    ASSERT_EQ(last.size(), 1u);
    EXPECT_TRUE(last[0]->up);
    EXPECT_FALSE(last[0]->tap);
    EXPECT_GT(last[0]->age, Fingers::kTapTime);
}

TEST_F(InputTest, RecordedInputReplaysFrameForFrameOnAnotherScreen) {
    Screen::SetSize(540, 960);
    InputLog log(Screen::width(), Screen::height());
    Input::StartRecording(&log);
    std::vector<std::string> recorded;
    // Steps one frame at a time, so that element i holds the touches of the (i + 1)th frame
    // stepped.
    const auto step = [&](int frames, std::vector<std::string>& seen) {
        for (int i = 0; i < frames; ++i) {
            StepFrames(1);
            seen.push_back(Touches());
        }
    };
    step(2, recorded);
    Press(0, 100, 200);
    Release(0, 110, 200);
    step(1, recorded);
    Move(0, 1, 1);  // arrives after the release: applied (as a no-op) once the release is through
    step(2, recorded);
    Press(3, 10.25f, 20.5f);
    step(2, recorded);
    Input::StopRecording();
    ASSERT_EQ(log.entries().size(), 4u);
    // The release was queued before the third frame together with its press, but is logged under
    // frame 4, the one in which it took effect.
    EXPECT_EQ(log.entries()[1], (InputLog::Entry{4, {0, PointerAction::Up, {110, 200}}}));

    InputLog parsed;
    std::string error;
    ASSERT_TRUE(InputLog::Parse(log.ToText(), parsed, error)) << error;
    EXPECT_EQ(parsed.entries(), log.entries());
    EXPECT_EQ(parsed.screenWidth(), 540);

    // Entries are keyed by frame number, so the replay begins from a reset runtime to line up with
    // the recording. The new screen size is set after the reset.
    Runtime::Reset();
    Screen::SetSize(1080, 1920);
    Input::Replay(parsed);
    std::vector<std::string> replayed;
    step(static_cast<int>(recorded.size()), replayed);
    EXPECT_EQ(replayed, recorded);
    EXPECT_EQ(replayed[5], "3:began");
    // Index 0 is the first touch in the list, here pointer 3. The screen doubled in both
    // directions, so the recorded (10.25, 20.5) is scaled by 2.
    EXPECT_EQ(Input::GetTouch(0).position, Vector2(20.5f, 41.0f));
    EXPECT_FALSE(Input::replaying());
}

TEST(InputLogTest, RejectsMalformedLogs) {
    struct Case {
        const char* text;
        const char* error;
    };
    const Case cases[] = {
        {"", "line 1: missing header"},
        {"torvask-input 2 10 10\n", "line 1: unsupported version"},
        {"something else\n", "line 1: expected \"torvask-input 1 <width> <height>\""},
        {"torvask-input 1 0 10\n", "line 1: bad screen size"},
        {"torvask-input 1 10 10\n\n1 down 0 1 2 3\n", "line 3: expected \"<frame> <action> <pointer> <x> <y>\""},
        {"torvask-input 1 10 10\n-1 down 0 1 2\n", "line 2: bad frame"},
        {"torvask-input 1 10 10\n1 press 0 1 2\n", "line 2: unknown action"},
        {"torvask-input 1 10 10\n1 down 64 1 2\n", "line 2: bad pointer"},
        {"torvask-input 1 10 10\n1 down 0 nan 2\n", "line 2: bad position"},
        {"torvask-input 1 10 10\n1 down 0 1x 2\n", "line 2: bad position"},
        {"torvask-input 1 10 10\n5 down 0 1 2\n4 up 0 1 2\n", "line 3: frame goes backwards"},
    };
    for (const Case& c : cases) {
        // The size of 7 by 7 appears in none of the texts, so finding it afterwards shows that the
        // parser wrote nothing.
        InputLog log(7, 7);
        std::string error;
        EXPECT_FALSE(InputLog::Parse(c.text, log, error)) << c.text;
        EXPECT_EQ(error, c.error) << c.text;
        EXPECT_EQ(log.screenWidth(), 7) << "a failed parse leaves the log as it was";
    }
    InputLog log;
    std::string error;
    // Windows line endings, blank lines and negative coordinates are all accepted.
    EXPECT_TRUE(InputLog::Parse("torvask-input 1 10 10\r\n\r\n3 cancel 2 -1.5 4\r\n", log, error)) << error;
    ASSERT_EQ(log.entries().size(), 1u);
    EXPECT_EQ(log.entries()[0], (InputLog::Entry{3, {2, PointerAction::Cancel, {-1.5f, 4.0f}}}));
}

// Input logs are read only from regular files of at most 64 MiB: a device or a FIFO never ends, and a huge file would
// be held in memory several times over while parsed.
TEST(InputLogTest, LoadsOnlyRegularFilesOfBoundedSize) {
    const std::filesystem::path folder = Testing::FreshTempFolder("input-logs");
    const std::string fifo = (folder / "pipe.log").string();
    // Opening a FIFO for reading normally blocks until a writer appears, so a loader that did so
    // before checking the file type would hang here.
    ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
    const std::string huge = (folder / "huge.log").string();
    // The temporary stream closes at the end of this statement, so the header is on disk before
    // the file is resized.
    std::ofstream(huge) << "torvask-input 1 10 10\n";
    std::filesystem::resize_file(huge, InputLog::kMaxFileBytes + 1);  // sparse: takes no disk space
    const struct {
        std::string path;
        std::string error;
    } cases[] = {
        {"/dev/zero", "/dev/zero is not a regular file"},
        {fifo, fifo + " is not a regular file"},
        {huge, huge + " is larger than 67108864 bytes"},
        {(folder / "missing.log").string(), (folder / "missing.log").string() + " cannot be read"},
    };
    for (const auto& c : cases) {
        InputLog log(7, 7);
        std::string error;
        EXPECT_FALSE(InputLog::Load(c.path, log, error)) << c.path;
        EXPECT_EQ(error, c.error);
        EXPECT_EQ(log.screenWidth(), 7);
    }
    std::filesystem::remove_all(folder);
}

}  // namespace
}  // namespace Engine
