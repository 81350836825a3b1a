/*
 * Runs small coroutines on a component and checks at which frame each goes on, and what ends it.
 * Every coroutine of Sequencer appends to steps, so the list shows how far it got. Starting one
 * runs it up to its first wait, and StepFrames then drives the rest. Coroutines::Count shows
 * whether ended, stopped or failed coroutines have really been let go.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "tests/support/EngineTest.h"

namespace Engine::Testing {
namespace {

class Sequencer : public Behaviour {
public:
    std::vector<std::string> steps;

    Coroutine WaitGame(float seconds) {
        steps.push_back("begin");
        co_await WaitForSeconds(seconds);
        steps.push_back("game");
    }
    Coroutine WaitReal(float seconds) {
        co_await WaitForSecondsRealtime(seconds);
        steps.push_back("real");
    }
    Coroutine Frames() {
        for (int i = 0; i < 3; ++i) {
            steps.push_back("frame" + std::to_string(Time::frameCount()));
            co_await NextFrame();
        }
    }
    // Takes a pointer because the handle exists only once StartCoroutine has returned. The first
    // wait gives the caller time to store it, so *self must not be read earlier, and the handle
    // must outlive the coroutine.
    Coroutine StopsItself(CoroutineHandle* self) {
        co_await NextFrame();
        StopCoroutine(*self);
        steps.push_back("finished step");
        co_await NextFrame();
        steps.push_back("never");
    }
    Coroutine Outer() {
        co_await StartCoroutine(WaitGame(0.1f));
        steps.push_back("outer");
    }
    // A wait whose condition owns memory is named before it is awaited: GCC 12 destroys temporaries that own memory
    // inside a co_await expression twice.
    Coroutine HoldsShared(std::shared_ptr<int> counter) {
        // The condition counts its own checks and holds from the third on. It captures a copy of
        // the pointer, which makes it an owner beside the parameter.
        auto counted = WaitUntil([counter] { return ++*counter >= 3; });
        co_await counted;
        steps.push_back("shared " + std::to_string(counter.use_count()));
    }
    Coroutine Fails() {
        co_await NextFrame();
        throw std::runtime_error("broken");
    }
};

class CoroutineTest : public EngineTest {
protected:
    Sequencer& Make() { return *GameObject::Create("S")->AddComponent<Sequencer>(); }
};

TEST_F(CoroutineTest, GameTimeWaitsStandStillAtTimeScaleZeroAndRealTimeWaitsDoNot) {
    Sequencer& s = Make();
    Time::SetTimeScale(0);
    s.StartCoroutine(s.WaitGame(0.5f));
    s.StartCoroutine(s.WaitReal(0.5f));
    EXPECT_EQ(s.steps, (std::vector<std::string>{"begin"})) << "runs synchronously up to its first wait";
    StepFrames(60);
    EXPECT_EQ(s.steps, (std::vector<std::string>{"begin", "real"}));
    Time::SetTimeScale(1);
    // Only now does game time run. 29 frames must fall short of the 0.5 seconds and 31 must reach
    // them; the exact frame is left open, so rounding in the summed frame times does no harm.
    StepFrames(29);
    EXPECT_EQ(s.steps.size(), 2u);
    StepFrames(2);
    EXPECT_EQ(s.steps, (std::vector<std::string>{"begin", "real", "game"}));
}

TEST_F(CoroutineTest, NextFrameResumesOncePerFrame) {
    Sequencer& s = Make();
    s.StartCoroutine(s.Frames());
    // More frames than needed, to show that nothing follows the third step. The first step,
    // "frame0", is already recorded when the coroutine starts.
    StepFrames(5);
    EXPECT_EQ(s.steps, (std::vector<std::string>{"frame0", "frame1", "frame2"}));
}

TEST_F(CoroutineTest, DeactivationAndDestructionStopSilently) {
    for (bool destroy : {false, true}) {
        SCOPED_TRACE(destroy);
        // Both passes share one fixture, so the second needs a fresh runtime.
        Runtime::Reset();
        Sequencer& s = Make();
        s.StartCoroutine(s.WaitGame(0.1f));
        LogCapture log;
        if (destroy) {
            Destroy(&s.gameObject());
        } else {
            s.gameObject().SetActive(false);
        }
        StepFrames(30);
        // After a destruction the component was freed at the end of the frame, so s may be read
        // only in the other pass.
        if (!destroy) {
            EXPECT_EQ(s.steps, (std::vector<std::string>{"begin"}));
            s.gameObject().SetActive(true);
            StepFrames(30);
            EXPECT_EQ(s.steps, (std::vector<std::string>{"begin"})) << "a stopped coroutine does not come back";
        }
        EXPECT_TRUE(log.entries().empty());
        EXPECT_EQ(Coroutines::Count(), 0u);
    }
}

TEST_F(CoroutineTest, StoppedFromInsideItsOwnStepFinishesThatStepOnly) {
    Sequencer& s = Make();
    CoroutineHandle self;
    self = s.StartCoroutine(s.StopsItself(&self));
    StepFrames(3);
    EXPECT_EQ(s.steps, (std::vector<std::string>{"finished step"}));
    EXPECT_FALSE(self.IsRunning());
}

TEST_F(CoroutineTest, WaitingForAnotherCoroutineAndFailures) {
    Sequencer& s = Make();
    s.StartCoroutine(s.Outer());
    LogCapture log;
    s.StartCoroutine(s.Fails());
    // Long enough for the inner wait of 0.1 seconds, after which Outer goes on. The failure of the
    // other coroutine one frame in must not disturb either of them.
    StepFrames(10);
    EXPECT_EQ(s.steps, (std::vector<std::string>{"begin", "game", "outer"}));
    EXPECT_TRUE(log.Contains("Exception in coroutine of 'S': broken", LogLevel::Error));
    EXPECT_EQ(Coroutines::Count(), 0u);
}

TEST_F(CoroutineTest, WaitsThatOwnMemoryReleaseItOnce) {
    Sequencer& s = Make();
    auto counter = std::make_shared<int>(0);
    s.StartCoroutine(s.HoldsShared(counter));
    StepFrames(5);
    // The coroutine's parameter, the named wait's condition and ours; all but ours go when it ends.
    EXPECT_EQ(s.steps, (std::vector<std::string>{"shared 3"}));
    EXPECT_EQ(counter.use_count(), 1);
}

TEST_F(CoroutineTest, StartingOnAnInactiveObjectIsRefused) {
    Sequencer& s = Make();
    s.gameObject().SetActive(false);
    LogCapture log;
    // Calling WaitGame only creates the coroutine. Since the start is refused, not even its
    // "begin" is recorded.
    EXPECT_FALSE(s.StartCoroutine(s.WaitGame(1)));
    EXPECT_TRUE(s.steps.empty());
    EXPECT_TRUE(log.Contains("inactive", LogLevel::Warning));
}

}  // namespace
}  // namespace Engine::Testing
