/*
 * Gives walking orders to a fighter's controller and checks what its navigation agent makes of
 * them: walking to a point, direct displacement, stopping, a change of speed and switching the
 * agent off. MovePosition to a new point leaves a path pending until a frame is stepped, so the
 * tests step frames before they expect movement.
 */
#include "combat/characters/CharacterAgentController.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "engine/nav/NavAgent.h"
#include "tests/combat/support/CombatTest.h"

namespace Torvask::Testing {
namespace {

class CharacterAgentControllerTest : public CombatTest {
protected:
    void SetUp() override {
        CombatTest::SetUp();
        TwoRooms();
        walker = Fighter("Walker", {-5, 0, 3});
        controller = walker->agentController.Get();
        agent = controller->agent.Get();
        StepFrames(1);
    }
    // Distance on the ground plane. Height is dropped from both points so that a difference in y
    // cannot hide an arrival or pass for movement.
    float Flat(const Engine::Vector3& a, const Engine::Vector3& b) const {
        return Engine::Vector3::Distance({a.x, 0, a.z}, {b.x, 0, b.z});
    }

    TestFighter* walker = nullptr;
    CharacterAgentController* controller = nullptr;
    Engine::NavAgent* agent = nullptr;
};

TEST_F(CharacterAgentControllerTest, ARepeatedDestinationPlansOnce) {
    const Engine::Vector3 target(-8, 0, -4);
    controller->MovePosition(target, 4, 0.01f);
    EXPECT_TRUE(controller->IsPathPending());
    EXPECT_FALSE(controller->IsReachDestination(100));  // pending is never reached
    // The 600 frames, ten seconds of game time, only stop the loop if the walk never arrives. The
    // order is repeated after each step, and a path pending right after it would mean a second
    // plan for the same point.
    for (int frame = 0; frame < 600 && !controller->IsReachDestination(0.1f); ++frame) {
        StepFrames(1);
        controller->MovePosition(target, 4, 0.01f);
        ASSERT_FALSE(controller->IsPathPending()) << "planned again at frame " << frame;
    }
    EXPECT_TRUE(controller->IsReachDestination(0.1f));
    EXPECT_LT(Flat(walker->transform().position(), target), 0.2f);
}

TEST_F(CharacterAgentControllerTest, NonFiniteSpeedsAreIgnored) {
    controller->SetSpeed(2);
    // Neither value may replace the last good speed of 2 or start a plan, whichever of the three
    // calls it comes through.
    for (float bad : {std::numeric_limits<float>::infinity(), std::numeric_limits<float>::quiet_NaN()}) {
        controller->SetSpeed(bad);
        controller->MovePosition({-5, 0, -3}, bad, 0.01f);
        EXPECT_FALSE(controller->IsPathPending());
        controller->Move({1, 0, 0}, bad);
        EXPECT_FLOAT_EQ(controller->Speed(), 2);
    }
}

TEST_F(CharacterAgentControllerTest, StopThenMoveWalksAgainAtTheNewSpeed) {
    const Engine::Vector3 target(-5, 0, -3);
    controller->MovePosition(target, 3, 0.01f);
    StepFrames(20);
    controller->Stop();
    EXPECT_FLOAT_EQ(controller->Speed(), 0);
    const Engine::Vector3 stoppedAt = walker->transform().position();
    StepFrames(20);
    EXPECT_LT(Flat(walker->transform().position(), stoppedAt), 1e-3f);

    controller->MovePosition(target, 5, 0.01f);  // the same point: no new plan, the walk goes on
    EXPECT_FALSE(controller->IsPathPending());
    EXPECT_FLOAT_EQ(controller->Speed(), 5);
    // Thirty frames at speed 5 cover at most 2.5 units, so 1.5 proves a real walk and leaves some
    // margin.
    StepFrames(30);
    EXPECT_GT(Flat(walker->transform().position(), stoppedAt), 1.5f);
}

TEST_F(CharacterAgentControllerTest, DisplacementFollowsTheStepAndAnInactiveAgentIgnoresEverything) {
    const Engine::Vector3 start = walker->transform().position();
    // The 0.5 is a distance for this step and not a rate: one frame moves x by the whole 0.5,
    // where a rate would give 0.5 / 60.
    controller->Move({1, 0, 0}, 0.5f);
    StepFrames(1);
    EXPECT_NEAR(walker->transform().position().x - start.x, 0.5f, 1e-3f);
    EXPECT_FLOAT_EQ(controller->Speed(), 0.5f);

    controller->SetAgentActive(false);
    EXPECT_FALSE(controller->IsActiveAndEnabled());
    const Engine::Vector3 frozen = walker->transform().position();
    controller->Move({1, 0, 0}, 2);
    controller->MovePosition({-8, 0, 0}, 2, 0.01f);
    StepFrames(10);
    EXPECT_EQ(walker->transform().position(), frozen);
    // The limit of 1000 is far more than the distance left, so the answer is false because the
    // agent is inactive.
    EXPECT_FALSE(controller->IsReachDestination(1000));
    controller->SetAgentActive(true);
    EXPECT_TRUE(controller->IsActiveAndEnabled());
}

}  // namespace
}  // namespace Torvask::Testing
