// The rooms' props on the game's content, stepped in 0.02 s frames: a laser trap armed by a crossing (its beeps, the
// blast at the end of its 1.2 s trigger animation on the damage takers in its radius, the shake and the noise), a
// trap disabled mid-sequence, wooden boxes breaking at any hit, the final room's banner and the transition point.
#include <gtest/gtest.h>

#include "combat/drops/DropItem.h"
#include "engine/audio/AudioClip.h"
#include "engine/content/Content.h"
#include "engine/core/Time.h"
#include "engine/physics/BoxCollider.h"
#include "engine/ui/Image.h"
#include "framework/events/Channels.h"
#include "framework/events/PlayAudioEvent.h"
#include "framework/variables/Variables.h"
#include "stages/props/EnterRoomUI.h"
#include "stages/props/LaserTrap.h"
#include "stages/props/RoomTransitionPoint.h"
#include "stages/props/WoodenBox.h"
#include "tests/stages/support/StageTest.h"

namespace Torvask::Testing {
namespace {

using Engine::Vector3;

constexpr float kStep = 0.02f;

class PropsTest : public StageTest {
protected:
    void SetUp() override {
        StageTest::SetUp();
        audio = Asset<Kelvane::Events::PlayAudioEvent>("playAudioEvent");
        beep = Asset<Engine::AudioClip>("laserTrapAudio");
    }

    // A trap at the origin shooting along +z at a wall 10 units away.
    LaserTrap* Trap() {
        Engine::GameObject* wall = Engine::GameObject::Create("Wall");
        wall->SetLayer(Layer("Wall"));
        wall->transform().SetPosition({0, 1, 10});
        wall->AddComponent<Engine::BoxCollider>()->SetSize({6, 2, 1});
        auto* trap = pools->Spawn(*Engine::Content::FindPrefab("props/LaserTrap"), nullptr, true);
        return trap->GetComponent<LaserTrap>();
    }

    // Steps in `step` frames until `until` seconds after the arming; answers when the trap raised its beep. The
    // channel's repeat guard (its own, tested with it) is reset every frame so that every raise is heard.
    std::vector<float> BeepsUntil(const LaserTrap& trap, float until, float step) {
        std::vector<float> times;
        Heard<Engine::AudioClip*> sounds(*audio);
        float armed = -1;
        while (armed < 0 || Engine::Time::time() - armed < until - 1e-4f) {
            const size_t before = sounds.values.size();
            audio->lastTimePlayDict.clear();
            StepFrames(1, step);
            if (armed < 0 && trap.Exploding())
                armed = Engine::Time::time();
            for (size_t i = before; i < sounds.values.size(); ++i) {
                if (sounds.values[i] == beep)
                    times.push_back(Engine::Time::time() - armed);
            }
        }
        return times;
    }

