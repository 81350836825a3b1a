/*
 * Exercises small scene behaviours: timed despawning, following, turning, random sounds, scale and
 * rotation animations, trail clearing and overlap forwarding. Behaviours are mostly built by a
 * helper that configures them before enabling and hands them a shared ticker. The tests then
 * advance frames, or update tweens by hand, and compare the resulting state. Several change the
 * time scale to tell game time from real time.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/audio/Audio.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/audio/NullAudioDevice.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/math/Random.h"
#include "engine/physics/SphereCollider.h"
#include "engine/render/Material.h"
#include "engine/render/TrailRenderer.h"
#include "engine/tween/Tweens.h"
#include "framework/common/DelayDespawn.h"
#include "framework/common/KeepFollow.h"
#include "framework/common/PlayAudioRandom.h"
#include "framework/common/PulseAnimation.h"
#include "framework/common/PulseAnimationVector3.h"
#include "framework/common/Rotator.h"
#include "framework/common/ShakeRotateAnimation.h"
#include "framework/common/TrailRendererReset.h"
#include "framework/common/Trigger.h"
#include "framework/core/Ticker.h"
#include "framework/pooling/Pools.h"
#include "tests/support/EngineTest.h"

namespace Kelvane::Common {
namespace {

using Engine::GameObject;
using Engine::Quaternion;
using Engine::Vector3;

constexpr float kFrame = 1.0f / 60.0f;

bool Near(const Vector3& a, const Vector3& b, float tolerance = 1e-4f) {
    return Vector3::Distance(a, b) <= tolerance;
}

// The tolerance here is an angle between the rotations, not a distance.
bool Near(const Quaternion& a, const Quaternion& b, float tolerance = 1e-4f) {
    return Quaternion::Angle(a, b) <= tolerance;
}

class CommonBehavioursTest : public Engine::Testing::EngineTest {
protected:
    // A behaviour added to an inactive object, configured, then enabled.
    template <class T, class Configure>
    T& Make(const std::string& name, Configure configure) {
        GameObject* object = GameObject::Create(name);
        // Deactivated before the component is added, so its enabling code runs after configure and
        // sees the final settings. The pulse tests depend on this, since the starting scale is set
        // in configure.
        object->SetActive(false);
        T* behaviour = object->AddComponent<T>();
        behaviour->ticker = &ticker;
        configure(*behaviour);
        object->SetActive(true);
        return *behaviour;
    }

    // A fixture member outlives the test body and TearDown, so behaviours can keep its address
    // throughout a test.
    Core::Ticker ticker;
};

TEST_F(CommonBehavioursTest, DelayDespawnReturnsTheObjectAfterGameTimeAndRestartsOnEveryEnabling) {
    Engine::Scene& templates = Engine::Scenes::Create("Templates");
    Pooling::Pools pools;
    GameObject* effect = GameObject::Create("Effect", templates);
    auto* delayed = effect->AddComponent<DelayDespawn>();
    delayed->delay = 0.5f;
    delayed->pools = &pools;
    GameObject::Create("Level");
    Engine::LogCapture log;

    GameObject* instance = pools.Spawn(*effect);
    StepFrames(15);            // 0.25 s
    pools.Despawn(*instance);  // its sequence stops with it
    // Together with the first 15 frames this makes 45, past the 30 that the delay of 0.5 s takes.
    // A sequence that survived the early despawn would fire here and show up in the error log.
    StepFrames(30);
    EXPECT_TRUE(pools.Contains(*instance));

    // Getting the same instance back matters: its delay has to start again from zero, not from the
    // 0.25 s already used.
    EXPECT_EQ(pools.Spawn(*effect), instance);
    Engine::Time::SetTimeScale(0.5f);
    StepFrames(45);  // 0.375 s of game time
    EXPECT_TRUE(instance->activeSelf());
    // 65 frames at half speed are about 0.54 s of game time, just past the delay. Counted in real
    // time, the delay would have ended during the previous 45 frames (0.75 s).
    StepFrames(20);
    EXPECT_TRUE(pools.Contains(*instance));
    EXPECT_EQ(log.Count(Engine::LogLevel::Error), 0u) << "no stale sequence despawned it a second time";
}

TEST_F(CommonBehavioursTest, KeepFollowAndRotatorMoveEveryTick) {
    GameObject* target = GameObject::Create("Target");
    KeepFollow& follower = Make<KeepFollow>("Follower", [&](KeepFollow& f) {
        f.tick = true;
        f.target = &target->transform();
        f.offset = Vector3(0, 2, -1);
    });
    target->transform().SetPosition(Vector3(3, 0, 3));
    StepFrames(1);
    // Target plus offset: (3, 0, 3) + (0, 2, -1) = (3, 2, 2).
    EXPECT_TRUE(Near(follower.transform().position(), Vector3(3, 2, 2)));

    // Tilted 90 degrees about x: turning about its own up axis differs from turning about the world's.
    struct Case {
        Space space;
        Quaternion expected;
    };
    const Quaternion tilt = Quaternion::Euler(90, 0, 0);
    // Multiplying the turn on the right of the tilt applies it about the object's own axis; on the
    // left, about the world's.
    const Case cases[] = {
        {Space::Self, tilt * Quaternion::AngleAxis(90, Vector3::up())},
        {Space::World, Quaternion::AngleAxis(90, Vector3::up()) * tilt},
    };
    for (const Case& c : cases) {
        Rotator& rotator = Make<Rotator>("Rotator", [&](Rotator& r) {
            r.tick = true;
            r.axis = Vector3::up();
            r.speed = 180.0f;
            r.space = c.space;
            r.transform().SetRotation(tilt);
        });
        Engine::Time::SetTimeScale(0.5f);  // 60 frames: 0.5 s of game time, 90 degrees
        StepFrames(60);
        Engine::Time::SetTimeScale(1.0f);
        // The wider tolerance leaves room for rounding that builds up over 60 small turns.
        EXPECT_TRUE(Near(rotator.transform().rotation(), c.expected, 0.05f));
        rotator.gameObject().SetActive(false);
    }
}

TEST_F(CommonBehavioursTest, PlayAudioRandomPicksAmongItsClipsAndHonoursPlayOneTime) {
    Engine::AudioClip hit("hit", std::vector<int16_t>(4410), 1, 44100);
    Engine::AudioClip miss("miss", std::vector<int16_t>(4410), 1, 44100);
    // Casting a reference throws if the test runs on another audio device, so the counts below
    // cannot come from the wrong one.
    auto& device = dynamic_cast<Engine::NullAudioDevice&>(Engine::Audio::device());
    device.ClearEvents();
    // A fixed seed makes the split between the two clips repeatable.
    Engine::Random::InitState(7);

    PlayAudioRandom& many = Make<PlayAudioRandom>("Many", [&](PlayAudioRandom& p) {
        p.audioSource = p.gameObject().AddComponent<Engine::AudioSource>();
        p.audioClips = {&hit, &miss};
        p.playOnEnable = true;
    });
    many.Initialize();
    // Enabling and initialising have together played one clip already, so 39 more make 40.
    for (int i = 0; i < 39; ++i)
        many.PlayOneShot();
    EXPECT_EQ(device.PlayCount("hit") + device.PlayCount("miss"), 40);
    // An even split would be about 20 each. The low bound only rules out a choice that hardly ever
    // leaves one clip.
    EXPECT_GT(device.PlayCount("hit"), 5);
    EXPECT_GT(device.PlayCount("miss"), 5);

    device.ClearEvents();
    PlayAudioRandom& once = Make<PlayAudioRandom>("Once", [&](PlayAudioRandom& p) {
        p.audioSource = p.gameObject().AddComponent<Engine::AudioSource>();
        p.audioClips = {&hit};
        p.playOneTime = true;
    });
    once.Initialize();
    EXPECT_EQ(device.PlayCount("hit"), 0) << "not asked to play at initialisation";
    for (int i = 0; i < 3; ++i)
        once.PlayOneShot();
    EXPECT_EQ(device.PlayCount("hit"), 1);

    PlayAudioRandom& silent = Make<PlayAudioRandom>("Silent", [&](PlayAudioRandom& p) {
        p.audioSource = p.gameObject().AddComponent<Engine::AudioSource>();
        p.playOnEnable = true;
    });
    silent.Initialize();
    silent.PlayOneShot();
    // The single event is the one play of "hit" from the behaviour before, so the silent one has
    // added none.
    EXPECT_EQ(device.events().size(), 1u) << "no clips: nothing plays";
}

TEST_F(CommonBehavioursTest, PulsesLoopBackAndForthAndDisablingRestoresTheScaleExactly) {
    // Uneven values on each axis make any rounding visible in the exact comparisons below.
    const Vector3 rest(0.7f, 1.3f, 2.1f);
    PulseAnimation& pulse = Make<PulseAnimation>("Pulse", [&](PulseAnimation& p) {
        p.scale = 2.0f;
        p.duration = 0.25f;
        p.transform().SetLocalScale(rest);
    });
    PulseAnimationVector3& axes = Make<PulseAnimationVector3>("Axes", [&](PulseAnimationVector3& p) {
        p.scale = Vector3(1, 2, 3);
        p.duration = 0.25f;
        p.from = true;
    });
    EXPECT_TRUE(Near(axes.transform().localScale(), Vector3(1, 2, 3))) << "from: starts at the peak";

    // 0.25 s is 15 frames. The pulse is now at its peak, while the one with from set has run the
    // other way, down to its resting scale of one.
    StepFrames(15);  // one pass
    EXPECT_TRUE(Near(pulse.transform().localScale(), rest * 2.0f));
    EXPECT_TRUE(Near(axes.transform().localScale(), Vector3::one()));
    StepFrames(15);  // and back
    EXPECT_TRUE(Near(pulse.transform().localScale(), rest));
    // Stops about halfway through a pass, so that disabling has a changed scale to undo.
    StepFrames(7);
    EXPECT_FALSE(Near(pulse.transform().localScale(), rest, 0.05f));

    pulse.gameObject().SetActive(false);
    // Compared exactly, not with Near: an error left by each disabling would add up as an object
    // is switched off and on.
    EXPECT_EQ(pulse.transform().localScale(), rest);
    StepFrames(10);
    EXPECT_EQ(pulse.transform().localScale(), rest) << "its tween is gone";
    // Kill returns how many tweens it ended for this target; zero shows that disabling left none
    // behind.
    EXPECT_EQ(Engine::Tweens::Kill(&pulse), 0);

    pulse.gameObject().SetActive(true);  // remembers the restored scale again
    StepFrames(15);
    EXPECT_TRUE(Near(pulse.transform().localScale(), rest * 2.0f));

    PulseAnimation& single = Make<PulseAnimation>("Single", [](PulseAnimation& p) {
        p.loopCount = 0;
        p.duration = 0.25f;
    });
    // 40 frames cover more than two and a half passes of 15. A looping pulse would be between its
    // ends here, while a single pass stays at the peak.
    StepFrames(40);
    EXPECT_TRUE(Near(single.transform().localScale(), Vector3::one() * 1.2f)) << "no loop setting: plays once";
}

TEST_F(CommonBehavioursTest, ShakeRotateRunsOnTheManualUpdateInRealTimeAndRestoresOnDisable) {
    const Quaternion rest = Quaternion::Euler(0, 40, 0);
    ShakeRotateAnimation& shake = Make<ShakeRotateAnimation>("Shake", [&](ShakeRotateAnimation& s) {
        s.angle = 30.0f;
        s.duration = 0.1f;
        s.interval = 0.5f;
        s.transform().SetLocalRotation(rest);
    });
    // The shake is applied on top of the resting rotation, about the object's own z axis, so the
    // order of the product matters.
    const Quaternion turned = rest * Quaternion::AngleAxis(30, Vector3::back());

    StepFrames(30);
    EXPECT_TRUE(Near(shake.transform().localRotation(), rest)) << "the frame loop does not advance it";

    Engine::Time::SetTimeScale(0);
    // Only the second argument, the unscaled time, is non-zero. Reaching the full turn also
    // confirms that the sequence was still at its start: with 0.5 s already played, 0.1 s more
    // would land in the pause.
    Engine::Tweens::ManualUpdate(0.0f, 0.1f);
    EXPECT_TRUE(Near(shake.transform().localRotation(), turned)) << "unscaled time drives it";
    Engine::Tweens::ManualUpdate(0.0f, 0.1f);
    EXPECT_TRUE(Near(shake.transform().localRotation(), rest));
    Engine::Tweens::ManualUpdate(0.0f, 0.5f);  // the pause; then the loop plays backwards
    // One forward pass is 0.1 s out, 0.1 s back and 0.5 s of pause. Backwards, the pause comes
    // first, and 0.1 s later the return leg has been undone up to the full turn.
    Engine::Tweens::ManualUpdate(0.0f, 0.5f + 0.1f);
    EXPECT_TRUE(Near(shake.transform().localRotation(), turned));

    // Moves part of the way through a leg, so the rotation is away from rest when the object is
    // disabled.
    Engine::Tweens::ManualUpdate(0.0f, 0.03f);
    shake.gameObject().SetActive(false);
    EXPECT_EQ(shake.transform().localRotation(), rest);
    Engine::Tweens::ManualUpdate(0.0f, 0.05f);
    EXPECT_EQ(shake.transform().localRotation(), rest);
}

TEST_F(CommonBehavioursTest, TrailRendererResetClearsTheTrailWhenDisabled) {
    TrailRendererReset& reset = Make<TrailRendererReset>(
        "Bullet", [](TrailRendererReset& r) { r.gameObject().AddComponent<Engine::TrailRenderer>(); });
    // Moving one unit per frame lays down trail points. The check before disabling ensures that
    // the final zero means cleared, not never filled.
    for (int i = 0; i < 5; ++i) {
        reset.transform().SetPosition(Vector3(static_cast<float>(i), 0, 0));
        StepFrames(1);
    }
    auto* trail = reset.GetComponent<Engine::TrailRenderer>();
    ASSERT_GT(trail->positionCount(), 2);
    reset.gameObject().SetActive(false);
    EXPECT_EQ(trail->positionCount(), 0);
}

TEST_F(CommonBehavioursTest, TriggerForwardsOverlapsWithTheOtherCollider) {
    Trigger& trigger = Make<Trigger>("Zone", [](Trigger& t) {
        auto* zone = t.gameObject().AddComponent<Engine::SphereCollider>();
        zone->SetTrigger(true);
    });
    GameObject* visitor = GameObject::Create("Visitor");
    auto* body = visitor->AddComponent<Engine::SphereCollider>();
    visitor->transform().SetPosition(Vector3(10, 0, 0));
    // All three events write to one list, so their order is checked as well as their number.
    std::vector<std::string> seen;
    trigger.OnOverlapEnterEvent.Add([&](Engine::Collider& other) { seen.push_back("enter " + other.name()); });
    trigger.OnOverlapStayEvent.Add([&](Engine::Collider& other) { seen.push_back("stay " + other.name()); });
    trigger.OnOverlapExitEvent.Add([&](Engine::Collider& other) { seen.push_back("exit " + other.name()); });

    StepFrames(2, 0.02f);
    EXPECT_TRUE(seen.empty());
    visitor->transform().SetPosition(Vector3(0.5f, 0, 0));
    // Two frames inside the zone give an enter and then a stay; the single frame outside gives the
    // exit. Comparing the whole list also rules out a second enter.
    StepFrames(2, 0.02f);
    visitor->transform().SetPosition(Vector3(10, 0, 0));
    StepFrames(1, 0.02f);
    EXPECT_EQ(seen, (std::vector<std::string>{"enter Visitor", "stay Visitor", "exit Visitor"}));
    (void)body;
}

}  // namespace
}  // namespace Kelvane::Common
