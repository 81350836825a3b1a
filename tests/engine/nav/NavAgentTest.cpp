#include "engine/nav/NavAgent.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/nav/NavGraph.h"
#include "engine/nav/NavMeshCut.h"
#include "engine/nav/Navigation.h"
#include "tests/engine/nav/TwoRooms.h"
#include "tests/support/EngineTest.h"

namespace Engine {
namespace {

using Testing::TwoRooms;

float Flat(const Vector3& a, const Vector3& b) {
    return Vector3::Distance({a.x, 0, a.z}, {b.x, 0, b.z});
}

class NavAgentTest : public Testing::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        graph = GameObject::Create("Graph")->AddComponent<NavGraph>();
        ASSERT_TRUE(graph->LoadFromBytes(TwoRooms::Bytes()));
    }

    static NavAgent* Spawn(const Vector3& at, const char* name = "Agent") {
        GameObject* object = GameObject::Create(name);
        object->transform().SetPosition(at);
        return object->AddComponent<NavAgent>();
    }

    // Steps frames until the agent reports the end of its path (at most `limit` frames); checks it never leaves the
    // mesh on the way. Returns the frames taken.
    int WalkUntilReached(NavAgent& agent, int limit = 600) {
        for (int frame = 1; frame <= limit; ++frame) {
            StepFrames(1);
            EXPECT_TRUE(graph->mesh().IsOnMesh(agent.transform().position())) << "frame " << frame;
            if (agent.reachedEndOfPath()) {
                return frame;
            }
        }
        return limit + 1;
    }

    NavGraph* graph = nullptr;
};

TEST_F(NavAgentTest, ReachesAPointAroundTheWall) {
    NavAgent* agent = Spawn({-5, 0, 3});
    ASSERT_TRUE(agent->SetDestination({5, 0, 3}));
    EXPECT_TRUE(agent->pathPending());
    EXPECT_FALSE(agent->reachedEndOfPath());  // pending, even though nothing has been walked
    EXPECT_TRUE(std::isinf(agent->remainingDistance()));
    StepFrames(1);
    EXPECT_FALSE(agent->pathPending());
    EXPECT_TRUE(agent->hasPath());
    EXPECT_GT(agent->remainingDistance(), 10.0f);  // around the wall, longer than the straight line

    const int frames = WalkUntilReached(*agent);
    EXPECT_LE(frames, 600);
    EXPECT_LT(Flat(agent->transform().position(), {5, 0, 3}), 0.05f);
    // About 11 units at 3.5 units per second.
    EXPECT_GT(frames, 150);
    StepFrames(5);
    EXPECT_NEAR(agent->velocity().magnitude(), 0.0f, 1e-3f);
}

TEST_F(NavAgentTest, StopsAtItsStoppingDistance) {
    const struct {
        float stoppingDistance;
        Vector3 from;
        Vector3 to;
    } cases[] = {
        {0.0f, {-8, 0, -3}, {-2, 0, -3}},
        {0.01f, {-8, 0, 2}, {-7, 0, 2}},  // shorter than the crowd's own braking range
        {1.5f, {-8, 0, -3}, {-1, 0, -3}},
        {1.0f, {-5, 0, 3}, {3, 0, 3}},  // ends after the turn through the door
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.stoppingDistance);
        NavAgent* agent = Spawn(c.from);
        agent->SetStoppingDistance(c.stoppingDistance);
        ASSERT_TRUE(agent->SetDestination(c.to));
        ASSERT_LE(WalkUntilReached(*agent), 600);
        StepFrames(10);
        EXPECT_NEAR(Flat(agent->transform().position(), c.to), c.stoppingDistance, 0.05f);
        EXPECT_NEAR(agent->remainingDistance(), c.stoppingDistance, 0.05f);
        EXPECT_TRUE(agent->reachedEndOfPath());
        Destroy(&agent->gameObject());
        StepFrames(1);
    }
}