    Kelvane::Events::PlayAudioEvent* audio = nullptr;
    Engine::AudioClip* beep = nullptr;
};

TEST_F(PropsTest, ACrossingArmsTheTrapWhichBeepsFasterAndBlastsWhatIsInItsRadiusAfterItsAnimation) {
    LaserTrap* trap = Trap();
    trap->SetDamage(1.5f);
    EXPECT_FLOAT_EQ(trap->Damage, trap->stat->damage * 1.5f);
    Dummy* near = MakeDummy({2, 0, -1});
    Dummy* far = MakeDummy({-4.5f, 0, 0});
    Player* hero = Hero({0, 0, -2.5f});
    const float heroHp = hero->Hp();
    Counted shakes(*Asset<Kelvane::Events::Event>("shakeCameraEvent"));
    StepFrames(2, kStep);
    LaserLine* beam = trap->laserLine.Get();
    EXPECT_NEAR(beam->transform().localScale().z, 10 - 0.5f - 0.35f, 0.05f);  // reaches the wall's face
    EXPECT_FALSE(trap->Exploding());

    // A damage taker walks into the beam. Fine frames keep the waits close to their lengths.
    Dummy* crossing = MakeDummy({0, 0, 4});
    const float fine = 0.002f;
    const std::vector<float> heard = BeepsUntil(*trap, 1.19f, fine);
    EXPECT_FALSE(beam->gameObject().activeSelf());  // nothing can arm it again
    // Eight beeps 0.1 s apart over the first 0.8 s, then four ever quicker ones (0.15, 0.1345, 0.0944 s apart).
    const float expected[] = {0, 0.1f, 0.2f, 0.3f, 0.4f, 0.5f, 0.6f, 0.7f, 0.8f, 0.95f, 1.0845f, 1.1789f};
    ASSERT_EQ(heard.size(), std::size(expected));
    for (size_t i = 0; i < heard.size(); ++i)
        EXPECT_NEAR(heard[i], expected[i], fine * static_cast<float>(i + 1)) << i;
    EXPECT_TRUE(near->hits.empty());

    StepFrames(10, fine);  // 1.21 s
    ASSERT_EQ(near->hits.size(), 1u);
    EXPECT_FLOAT_EQ(near->hits[0].Damage, trap->Damage);
    EXPECT_FALSE(near->hits[0].SkillCaster);
    EXPECT_EQ(near->hits[0].CriticalRate, 0);
    EXPECT_EQ(crossing->hits.size(), 0u);  // 4 away: outside the 3 units
    EXPECT_TRUE(far->hits.empty());
    EXPECT_LT(hero->Hp(), heroHp);  // the hero's layer is in the trap's mask
    EXPECT_EQ(shakes.count, 1);
    EXPECT_FALSE(far->noises.empty());  // within the sound radius plus its hearing
    EXPECT_FALSE(trap->gameObject().activeSelf());
}

TEST_F(PropsTest, ATrapDisabledMidSequenceNeverExplodes) {
    LaserTrap* trap = Trap();
    Dummy* near = MakeDummy({1, 0, 0});
    Counted shakes(*Asset<Kelvane::Events::Event>("shakeCameraEvent"));
    StepFrames(2, kStep);
    trap->OnLaserTriggered();
    StepFrames(30, kStep);
    trap->gameObject().SetActive(false);
    EXPECT_FALSE(trap->Exploding());
    StepFrames(60, kStep);
    EXPECT_TRUE(near->hits.empty());
    EXPECT_EQ(shakes.count, 0);
}

TEST_F(PropsTest, AWoodenBoxBreaksAtAnyHitAndDropsNothing) {
    auto* vibrate = Asset<Kelvane::Variables::BooleanVariable>("vibrate");
    auto* items = Asset<DropItemCollection>("dropItemCollection");
    for (const float damage : {0.0f, 5.0f, 1e6f}) {
        SCOPED_TRACE(damage);
        vibrate->SetValue(damage > 1);
        haptics->played.clear();
        audio->lastTimePlayDict.clear();
        Heard<Engine::AudioClip*> sounds(*audio);
        auto* box =
            pools->Spawn(*Engine::Content::FindPrefab("props/WoodenBox"), nullptr, true)->GetComponent<WoodenBox>();
        box->SetPosition({3, 0, 4});
        EXPECT_TRUE(box->CanBeTargeted());
        EXPECT_EQ(box->MaxHp(), 1);
        EXPECT_EQ(box->CastPosition(), Vector3(3, 1, 4));
        const int before = items->Count();
        DamageData hit;
        hit.Damage = damage;
        box->TakeDamage(hit);
        box->TakeDamage(hit);  // a dead box takes no more
        EXPECT_FALSE(box->Alive());
        EXPECT_FALSE(box->gameObject().activeSelf());
        EXPECT_EQ(sounds.values, std::vector<Engine::AudioClip*>{Asset<Engine::AudioClip>("boxBreakAudio")});
        EXPECT_EQ(haptics->played.size(), damage > 1 ? 1u : 0u);
        StepFrames(1, kStep);
        EXPECT_EQ(items->Count(), before);
    }
}

TEST_F(PropsTest, TheFinalRoomsBannerStaysTwoPointSixSeconds) {
    Engine::GameObject* world = pools->Spawn(*Engine::Content::FindPrefab("stages/World"));
    auto* banner = world->GetComponentInChildren<EnterRoomUI>();
    ASSERT_NE(banner, nullptr);
    Engine::Transform* container = banner->container.Get();
    ASSERT_NE(container, nullptr);
    EXPECT_FALSE(container->gameObject().activeSelf());
    Asset<Kelvane::Events::Event>("showEnterRoomUI")->Raise();
    EXPECT_TRUE(container->gameObject().activeSelf());
    StepFrames(20, kStep);
    const float pulsed = banner->backGround->color().a;
    StepFrames(20, kStep);
    EXPECT_NE(banner->backGround->color().a, pulsed);  // the background pulses
    StepFrames(85, kStep);                             // 2.5 s: the room's entrance is done, the banner still up
    EXPECT_TRUE(container->gameObject().activeSelf());
    StepFrames(6, kStep);
    EXPECT_FALSE(container->gameObject().activeSelf());
}

TEST_F(PropsTest, TheTransitionPointRaisesItsEventForTheHeroOnly) {
    Engine::GameObject* spot = Engine::GameObject::Create("Transition");
    spot->transform().SetPosition({0, 0, 6});
    auto* trigger = spot->AddComponent<Engine::BoxCollider>();
    trigger->SetTrigger(true);
    trigger->SetSize({2, 2, 2});
    auto* point = spot->AddComponent<RoomTransitionPoint>();
    auto* next = Keep<Kelvane::Events::Event>("test next room");
    point->onNextRoom = next;
    Counted raised(*next);
    MakeDummy({0, 0, 6});
    StepFrames(2, kStep);
    EXPECT_EQ(raised.count, 0);
    Hero({0, 0, 6});
    StepFrames(2, kStep);
    EXPECT_EQ(raised.count, 1);
}

}  // namespace
}  // namespace Torvask::Testing
