/*
 * Checks that a sequence plays tweens, pauses and callbacks as one timeline with its own duration,
 * ease, loops and update mode. The tests build a sequence by chained calls, step time through Run,
 * Update or ManualUpdate, and compare the tweened variables with values worked out by hand. Where
 * order matters, callbacks made by Note append to the shared events list, which is then compared
 * as a whole. The last tests cover ownership: a tween placed in a sequence lives and dies with it,
 * and cannot be added to another.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "tests/engine/tween/TweenFixture.h"

namespace Engine::Testing {
namespace {

using SequenceTest = TweenTest;

TEST_F(SequenceTest, PlacesTweensAndCallbacksOnOneTimeline) {
    float x = 0.0f;
    float y = 0.0f;
    float z = 0.0f;
    Sequence& sequence = Tweens::NewSequence();
    sequence
        .Append(Linear(x, 1.0f, 1.0f).OnCompleted(Note("x done")))  // 0 .. 1
        .Join(Linear(y, 1.0f, 0.5f).OnCompleted(Note("y done")))    // 0 .. 0.5
        .AppendInterval(0.5f)                                       // until 1.5
        .AppendCallback(Note("callback at 1.5"))
        .Insert(0.25f, Linear(z, 1.0f, 0.5f).OnStarted(Note("z start")))         // 0.25 .. 0.75
        .Append(Linear(x, 2.0f, 1.0f).SetRelative().OnStarted(Note("x again")))  // 1.5 .. 2.5, from 1 to 3
        .InsertCallback(0.5f, Note("callback at 0.5"))
        .OnCompleted(Note("sequence done"));
    // The appended parts add up to 1 + 0.5 + 1. The joined and inserted tweens end at 0.5 and
    // 0.75, inside that span, so they do not lengthen it.
    EXPECT_FLOAT_EQ(sequence.duration(), 2.5f);

    struct Sample {
        float time;
        float x, y, z;
    };
    const Sample samples[] = {
        {0.25f, 0.25f, 0.5f, 0.0f}, {0.5f, 0.5f, 1.0f, 0.5f}, {1.0f, 1.0f, 1.0f, 1.0f},
        {2.0f, 2.0f, 1.0f, 1.0f},   {2.5f, 3.0f, 1.0f, 1.0f},
    };
    float now = 0.0f;
    for (const Sample& s : samples) {
        // Run takes a length of time, not a point on the timeline, hence the difference from the
        // previous sample.
        Run(s.time - now);
        now = s.time;
        SCOPED_TRACE(testing::Message() << "at " << s.time);
        EXPECT_FLOAT_EQ(x, s.x);
        EXPECT_FLOAT_EQ(y, s.y);
        EXPECT_FLOAT_EQ(z, s.z);
    }
    // Two pairs share a moment, at 0.5 and at 1.5; within each pair the entry added to the
    // sequence first reports first.
    EXPECT_EQ(events, (std::vector<std::string>{"z start", "y done", "callback at 0.5", "x done", "callback at 1.5",
                                                "x again", "sequence done"}));
    EXPECT_EQ(Tweens::ActiveCount(), 0);
}

TEST_F(SequenceTest, OneLargeStepKeepsTheOrderOfTheTimeline) {
    float x = 0.0f;
    Tweens::NewSequence()
        .Append(Linear(x, 1.0f, 1.0f).OnCompleted(Note("first done")))
        .InsertCallback(0.5f, Note("callback at 0.5"))
        .Append(Linear(x, 5.0f, 1.0f).OnStarted([&] { events.push_back("second starts at " + std::to_string(x)); }));
    // One step of 10 s passes the whole timeline of 2 s. The second tween must still read its
    // start value after the first has written its end, so it reports 1 and not 0.
    Tweens::Update(10.0f, 10.0f);
    EXPECT_FLOAT_EQ(x, 5.0f);
    EXPECT_EQ(events, (std::vector<std::string>{"callback at 0.5", "first done", "second starts at 1.000000"}));
}

TEST_F(SequenceTest, SequenceEaseShapesTheWholeTimeline) {
    float a = 0.0f;
    float b = 0.0f;
    Tweens::NewSequence().Append(Linear(a, 1.0f, 0.5f)).Append(Linear(b, 1.0f, 0.5f)).SetEase(Ease::InQuad);
    Run(0.5f);  // eased time 0.25 of 1
    // The ease acts on the time of the whole 1 s timeline: 0.5 squared is 0.25, which is halfway
    // through the first tween of 0.5 s.
    EXPECT_FLOAT_EQ(a, 0.5f);
    EXPECT_FLOAT_EQ(b, 0.0f);
    Run(0.25f);  // eased time 0.5625
    EXPECT_FLOAT_EQ(a, 1.0f);
    // 0.75 squared is 0.5625, so the second tween is 0.0625 into its 0.5 s, or one eighth.
    EXPECT_FLOAT_EQ(b, 0.125f);
}

TEST_F(SequenceTest, LoopsReplayTheTimeline) {
    struct Case {
        LoopMode mode;
        std::vector<float> expected;  // every 0.25 s of "0 -> 1 in 0.5 s, wait 0.25 s" looped 2 times
        int callbacks;                // runs of the callback at 0.25
    };
    // The yoyo case plays the pause first on its way back, so the value stays at 1 for one more
    // sample. The callback runs on the forward pass but not on the backward one, hence 1 against
    // 2.
    const Case cases[] = {
        {LoopMode::Restart, {0.5f, 1.0f, 1.0f, 0.5f, 1.0f, 1.0f}, 2},
        {LoopMode::Yoyo, {0.5f, 1.0f, 1.0f, 1.0f, 0.5f, 0.0f}, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.mode));
        float value = 0.0f;
        int callbacks = 0;
        Tweens::NewSequence()
            .Append(Linear(value, 1.0f, 0.5f))
            .AppendInterval(0.25f)
            .InsertCallback(0.25f, [&] { ++callbacks; })
            .SetLoops(2, c.mode);
        for (float expected : c.expected) {
            Run(0.25f);
            EXPECT_NEAR(value, expected, 1e-5f);
        }
        EXPECT_EQ(callbacks, c.callbacks);
        EXPECT_EQ(Tweens::ActiveCount(), 0);
    }
}

TEST_F(SequenceTest, EndlessYoyoSequenceGoesThereAndBack) {
    float angle = 0.0f;
    Tweens::NewSequence()
        .Append(Linear(angle, 30.0f, 0.25f))
        .Append(Linear(angle, 0.0f, 0.25f))
        .AppendInterval(0.5f)
        .SetLoops(-1, LoopMode::Yoyo)
        .SetUpdateMode(UpdateMode::Manual, true);
    // The forward pass takes 1 s and ends with the pause. The way back begins with that pause, so
    // 30 returns at 1.75 s, and again at 2.25 s in the third pass.
    const float expected[] = {30.0f, 0.0f, 0.0f, 0.0f, 0.0f, 0.0f, 30.0f, 0.0f, 30.0f};
    for (float e : expected) {
        // The scaled step is 0, so the movement comes from the unscaled step that the sequence was
        // told to use.
        Tweens::ManualUpdate(0.0f, 0.25f);
        EXPECT_NEAR(angle, e, 1e-4f);
    }
    EXPECT_EQ(Tweens::ActiveCount(), 1);
}

TEST_F(SequenceTest, KillingTheSequenceStopsItsTweens) {
    GameObject* card = GameObject::Create("Card");
    float value = 0.0f;
    TweenHandle inner = Linear(value, 1.0f, 1.0f).OnCompleted(Note("inner done"));
    Tweens::NewSequence().Append(*inner.Get()).SetTarget(card).OnCompleted(Note("sequence done"));
    Run(0.5f);
    // A tween inside a sequence is neither matched nor killed on its own.
    inner.Kill();
    EXPECT_EQ(Tweens::Kill("missing"), 0);
    EXPECT_EQ(Tweens::ActiveCount(), 1);
    // The count is 1 because the sequence matches by its target and its inner tween is not counted
    // separately.
    EXPECT_EQ(Tweens::Kill(card), 1);
    Run(1.0f);
    EXPECT_FLOAT_EQ(value, 0.5f);
    EXPECT_TRUE(events.empty());
    EXPECT_FALSE(inner.IsActive());
}

TEST_F(SequenceTest, RefusesTweensThatAlreadyBelongOrRan) {
    float value = 0.0f;
    auto& tween = Linear(value, 1.0f, 1.0f);
    Sequence& first = Tweens::NewSequence().Append(tween);
    LogCapture log;
    // The tween already belongs to the first sequence, so this append logs the first of the two
    // errors.
    Tweens::NewSequence().Append(tween);
    Run(0.25f);
    // The first sequence has started playing, so it refuses new parts: its duration stays 1
    // instead of growing to 2.
    first.Append(Linear(value, 2.0f, 1.0f));
    EXPECT_EQ(log.Count(LogLevel::Error), 2u);
    EXPECT_FLOAT_EQ(first.duration(), 1.0f);
}

}  // namespace
}  // namespace Engine::Testing
