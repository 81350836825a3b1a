/*
 * Puts the arena's ground, fence, item dropper and barrel through their life in play and back into
 * the pool. Each test takes its piece from the shared pool by prefab name, drives it by moving the
 * hero or by calling Show, Hide or TakeDamage, and steps frames before it looks, since most
 * effects come with time. The pool's active and waiting objects serve as evidence: they show how
 * many items were dropped and that a piece was returned once. Pieces taken a second time must
 * start afresh.
 */
#include <gtest/gtest.h>

#include <map>

#include "combat/drops/DropItem.h"
#include "engine/anim/SkeletalAnimation.h"
#include "engine/audio/AudioClip.h"
#include "framework/events/PlayAudioEvent.h"
#include "stages/arena/Barrel.h"
#include "stages/arena/EndlessGround.h"
#include "stages/arena/Fence.h"
#include "stages/arena/FenceDropper.h"
#include "tests/stages/support/ArenaTest.h"

namespace Torvask::Testing {
namespace {

class ArenaPiecesTest : public ArenaTest {
protected:
    // The name must belong to a prefab that carries a T, as both lookups are dereferenced
    // unchecked.
    template <class T>
    T* FromPool(const std::string& prefab) {
        return pools->Spawn(*Engine::Content::FindPrefab(prefab)->GetComponent<T>());
    }
    // A prefab without a queue counts as zero waiting.
    int Waiting(const std::string& prefab) const {
        const auto* queue = pools->waitPool(*Engine::Content::FindPrefab(prefab));
        return queue ? static_cast<int>(queue->size()) : 0;
    }
};

TEST_F(ArenaPiecesTest, TheGroundFollowsTheHeroCellByCell) {
    auto* ground = FromPool<EndlessGround>("arena/EndlessGround");
    ground->tileSize = {20, 20};
    // Pairs of hero position and expected ground position. The ground sits at the multiple of 20
    // nearest to the hero on each axis, so it jumps when the hero passes half a tile: x 9.9 gives
    // 0, 10.1 gives 20, and z 31 (1.55 tiles) gives 40.
    const std::vector<std::pair<Engine::Vector3, Engine::Vector3>> walk = {
        {{9.9f, 0, 0}, {0, 0, 0}},     {{10.1f, 0, 0}, {20, 0, 0}}, {{9.9f, 0, 0}, {0, 0, 0}},
        {{-10.1f, 0, 0}, {-20, 0, 0}}, {{-3, 0, 31}, {0, 0, 40}},   {{-3, 0, -10.5f}, {0, 0, -20}},
    };
    for (const auto& [at, groundAt] : walk) {
        hero->transform().SetPosition(at);
        StepFrames(1);
        EXPECT_EQ(ground->transform().position(), groundAt) << "hero at " << at.x << ", " << at.z;
    }
    // Taken again from the pool it starts at the origin and still follows.
    pools->Despawn(ground->gameObject());
    ground = FromPool<EndlessGround>("arena/EndlessGround");
    ground->tileSize = {20, 20};
    // The hero still stands at z -10.5, so the origin comes from the spawn itself; the next frame
    // brings the ground to -20.
    EXPECT_EQ(ground->transform().position(), Engine::Vector3::zero());
    StepFrames(1);
    EXPECT_EQ(ground->transform().position(), Engine::Vector3(0, 0, -20));
}

TEST_F(ArenaPiecesTest, AFenceRisesAndSinksBackToThePoolOnce) {
    auto* fence = FromPool<Fence>("arena/Fence");
    fence->transform().SetPosition({0, 0, 30});
    fence->Show();
    std::vector<Log*> logs = fence->gameObject().GetComponentsInChildren<Log>();
    // Keeps the loop below from passing on an empty list.
    ASSERT_GT(logs.size(), 10u);
    const Engine::Rect rect = fence->bossFenceRect->Value();
    // The rect lies on the ground plane, its y holding world z: x from -11 to 11 and z from 23 to
    // 37, centred on the fence at (0, 30).
    EXPECT_EQ(rect, Engine::Rect(-11, 23, 22, 14));
    StepFrames(20);
    for (Log* log : logs) {
        EXPECT_FLOAT_EQ(log->log->transform().localPosition().y, 0);
        EXPECT_TRUE(log->shadow->activeSelf());
    }

    // Hidden right after it was shown: the logs turn back before they are up, and the fence goes once.
    fence = FromPool<Fence>("arena/Fence");
    fence->Show();
    StepFrames(2);
    fence->Hide();
    fence->Hide();
    StepFrames(16);
    EXPECT_TRUE(fence->gameObject().activeSelf()) << "the first log is still sinking";
    StepFrames(3);
    EXPECT_FALSE(fence->gameObject().activeSelf());
    // The first fence was never hidden, so only the second waits. A count of two would mean that
    // the repeated Hide queued the same object twice, and the pool could then hand it to two
    // takers.
    EXPECT_EQ(Waiting("arena/Fence"), 1);
    StepFrames(20);
    EXPECT_EQ(Waiting("arena/Fence"), 1);
}

TEST_F(ArenaPiecesTest, TheDropperDropsOneItemAtATimeInsideTheFence) {
    auto* rect = Asset<Kelvane::Variables::RectVariable>("bossFenceRect");
    rect->SetValue(Engine::Rect(-11, 23, 22, 14));
    auto* dropper = FromPool<FenceDropper>("arena/FenceDropper");
    // The active pool can hold empty entries, hence the null test before the component is asked
    // for.
    auto items = [this] {
        int count = 0;
        for (const auto& object : pools->activePool())
            count += object && object->GetComponent<FenceDropperItem>() && object->activeSelf() ? 1 : 0;
        return count;
    };
    const std::vector<FenceDropperItem*> authored = dropper->dropItems;
    dropper->dropItems.clear();
    // With no interval a drop is due each frame, so ten frames without an item show that the empty
    // list alone prevents it.
    dropper->dropInterval = 0;
    dropper->Show();
    StepFrames(10);
    EXPECT_EQ(items(), 0) << "nothing to drop";

    dropper->dropItems = authored;
    for (int frame = 0; frame < 30; ++frame) {
        const int before = items();
        StepFrames(1);
        EXPECT_EQ(items() - before, 1) << "one item a tick at most";
    }
    // The limits are 0.8 of the rect's half sizes around its centre: 11 * 0.8 = 8.8 for x, and 30
    // plus or minus 7 * 0.8 = 5.6 for z, giving 24.4 to 35.6.
    for (const auto& object : pools->activePool()) {
        if (!object || !object->GetComponent<FenceDropperItem>())
            continue;
        const Engine::Vector3 at = object->transform().position();
        EXPECT_LE(std::abs(at.x), 8.8f);
        EXPECT_GE(at.z, 24.4f);
        EXPECT_LE(at.z, 35.6f);
        EXPECT_EQ(at.y, 0);
    }
    dropper->Hide();
    StepFrames(5);
    // The 30 frames above gave one item each; after Hide none is added and those lying there stay.
    EXPECT_EQ(items(), 30);

    // With the authored interval, one every half second of game time.
    dropper->dropInterval = 0.5f;
    dropper->Show();
    StepFrames(50);
    EXPECT_EQ(items(), 31);
}

TEST_F(ArenaPiecesTest, ABarrelHitTwiceInAFrameBreaksOnce) {
    auto* barrel = FromPool<Barrel>("arena/Barrel");
    barrel->transform().SetPosition({3, 0, 3});
    EXPECT_TRUE(enemies->Contains(barrel));
    EXPECT_FLOAT_EQ(barrel->breakDuration, 0.5f);
    EXPECT_FALSE(barrel->breakAnimator->gameObject().activeSelf());
    // Must listen before the first hit, because the sound is raised during TakeDamage.
    Heard<Engine::AudioClip*> sounds(*barrel->playAudioEvent);
    int breaks = 0;
    barrel->OnBreak.Add([&breaks](Barrel*) { ++breaks; });
    auto* loot = Asset<DropItemCollection>("dropItemCollection");
    const int lootBefore = loot->Count();

    DamageData hit;
    // Even a hit without damage breaks a barrel. No frame passes between the two hits, so the
    // second meets a barrel that is broken but still active.
    hit.Damage = 0;
    barrel->TakeDamage(hit);
    barrel->TakeDamage(hit);
    // One draw of the barrel's table: three gold or one meal, lying around the barrel.
    std::map<DropItemType, int> dropped;
    // Loot from index lootBefore on is what this barrel added.
    for (int i = lootBefore; i < loot->Count(); ++i) {
        const DropItem* item = (*loot)[i].Get();
        ASSERT_NE(item, nullptr);
        ++dropped[item->type];
        EXPECT_LE((item->transform().position() - Engine::Vector3(3, 0, 3)).magnitude(), 3.5f);
    }
    // A second draw would fit neither map: it would leave six gold, two meals, or three gold and a
    // meal.
    EXPECT_TRUE((dropped == std::map<DropItemType, int>{{DropItemType::Gold, 3}}) ||
                (dropped == std::map<DropItemType, int>{{DropItemType::Food, 1}}))
        << dropped.size() << " kinds dropped";
    EXPECT_FALSE(barrel->Alive());
    EXPECT_FALSE(barrel->CanBeTargeted());
    EXPECT_EQ(sounds.values.size(), 1u);
    EXPECT_FALSE(barrel->visual->activeSelf());
    EXPECT_TRUE(barrel->breakAnimator->gameObject().activeSelf());
    EXPECT_EQ(barrel->breakAnimator->animationName(), "break");

    // The break lasts 0.5 s and must end between 28 and 32 frames after the hit; only then does
    // OnBreak fire and the barrel leave the enemies.
    StepFrames(28);
    EXPECT_EQ(breaks, 0) << "not before the break has played";
    StepFrames(4);
    EXPECT_EQ(breaks, 1);
    EXPECT_FALSE(barrel->gameObject().activeSelf());
    EXPECT_FALSE(enemies->Contains(barrel));
    StepFrames(30);
    EXPECT_EQ(breaks, 1);

    // Taken again it stands whole.
    barrel = FromPool<Barrel>("arena/Barrel");
    EXPECT_TRUE(barrel->Alive());
    EXPECT_TRUE(barrel->visual->activeSelf());
    EXPECT_FALSE(barrel->breakAnimator->gameObject().activeSelf());
}

}  // namespace
}  // namespace Torvask::Testing