TEST_F(NavAgentTest, FollowsAMovingTarget) {
    NavAgent* agent = Spawn({-5, 0, -3});
    agent->SetStoppingDistance(1.0f);
    Transform& target = GameObject::Create("Target")->transform();
    target.SetPosition({4, 0, -3});
    agent->SetTarget(&target);
    EXPECT_TRUE(agent->pathPending());
    EXPECT_EQ(agent->target(), &target);
    // The target walks north at 1.5 units per second; the agent catches up and keeps its distance.
    for (int frame = 0; frame < 420; ++frame) {
        target.SetPosition(target.position() + Vector3(0, 0, 1.5f / 60.0f));
        if (target.position().z > 3.5f) {
            target.SetPosition({4, 0, 3.5f});
        }
        StepFrames(1);
        EXPECT_TRUE(graph->mesh().IsOnMesh(agent->transform().position()));
    }
    EXPECT_NEAR(Flat(agent->transform().position(), target.position()), 1.0f, 0.15f);
    // The target jumps back into room A: the agent turns round.
    target.SetPosition({-6, 0, 0});
    StepFrames(300);
    EXPECT_NEAR(Flat(agent->transform().position(), target.position()), 1.0f, 0.15f);
    // Following ends when the target is gone; the agent stays put.
    Destroy(&target.gameObject());
    StepFrames(30);
    const Vector3 at = agent->transform().position();
    StepFrames(30);
    EXPECT_LT(Flat(agent->transform().position(), at), 1e-3f);
}

// Characters are pushed (and dash) by a destination a step ahead, asked anew every frame: each step is walked at
// once and in full, not slowed down as the end of a planned path would be.
TEST_F(NavAgentTest, APointAStepAheadEveryFrameIsWalkedAtFullSpeed) {
    NavAgent* agent = Spawn({-8, 0, -3});
    agent->SetSpeed(3.0f);
    StepFrames(1);
    for (int frame = 0; frame < 60; ++frame) {
        ASSERT_TRUE(agent->SetDestination(agent->transform().position() + Vector3(3.0f / 60.0f, 0, 0)));
        StepFrames(1);
    }
    EXPECT_NEAR(agent->transform().position().x, -8 + 3, 0.05f);
    EXPECT_NEAR(agent->transform().position().z, -3, 0.01f);
}

// An agent walking up to another that stands (a chaser to its target) keeps its speed until it is near.
TEST_F(NavAgentTest, AChaserWalksUpToAStandingAgentAtFullSpeed) {
    Spawn({-2, 0, -3}, "Target");
    NavAgent* chaser = Spawn({-9, 0, -3}, "Chaser");
    chaser->SetSpeed(3.0f);
    chaser->SetStoppingDistance(1.0f);
    ASSERT_TRUE(chaser->SetDestination({-2, 0, -3}));
    StepFrames(61);
    EXPECT_NEAR(chaser->transform().position().x, -9 + 3, 0.1f) << "a full second at full speed";
    StepFrames(120);
    EXPECT_LT(Flat(chaser->transform().position(), {-2, 0, -3}), 1.6f);
}

TEST_F(NavAgentTest, MoveNeverLeavesTheMesh) {
    NavAgent* agent = Spawn({-5, 0, 3});
    const Vector3 pushes[] = {{1, 0, 0}, {0, 0, 1}, {-1, 0, 0}, {0, 0, -1}, {1, 0, 1}, {-1, 0, -1}};
    for (const Vector3& push : pushes) {
        for (int frame = 0; frame < 240; ++frame) {
            agent->Move(push * (6.0f / 60.0f));
            StepFrames(1);
            ASSERT_TRUE(graph->mesh().IsOnMesh(agent->transform().position()))
                << push.x << "," << push.z << " frame " << frame;
        }
    }
    // Pushed east along z = 3 it stops at the wall's face plus the baked agent radius.
    agent->Warp({-5, 0, 3});
    for (int frame = 0; frame < 120; ++frame) {
        agent->Move({0.1f, 0, 0});
        StepFrames(1);
    }
    EXPECT_NEAR(agent->transform().position().x, -(TwoRooms::kWallHalfThickness + 0.4f), 0.15f);
    EXPECT_NEAR(agent->transform().position().z, 3.0f, 0.3f);  // it may slide a little along the wall
    // Through the doorway it passes.
    agent->Warp({-3, 0, 0});
    for (int frame = 0; frame < 60; ++frame) {
        agent->Move({0.1f, 0, 0});
        StepFrames(1);
    }
    EXPECT_GT(agent->transform().position().x, 2.0f);
    agent->Move({0.5f, 0, 0});
    EXPECT_NEAR(agent->velocity().x, 0.5f * 60.0f, 1e-2f);
}

