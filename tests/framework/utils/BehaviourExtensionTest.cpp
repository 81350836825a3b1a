/*
 * Drives the delay, wait and cached-lookup helpers of BehaviourExtension frame by frame and checks
 * when their callbacks run and what the caches return. The fixture builds a new object with a Host
 * for each test, and the sequences a test starts are tied to that object. Frame counts stop a
 * little short of the due moment and then pass it, so a callback that comes early fails as surely
 * as one that never comes.
 */
#include <gtest/gtest.h>

#include <optional>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "framework/utils/BehaviourExtension.h"
#include "tests/support/EngineTest.h"

namespace Kelvane::Utils {
namespace {

class Host : public Engine::Behaviour {};
class Part : public Engine::Behaviour {};

class BehaviourExtensionTest : public Engine::Testing::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        host = Engine::GameObject::Create("Host")->AddComponent<Host>();
    }
    Host* host = nullptr;
};

TEST_F(BehaviourExtensionTest, GameTimeDelayStandsStillAtTimeScaleZeroRealTimeDoesNot) {
    int game = 0;
    int real = 0;
    Engine::Time::SetTimeScale(0);
    BehaviourExtension::Delay(*host, 0.5f, false, [&] { ++game; });
    BehaviourExtension::Delay(*host, 0.5f, true, [&] { ++real; });
    BehaviourExtension::Delay(*host, 0.1f, true, nullptr);  // no callback: nothing to call

    // The bounds fit frames of about 1/60 s: 29 frames make 0.483 s, short of the 0.5 s delay, and
    // 31 make 0.517 s.
    StepFrames(29);
    EXPECT_EQ(real, 0);
    StepFrames(2);
    EXPECT_EQ(real, 1);
    StepFrames(60);
    EXPECT_EQ(game, 0);

    Engine::Time::SetTimeScale(1);
    // The 91 frames spent at scale 0 added nothing, so the game-time delay still has its whole 0.5
    // s to run.
    StepFrames(29);
    EXPECT_EQ(game, 0);
    StepFrames(2);
    EXPECT_EQ(game, 1);
    EXPECT_EQ(real, 1);
}

TEST_F(BehaviourExtensionTest, ASequenceStopsForGoodWhenItsObjectIsDeactivatedOrDestroyed) {
    int calls = 0;
    BehaviourExtension::Delay(*host, 0.2f, false, [&] { ++calls; });
    BehaviourExtension::Delay(*host, 0.2f, true, [&] { ++calls; });
    // About 0.1 s, half of the 0.2 s delay, so both sequences are still pending when the object is
    // switched off.
    StepFrames(6);
    host->gameObject().SetActive(false);
    StepFrames(30);
    host->gameObject().SetActive(true);
    StepFrames(30);
    EXPECT_EQ(calls, 0);

    // The integer 3 picks the overload that counts frames; the five frames stepped below would be
    // enough to reach it.
    BehaviourExtension::Delay(*host, 3, [&] { ++calls; });
    Engine::Destroy(&host->gameObject());
    StepFrames(5);
    EXPECT_EQ(calls, 0);
}

TEST_F(BehaviourExtensionTest, FrameDelaysAndConditions) {
    std::vector<int> order;
    // The false result goes with the immediate callback: no sequence is left pending.
    EXPECT_FALSE(BehaviourExtension::Delay(*host, 0, [&] { order.push_back(0); }));
    EXPECT_EQ(order, std::vector<int>{0}) << "a count of 0 calls back within the call";

    BehaviourExtension::Delay(*host, 2, [&] { order.push_back(2); });
    bool ready = false;
    BehaviourExtension::WaitUntil(
        *host, [&] { return ready; }, [&] { order.push_back(9); });
    StepFrames(1);
    EXPECT_EQ(order.size(), 1u);
    StepFrames(1);
    EXPECT_EQ(order, (std::vector<int>{0, 2}));
    StepFrames(3);
    // The condition is polled, so one frame after the flag turns true is enough.
    ready = true;
    StepFrames(1);
    EXPECT_EQ(order, (std::vector<int>{0, 2, 9}));
}

TEST_F(BehaviourExtensionTest, CachedLookupsRefreshOnlyOnceTheCachedComponentIsGone) {
    Engine::GameObject* child = Engine::GameObject::Create("Child", &host->transform());
    Part* first = child->AddComponent<Part>();
    Engine::Handle<Part> cache;
    EXPECT_EQ(BehaviourExtension::GetAndCacheComponentInChildren(*host, cache), first);
    Part* second = child->AddComponent<Part>();
    EXPECT_EQ(BehaviourExtension::GetAndCacheComponentInChildren(*host, cache), first) << "cached";
    Engine::Destroy(first);
    EXPECT_EQ(BehaviourExtension::GetAndCacheComponentInChildren(*host, cache), second);

    std::optional<std::vector<Part*>> list;
    // The first Part is destroyed by now, so the list is filled with the second alone and then
    // returned as it stands.
    EXPECT_TRUE(BehaviourExtension::GetAndCacheComponentsInChildren(*host, list).size() == 1);
    child->AddComponent<Part>();
    EXPECT_EQ(BehaviourExtension::GetAndCacheComponentsInChildren(*host, list).size(), 1u) << "kept unchanged";
}

}  // namespace
}  // namespace Kelvane::Utils
