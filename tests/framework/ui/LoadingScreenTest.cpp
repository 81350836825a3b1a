/*
 * Raises loading requests on an event, steps simulated frames, and reads the overlay, the bar, the
 * time scale and the active scene to see how far the load has come. The fixture opens the Start
 * scene and fetches the screen, the two events and the pools before a test runs. A target scene
 * counts as arrived once its marker is a root object of the active scene. The tests stand in for
 * the new scene by raising the done event, which takes the overlay down. SceneProbe writes to the
 * shared journal, so the time scale at the moment of activation can still be checked later.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/anim/SkeletalGraphic.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/core/Time.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Slider.h"
#include "framework/events/Channels.h"
#include "framework/pooling/Pools.h"
#include "framework/ui/LoadingScreen.h"
#include "tests/framework/ui/UiKitTest.h"

namespace Kelvane::Testing {

// Notes the time scale its scene is activated with.
class SceneProbe : public Engine::Behaviour {
public:
    void Awake() override {
        // The scale is read inside Awake because a later read could not tell whether it was
        // restored before or after activation. std::to_string prints six decimals, so 0.5 becomes
        // "0.500000".
        Journal().push_back(name() + " at time scale " + std::to_string(Engine::Time::timeScale()));
    }
};

namespace {

using Events::LoadingScreenData;

class LoadingScreenTest : public UiKitTest {
protected:
    void SetUp() override {
        UiKitTest::SetUp();
        // Registered before the content is loaded and built, so that a scene can hold the probe by
        // this name.
        Engine::Registry::Instance().Class<SceneProbe, Engine::Behaviour>("Kelvane::Testing::SceneProbe");
        LoadContent("loading");
        Open("Start");
        screen = &Get<UI::LoadingScreen>("LoadingScreen");
        requests = Engine::Content::Find<Events::LoadingScreenEvent>("loadingScreenEvent");
        done = Engine::Content::Find<Events::Event>("loadingDoneEvent");
        pools = Engine::Content::Find<Pooling::Pools>("pools");
        StepFrames(1);
    }

    // Compares the names of root objects in the active scene only; the object's own active flag is
    // not looked at.
    static bool Active(std::string_view name) {
        const Engine::Scene& scene = Engine::Scenes::active();
        for (Engine::GameObject* root : scene.rootObjects()) {
            if (root->name() == name)
                return true;
        }
        return false;
    }
    bool OverlayUp() const { return screen->canvas->gameObject().activeSelf(); }
    float Bar() const { return screen->progress->value(); }

    // Steps frames of 1/60 s for about `seconds` of real time.
    void StepSeconds(float seconds) { StepFrames(static_cast<int>(seconds * 60.0f + 0.5f)); }

    UI::LoadingScreen* screen = nullptr;
    Events::LoadingScreenEvent* requests = nullptr;
    Events::Event* done = nullptr;
    Pooling::Pools* pools = nullptr;
};

TEST_F(LoadingScreenTest, TheLaunchBarRisesWithRealTimeAndTheSceneWaitsForTheMinimumAndTheCondition) {
    bool ready = false;
    requests->Raise(LoadingScreenData{true, "Home", 2.0f, [&] { return ready; }});
    EXPECT_TRUE(screen->Loading());
    EXPECT_TRUE(OverlayUp());
    EXPECT_TRUE(screen->launching->activeSelf());
    EXPECT_FALSE(screen->loading->activeSelf());

    StepSeconds(0.5f);
    // 0.5 s of the 2 s minimum is 0.5 / 2 = 0.25. One frame moves the bar by about 0.008, which
    // the tolerance covers.
    EXPECT_NEAR(Bar(), 0.25f, 0.01f);
    StepSeconds(0.5f);
    EXPECT_NEAR(Bar(), 0.5f, 0.01f);
    StepSeconds(1.5f);
    // 2.5 s have passed by now, so the bar stops at 1 rather than going on to 1.25.
    EXPECT_FLOAT_EQ(Bar(), 1.0f);
    EXPECT_FALSE(Active("HomeMarker"));  // held by the condition

    // The request's lambda holds a reference to this local, so setting it releases the waiting
    // load without a second request.
    ready = true;
    StepFrames(3);
    EXPECT_TRUE(Active("HomeMarker"));
    EXPECT_TRUE(OverlayUp());  // until the new scene says it is ready
    EXPECT_TRUE(screen->Loading());

    done->Raise();
    EXPECT_FALSE(OverlayUp());
    EXPECT_FALSE(screen->Loading());
}

TEST_F(LoadingScreenTest, WithoutAMinimumTimeTheLaunchFollowsTheLoadAlone) {
    bool ready = false;
    requests->Raise(LoadingScreenData{true, "Game", 0.0f, [&] { return ready; }});
    EXPECT_EQ(Bar(), 0.0f);  // nothing loaded yet
    // The scene is built in the next frame: the bar is full after two frames of real time, not a share of them.
    StepFrames(2);
    EXPECT_FLOAT_EQ(Bar(), 1.0f);
    EXPECT_FALSE(Active("GameMarker"));
    ready = true;
    StepFrames(3);
    EXPECT_TRUE(Active("GameMarker"));
}

TEST_F(LoadingScreenTest, ASceneChangeStopsGameTimePlaysTheLogoAndRestoresTheTimeScaleBeforeActivation) {
    // A scale other than 1 tells a restored value apart from a plain reset to 1.
    Engine::Time::SetTimeScale(0.5f);
    // The tween would last 10 s, so a count of 0 right after the request means it was stopped and
    // did not just end.
    Engine::Tweens::To<float>([] { return 0.0f; }, [](const float&) {}, 1.0f, 10.0f);
    requests->Raise(LoadingScreenData{false, "Game", 2.0f, nullptr});
    EXPECT_EQ(Engine::Time::timeScale(), 0.0f);
    EXPECT_EQ(Engine::Tweens::ActiveCount(), 0);
    EXPECT_TRUE(screen->loading->activeSelf());
    EXPECT_FALSE(screen->launching->activeSelf());
    EXPECT_EQ(screen->logo->animationName(), "open");

    // 0.5 s of the logo, then at least 2 s of loading, all on real time.
    StepSeconds(2.4f);
    // The wait is 0.5 + 2 = 2.5 s: 2.4 s fall short of it, and the next 0.2 s cross it.
    EXPECT_FALSE(Active("GameMarker"));
    EXPECT_EQ(Engine::Time::timeScale(), 0.0f);
    StepSeconds(0.2f);
    EXPECT_TRUE(Active("GameMarker"));
    EXPECT_EQ(TakeJournal(), std::vector<std::string>{"GameMarker at time scale 0.500000"});
    EXPECT_TRUE(OverlayUp());

    done->Raise();
    StepFrames(2);
    EXPECT_EQ(screen->logo->animationName(), "close");
    EXPECT_TRUE(OverlayUp());
    StepSeconds(0.3f);
    EXPECT_FALSE(OverlayUp());
    EXPECT_FALSE(screen->Loading());
}

TEST_F(LoadingScreenTest, EveryAcceptedRequestReturnsAndDestroysThePooledObjectsFirst) {
    Engine::GameObject* coin = Engine::Content::FindPrefab("Coin");
    Engine::Handle<Engine::GameObject> flying = pools->Spawn(*coin);
    Engine::Handle<Engine::GameObject> waiting = pools->Spawn(*coin);
    pools->Despawn(*waiting);
    requests->Raise(LoadingScreenData{true, "Home", 0.0f, nullptr});
    StepFrames(1);
    // Both handles must be empty: the object in use and the one already handed back are destroyed,
    // not just switched off.
    EXPECT_FALSE(flying);
    EXPECT_FALSE(waiting);
    EXPECT_TRUE(pools->activePool().empty());
}

TEST_F(LoadingScreenTest, ARequestDuringALoadIsIgnoredAndLeavesItsPoolAndPathAlone) {
    requests->Raise(LoadingScreenData{false, "Game", 2.0f, nullptr});
    StepSeconds(1.0f);
    // Spawned after the accepted request has cleared the pools, so only a wrongly handled later
    // request could remove it.
    Engine::Handle<Engine::GameObject> coin = pools->Spawn(*Engine::Content::FindPrefab("Coin"));

    requests->Raise(LoadingScreenData{false, "Home", 0.0f, nullptr});
    requests->Raise(LoadingScreenData{true, "Home", 0.0f, nullptr});
    EXPECT_TRUE(coin && coin->activeSelf());
    EXPECT_FALSE(screen->isLaunching);

    StepSeconds(2.0f);
    EXPECT_TRUE(Active("GameMarker"));
    EXPECT_FALSE(Active("HomeMarker"));
    // One more second gives a request that was queued instead of dropped the time to bring in
    // Home.
    StepSeconds(1.0f);
    EXPECT_TRUE(Active("GameMarker"));

    // The scene-change ending: the logo closes before the overlay goes.
    done->Raise();
    StepFrames(2);
    EXPECT_EQ(screen->logo->animationName(), "close");
    EXPECT_TRUE(OverlayUp());
}

}  // namespace
}  // namespace Kelvane::Testing