TEST_F(NavAgentTest, DoorCutBlocksAndUnblocksTheWay) {
    GameObject* door = GameObject::Create("Door");
    door->transform().SetPosition(TwoRooms::Door().center);
    auto* cut = door->AddComponent<NavMeshCut>();
    cut->SetSize(TwoRooms::Door().halfExtents * 2.0f);

    NavAgent* agent = Spawn({-5, 0, 0});
    ASSERT_TRUE(agent->SetDestination({5, 0, 0}));
    ASSERT_LE(WalkUntilReached(*agent), 600);
    EXPECT_LT(agent->transform().position().x, 0.0f);  // the end of the partial path, on this side of the door
    EXPECT_TRUE(graph->mesh().Linecast({-5, 0, 0}, {5, 0, 0}));

    cut->SetEnabled(false);
    EXPECT_FALSE(graph->mesh().Linecast({-5, 0, 0}, {5, 0, 0}));
    ASSERT_TRUE(agent->SetDestination({5, 0, 0}));
    ASSERT_LE(WalkUntilReached(*agent), 600);
    EXPECT_LT(Flat(agent->transform().position(), {5, 0, 0}), 0.05f);

    // Shut again while walking back: the agent stops at the door.
    ASSERT_TRUE(agent->SetDestination({-5, 0, 0}));
    StepFrames(20);
    cut->SetEnabled(true);
    ASSERT_LE(WalkUntilReached(*agent), 600);
    EXPECT_GT(agent->transform().position().x, 0.0f);
}

TEST_F(NavAgentTest, LocalAvoidanceKeepsAgentsApartOnlyWhenOn) {
    for (bool avoidance : {true, false}) {
        SCOPED_TRACE(avoidance);
        Runtime::Reset();
        graph = GameObject::Create("Graph")->AddComponent<NavGraph>();
        ASSERT_TRUE(graph->LoadFromBytes(TwoRooms::Bytes()));
        NavAgent* a = Spawn({-8, 0, 0}, "A");
        NavAgent* b = Spawn({-2, 0, 0}, "B");
        a->SetLocalAvoidance(avoidance);
        b->SetLocalAvoidance(avoidance);
        ASSERT_TRUE(a->SetDestination({-2, 0, 0}));
        ASSERT_TRUE(b->SetDestination({-8, 0, 0}));
        float closest = INFINITY;
        for (int frame = 0; frame < 240; ++frame) {
            StepFrames(1);
            closest = std::min(closest, Flat(a->transform().position(), b->transform().position()));
        }
        if (avoidance) {
            EXPECT_GT(closest, 0.8f);  // two radii of 0.5
        } else {
            EXPECT_LT(closest, 0.2f);  // they walk through each other
        }
    }
}

TEST_F(NavAgentTest, RequestsAreIgnoredWhileDisabledOrWithoutAMesh) {
    NavAgent* agent = Spawn({-5, 0, 0});
    agent->SetSpeed(NAN);
    agent->SetSpeed(INFINITY);
    EXPECT_EQ(agent->speed(), 3.5f);

    agent->SetEnabled(false);
    EXPECT_FALSE(agent->SetDestination({-2, 0, 0}));
    agent->Move({1, 0, 0});
    StepFrames(30);
    EXPECT_LT(Flat(agent->transform().position(), {-5, 0, 0}), 1e-3f);
    EXPECT_FALSE(agent->isOnNavMesh());

    agent->SetEnabled(true);
    EXPECT_TRUE(agent->isOnNavMesh());
    EXPECT_FALSE(agent->SetDestination({40, 0, 0}));  // far off the mesh
    // Moved from outside (a spawn placing it), the agent carries on from there.
    agent->transform().SetPosition({5, 0, 0});
    ASSERT_TRUE(agent->SetDestination({5, 0, 4}));
    ASSERT_LE(WalkUntilReached(*agent), 600);
    EXPECT_LT(Flat(agent->transform().position(), {5, 0, 4}), 0.05f);

    // Bad bytes: the graph has no mesh, agents stand still and nothing breaks.
    LogCapture log;
    const std::vector<uint8_t> truncated(TwoRooms::Bytes().begin(), TwoRooms::Bytes().begin() + 40);
    EXPECT_FALSE(graph->LoadFromBytes(truncated));
    EXPECT_EQ(log.Count(LogLevel::Error), 1u);
    EXPECT_EQ(Navigation::mesh(), nullptr);
    EXPECT_FALSE(agent->SetDestination({5, 0, -4}));
    agent->Move({1, 0, 0});
    StepFrames(10);
    EXPECT_LT(Flat(agent->transform().position(), {5, 0, 4}), 0.05f);
    // A good load brings the agent back onto the mesh where it stands.
    ASSERT_TRUE(graph->LoadFromBytes(TwoRooms::Bytes()));
    EXPECT_TRUE(agent->isOnNavMesh());
    EXPECT_TRUE(agent->SetDestination({5, 0, -4}));
}

}  // namespace
}  // namespace Engine
