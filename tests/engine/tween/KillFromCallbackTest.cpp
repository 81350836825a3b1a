#include <gtest/gtest.h>

#include <algorithm>

#include "engine/tween/Tweens.h"
#include "tests/engine/tween/TweenFixture.h"

namespace Engine::Testing {
namespace {

class KillFromCallbackTest : public TweenTest {};

// Kill and complete callbacks that kill other tweens must not free a tween whose callback is still running, nor make
// the outer kill skip tweens it has not reached yet.
TEST_F(KillFromCallbackTest, CallbacksKillingOtherTweensLeaveTheOuterKillWhole) {
    for (bool complete : {false, true}) {
        SCOPED_TRACE(complete);
        Tweens::Reset();
        events.clear();
        float a = 0, b = 0, c = 0, d = 0;
        Linear(a, 1, 1).SetId("a").OnKilled([this] {
            events.push_back("a");
            Tweens::Kill("b");
        });
        Linear(b, 1, 1).SetId("b").OnKilled(Note("b"));
        Linear(c, 1, 1).SetId("c").OnKilled(Note("c")).OnCompleted(Note("c done"));
        Linear(d, 1, 1).SetId("d").OnKilled(Note("d"));
        EXPECT_GE(Tweens::KillAll(complete), 3);  // b may go by a's callback instead
        EXPECT_EQ(Tweens::ActiveCount(), 0);
        if (complete) {
            EXPECT_FLOAT_EQ(c, 1.0f) << "every tween the outer kill reaches is completed";
        } else {
            EXPECT_NE(std::find(events.begin(), events.end(), "d"), events.end());
        }
    }
}

}  // namespace
}  // namespace Engine::Testing
