/*
 * Checks the basic life of a single tween: start, delay, loops, completion, killing and the clock
 * that drives it. The tests let a tween write to a local float, advance time through Run, Update
 * or ManualUpdate, and compare that float with a value worked out by hand. Callbacks made by Note
 * record their order in the shared events list. Tweens keep references to those locals, so loops
 * over cases remove leftover tweens before time moves on for the next case.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "tests/engine/tween/TweenFixture.h"

namespace Engine::Testing {
namespace {

using TweenBasics = TweenTest;

TEST_F(TweenBasics, DefaultEaseIsOutQuadAndCompletionRunsOnceThenKills) {
    float value = 0.0f;
    // Calls To directly because the fixture's Linear helper would replace the default ease under
    // test.
    TweenHandle handle = Tweens::To<float>([&] { return value; }, [&](const float& v) { value = v; }, 10.0f, 1.0f)
                             .OnStarted(Note("start"))
                             .OnCompleted(Note("complete"))
                             .OnKilled(Note("kill"));
    Run(0.5f);
    // OutQuad at half time is 1 - 0.5 * 0.5 = 0.75, and 0.75 * 10 = 7.5.
    EXPECT_FLOAT_EQ(value, 7.5f);
    EXPECT_TRUE(handle.IsActive());
    Run(0.5f);
    EXPECT_FLOAT_EQ(value, 10.0f);
    // Extra time after the end shows that completion does not run a second time.
    Run(0.5f);
    EXPECT_EQ(events, (std::vector<std::string>{"start", "complete", "kill"}));
    EXPECT_FALSE(handle.IsActive());
    // The handle outlives its tween and then gives null, so a caller can keep it without tracking
    // the tween's end.
    EXPECT_EQ(handle.Get(), nullptr);
    EXPECT_EQ(Tweens::ActiveCount(), 0);
}

TEST_F(TweenBasics, StartValueIsReadAfterTheDelay) {
    float value = 0.0f;
    Linear(value, 10.0f, 1.0f).SetDelay(0.5f).OnStarted(Note("start"));
    Run(0.25f);
    EXPECT_TRUE(events.empty());
    value = 6.0f;  // changed while waiting: the tween starts from here
    // The first quarter second uses up the rest of the delay, and the other half second is half of
    // the tween: 6 + (10 - 6) / 2 = 8.
    Run(0.25f + 0.5f);
    EXPECT_FLOAT_EQ(value, 8.0f);
    EXPECT_EQ(events, std::vector<std::string>{"start"});
}

TEST_F(TweenBasics, LoopModes) {
    struct Case {
        LoopMode mode;
        int loops;
        std::vector<float> expected;  // every 0.5 s of a linear 0 -> 1 over 1 s, up to 2.5 s
        int loopsCompleted;
    };
    // With two loops yoyo ends back at 0, restart ends at 1, and incremental adds a second pass on
    // top to reach 2. A loop count of 0 still plays once. The endless case has finished two loops
    // after 2.5 s and is halfway through the third.
    const Case cases[] = {
        {LoopMode::Yoyo, 2, {0.5f, 1.0f, 0.5f, 0.0f, 0.0f}, 2},
        {LoopMode::Restart, 2, {0.5f, 1.0f, 0.5f, 1.0f, 1.0f}, 2},
        {LoopMode::Incremental, 2, {0.5f, 1.0f, 1.5f, 2.0f, 2.0f}, 2},
        {LoopMode::Yoyo, -1, {0.5f, 1.0f, 0.5f, 0.0f, 0.5f}, 2},
        {LoopMode::Restart, 0, {0.5f, 1.0f, 1.0f, 1.0f, 1.0f}, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "mode " << static_cast<int>(c.mode) << " loops " << c.loops);
        // The endless case is still running when its turn ends, and its value variable is gone by
        // then, so it has to be killed before the next frame.
        Tweens::KillAll();
        float value = 0.0f;
        int loopsCompleted = 0;
        int completions = 0;
        Linear(value, 1.0f, 1.0f).SetLoops(c.loops, c.mode).OnLoopCompleted([&] { ++loopsCompleted; }).OnCompleted([&] {
            ++completions;
        });
        for (float expected : c.expected) {
            Run(0.5f);
            EXPECT_NEAR(value, expected, 1e-5f);
        }
        EXPECT_EQ(loopsCompleted, c.loopsCompleted);
        // Endless tweens count loops but do not reach completion.
        EXPECT_EQ(completions, c.loops < 0 ? 0 : 1);
    }
}

TEST_F(TweenBasics, InfiniteLoopsRunUntilKilled) {
    float value = 0.0f;
    int loops = 0;
    TweenHandle handle = Linear(value, 1.0f, 0.25f).SetLoops(-1).OnLoopCompleted([&] { ++loops; });
    Run(10.125f);
    // 10.125 s / 0.25 s is 40.5, so 40 loops are done and the value is halfway through the next.
    EXPECT_EQ(loops, 40);
    EXPECT_NEAR(value, 0.5f, 1e-4f);
    EXPECT_TRUE(handle.IsActive());
    // A big frame crosses several loops at once, each counted.
    Tweens::Update(1.0f, 1.0f);
    // One step of 1 s spans four loops of 0.25 s, so the count goes from 40 to 44.
    EXPECT_EQ(loops, 44);
    handle.Kill();
    EXPECT_FALSE(handle.IsActive());
}

TEST_F(TweenBasics, FromAndRelative) {
    struct Case {
        const char* name;
        float start;
        float argument;
        bool relative;
        int from;  // 0: To, 1: From(), 2: From(value)
        float shownAtOnce;
        float atEnd;
    };
    // From swaps the ends: the value jumps to the argument and returns to where it was. With
    // relative set the jump goes to 2 + 10 = 12, and the tween then comes back to 2.
    const Case cases[] = {
        {"to", 2.0f, 10.0f, false, 0, 2.0f, 10.0f},       {"relative", 2.0f, 10.0f, true, 0, 2.0f, 12.0f},
        {"from end", 2.0f, 10.0f, false, 1, 10.0f, 2.0f}, {"from relative end", 2.0f, 10.0f, true, 1, 12.0f, 2.0f},
        {"from value", 2.0f, 0.0f, false, 2, 0.0f, 2.0f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        float value = c.start;
        // Relative is set before From because From writes the value at once and needs to know by
        // then whether to add the start.
        auto& tween = Linear(value, c.argument, 1.0f).SetRelative(c.relative);
        if (c.from == 1)
            tween.From();
        if (c.from == 2)
            tween.From(c.argument);
        // No frame has run yet, so a jump seen here was made by From itself.
        EXPECT_FLOAT_EQ(value, c.shownAtOnce);
        Run(0.5f);
        EXPECT_FLOAT_EQ(value, (c.shownAtOnce + c.atEnd) / 2.0f);
        Run(0.5f);
        EXPECT_FLOAT_EQ(value, c.atEnd);
    }
}

TEST_F(TweenBasics, KillByTargetOrIdStopsWithoutCompleting) {
    GameObject* owner = GameObject::Create("Owner");
    GameObject* other = GameObject::Create("Other");
    struct Case {
        const char* name;
        std::function<int()> kill;
        bool complete;
    };
    const Case cases[] = {
        {"target", [&] { return Tweens::Kill(owner); }, false},
        {"string id", [&] { return Tweens::Kill("fade"); }, false},
        {"int id", [&] { return Tweens::Kill(7); }, false},
        {"target, completing", [&] { return Tweens::Kill(owner, true); }, true},
        {"id, completing", [&] { return Tweens::Complete("fade"); }, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        events.clear();
        float a = 0.0f;
        float b = 0.0f;
        // The tween carries a text id and a number id together: setting 7 must not replace "fade",
        // as both are used to find it.
        Linear(a, 1.0f, 1.0f).SetTarget(owner).SetId("fade").SetId(7).OnCompleted(Note("a complete"));
        Linear(b, 1.0f, 1.0f).SetTarget(other).SetId("other").OnCompleted(Note("b complete"));
        Run(0.25f);
        EXPECT_EQ(c.kill(), 1);
        Run(0.25f);
        // A plain kill leaves the value where it was after 0.25 s, while a completing one moves it
        // to its end and runs the completion callback.
        EXPECT_FLOAT_EQ(a, c.complete ? 1.0f : 0.25f);
        EXPECT_FLOAT_EQ(b, 0.5f);
        EXPECT_EQ(events, c.complete ? std::vector<std::string>{"a complete"} : std::vector<std::string>{});
        EXPECT_EQ(Tweens::ActiveCount(), 1);
        // The tween on b is still active and refers to a variable of this pass, so it must go
        // before the next pass runs frames.
        Tweens::KillAll();
    }
}

TEST_F(TweenBasics, UpdateModesAtTimeScaleZeroAndOne) {
    struct Case {
        UpdateMode mode;
        bool ignoreTimeScale;
        float timeScale;
        bool manualUpdate;  // the ticker's manual update runs each frame
        float expected;     // after 0.5 s of real time
    };
    // A normal tween must ignore ManualUpdate: the case with both updates running expects 0.5,
    // where counting time twice would give 1. At a time scale of 0.5, scaled time yields 0.25 and
    // unscaled time still 0.5.
    const Case cases[] = {
        {UpdateMode::Normal, false, 1.0f, false, 0.5f}, {UpdateMode::Normal, false, 0.0f, false, 0.0f},
        {UpdateMode::Normal, true, 0.0f, false, 0.5f},  {UpdateMode::Normal, true, 1.0f, true, 0.5f},
        {UpdateMode::Manual, false, 1.0f, false, 0.0f}, {UpdateMode::Manual, false, 1.0f, true, 0.5f},
        {UpdateMode::Manual, false, 0.0f, true, 0.0f},  {UpdateMode::Manual, true, 0.0f, true, 0.5f},
        {UpdateMode::Manual, true, 0.5f, true, 0.5f},   {UpdateMode::Normal, false, 0.5f, false, 0.25f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "manual " << (c.mode == UpdateMode::Manual) << " unscaled "
                                        << c.ignoreTimeScale << " scale " << c.timeScale);
        Tweens::KillAll();
        Time::SetTimeScale(c.timeScale);
        float value = 0.0f;
        Linear(value, 1.0f, 1.0f).SetUpdateMode(c.mode, c.ignoreTimeScale);
        // 32 frames of 1/64 s make the 0.5 s of real time that the expected values are based on.
        for (int frame = 0; frame < 32; ++frame) {
            // The step comes first, so that ManualUpdate receives the time deltas of this frame.
            Runtime::Step(kFrame);
            if (c.manualUpdate)
                Tweens::ManualUpdate(Time::deltaTime(), Time::unscaledDeltaTime());
        }
        EXPECT_NEAR(value, c.expected, 1e-5f);
    }
}

TEST_F(TweenBasics, DestroyedTargetKillsSilently) {
    GameObject* owner = GameObject::Create("Owner");
    float value = 0.0f;
    Linear(value, 1.0f, 1.0f).SetTarget(owner).OnCompleted(Note("complete")).OnKilled(Note("kill"));
    Run(0.25f);
    Destroy(owner);
    Run(1.0f);
    EXPECT_FLOAT_EQ(value, 0.25f);
    // Destroying the target runs neither callback, unlike an explicit kill, which does report
    // through OnKilled.
    EXPECT_TRUE(events.empty());
    EXPECT_EQ(Tweens::ActiveCount(), 0);
}

TEST_F(TweenBasics, CallbacksMayKillAndCreateTweens) {
    float a = 0.0f;
    float b = 0.0f;
    float c = 0.0f;
    // a's completion starts c (which first moves in the next frame) and kills b in the middle of the update.
    Linear(a, 1.0f, 0.25f).OnCompleted([&] {
        Linear(c, 1.0f, 0.25f).OnCompleted(Note("c complete"));
        Tweens::Kill("b");
    });
    Linear(b, 1.0f, 1.0f).SetId("b").OnKilled(Note("b killed"));
    Run(0.25f);
    EXPECT_FLOAT_EQ(a, 1.0f);
    // The tween on a finishes in frame 16 and kills b before b has moved in that frame, so b shows
    // 15 frames, or 15/64.
    EXPECT_FLOAT_EQ(b, 0.25f - kFrame);
    EXPECT_FLOAT_EQ(c, 0.0f);
    Run(0.25f);
    // Created during frame 16, c gets its full 16 frames in this second run and just reaches its
    // end.
    EXPECT_FLOAT_EQ(c, 1.0f);
    EXPECT_EQ(events, (std::vector<std::string>{"b killed", "c complete"}));
}

TEST_F(TweenBasics, CompletingAnEndlessTweenEndsItsCurrentLoop) {
    float value = 0.0f;
    TweenHandle handle = Linear(value, 1.0f, 1.0f).SetLoops(-1, LoopMode::Yoyo).OnCompleted(Note("complete"));
    Run(1.25f);  // going back, at 0.75
    handle.Complete();
    // The current loop runs backwards, so completing it ends at 0, the end of that pass, and not
    // at the tween's end value of 1.
    EXPECT_FLOAT_EQ(value, 0.0f);
    EXPECT_EQ(events, std::vector<std::string>{"complete"});
    EXPECT_FALSE(handle.IsActive());
}

}  // namespace
}  // namespace Engine::Testing
