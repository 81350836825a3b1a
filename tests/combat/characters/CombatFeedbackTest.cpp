// The health bar's two fills frame by frame, and the floating combat texts the content's templates show.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "combat/characters/DamageText.h"
#include "combat/characters/DamageTextSO.h"
#include "combat/characters/HpBar.h"
#include "engine/core/Transform.h"
#include "engine/ui/Text.h"
#include "tests/combat/support/EnemyTest.h"

namespace Torvask::Testing {
namespace {

// A bar built by hand from two child objects. The tests call UpdateFill themselves, so they decide
// exactly how many ticks it has had. Both parts have to be assigned before Initialize.
class HpBarTest : public EnemyTest {
protected:
    void SetUp() override {
        EnemyTest::SetUp();
        Engine::GameObject* object = Engine::GameObject::Create("Bar");
        bar = object->AddComponent<HpBar>();
        bar->hpBar = &Engine::GameObject::Create("Fill", &object->transform())->transform();
        bar->whiteHpBar = &Engine::GameObject::Create("White", &object->transform())->transform();
        bar->Initialize();
    }
    // One frame of 1/60 s, as the bar's tick runs it.
    void Frame(int count = 1) {
        for (int i = 0; i < count; ++i)
            bar->UpdateFill(1.0f / 60);
    }
    // A part shows its fill as its horizontal scale, 1 being full.
    float Shown(const Engine::Handle<Engine::Transform>& part) const { return part->localScale().x; }

    HpBar* bar = nullptr;
};

TEST_F(HpBarTest, TheFillSlidesAtOnceAndTheWhiteBarWaitsHalfASecondAfterEveryLoss) {
    bar->UpdateTarget(50, 100);
    Frame();
    // One tick closes 10 / 60 of the gap between 1 and 0.5, which leaves about 0.917.
    EXPECT_NEAR(bar->currentFill, 1 - 0.5f / 6, 1e-5f) << "a sixth of the way in a frame (10 a second)";
    Frame(11);
    // Each tick leaves five sixths of the gap, so after 12 ticks about 0.056 of the 0.5 remains.
    EXPECT_NEAR(Shown(bar->hpBar), 0.5f + 0.5f * std::pow(5.0f / 6, 12), 1e-4f);
    Frame(17);  // 29 frames so far: still waiting
    EXPECT_FLOAT_EQ(bar->whiteFill, 1);
    EXPECT_FLOAT_EQ(Shown(bar->whiteHpBar), 1);
    // This makes 31 ticks, just past the 30 of the wait. The white bar closes 3 / 60 of its gap in
    // a tick: one tick brings it to about 0.975 and two to about 0.951, so it stays above 0.95.
    Frame(2);
    EXPECT_LT(bar->whiteFill, 1) << "after half a second it follows";
    EXPECT_GT(bar->whiteFill, 0.95f) << "at 3 a second";
    Frame(600);
    // The comparison is exact. Closing a share of the gap each tick may only come near the target,
    // so the bar has to settle on the value itself.
    EXPECT_EQ(bar->currentFill, 0.5f) << "it lands on its target";
    EXPECT_EQ(bar->whiteFill, 0.5f);

    // A second loss waits again.
    bar->UpdateTarget(25, 100);
    Frame(2);  // the bar notices the catch-up, then the loss
    Frame(27);
    EXPECT_FLOAT_EQ(bar->whiteFill, 0.5f);
    Frame(3);
    EXPECT_LT(bar->whiteFill, 0.5f);

    // Healing moves the white bar with the fill.
    Frame(600);
    // From 0.25 the target rises to 0.8. The white bar shows losses only, so on a gain it equals
    // the fill at once, without the wait.
    bar->UpdateTarget(80, 100);
    Frame(3);
    EXPECT_GT(bar->currentFill, 0.25f);
    EXPECT_EQ(bar->whiteFill, bar->currentFill);
    EXPECT_EQ(Shown(bar->whiteHpBar), Shown(bar->hpBar));
}

TEST_F(HpBarTest, TheTargetIsTheShareOfHealthWithinZeroAndOne) {
    struct Case {
        float hp, maxHp, target;
    };
    // Shares beyond the range are cut to 0 or 1, and 30 of 120 gives 0.25. A maximum of 0 or less
    // gives 0 and must not reach a division.
    for (const Case& c :
         {Case{150, 100, 1}, Case{-20, 100, 0}, Case{30, 120, 0.25f}, Case{10, 0, 0}, Case{10, -5, 0}}) {
        bar->UpdateTarget(c.hp, c.maxHp);
        EXPECT_FLOAT_EQ(bar->targetFill, c.target) << c.hp << " of " << c.maxHp;
    }
    // A character tells its bar every tick.
    Enemy* zombie = SpawnEnemy("Zombie", {5, 0, 0}, false);
    DamageData hit;
    hit.Damage = 9;
    zombie->TakeDamage(hit);
    StepFrames(1);
    // The hit of 9 leaves 36 of the enemy's 45, a share of 0.8. One frame has to pass first, since
    // the bar is told in the character's tick.
    EXPECT_FLOAT_EQ(zombie->hpBar->targetFill, 36.0f / 45);
}

// Spawns the texts through the content's own asset and follows them one at a time, from the pop to
// the return to the pool.
class DamageTextSOTest : public EnemyTest {
protected:
    // The text shown by the only floating text in the pool now.
    DamageText* Only() const {
        DamageText* found = nullptr;
        for (const auto& handle : pools->activePool()) {
            Engine::GameObject* object = handle.Get();
            // Handles without an object and inactive objects are passed over. A second active text
            // fails the test, as the checks could then be reading the wrong one.
            if (auto* text = object && object->activeSelf() ? object->GetComponent<DamageText>() : nullptr) {
                EXPECT_EQ(found, nullptr) << "a second text";
                found = text;
            }
        }
        return found;
    }
};

TEST_F(DamageTextSOTest, EachTextShowsItsTemplatesWordOrTheNumberRoundedUp) {
    auto* so = Asset<DamageTextSO>("damageTextSO");
    const Engine::Vector3 head(1, 0, 2);
    struct Case {
        const char* name;
        std::function<void()> spawn;
        std::string shown;
        // Name of the template. The spawned copy carries it with a clone suffix.
        std::string object;
    };
    // The fractions tell rounding up from rounding to the nearest: 12.2 has to show 13, where the
    // nearest would be 12. The whole 7 stays 7.
    const std::vector<Case> cases = {
        {"a critical 12.2", [&] { so->SpawnDamage(12.2f, head, true); }, "13", "CriticalText"},
        {"a plain 7", [&] { so->SpawnDamage(7, head, false); }, "7", "DamageText"},
        {"a heal of 30.5", [&] { so->SpawnHeal(30.5f, head); }, "31", "HealText"},
        {"blocked", [&] { so->SpawnBlocked(head); }, "Blocked", "BlockedText"},
        {"invincible", [&] { so->SpawnInvincible(head); }, "Invincible", "InvincibleText"},
        {"instant kill", [&] { so->SpawnInstantKill(head); }, "Kill!", "InstantKillText"},
        {"evade", [&] { so->SpawnEvade(head); }, "Miss", "EvadeText"},
        {"revive", [&] { so->SpawnRevive(head); }, "Revive", "ReviveText"},
    };
    for (const Case& c : cases) {
        c.spawn();
        DamageText* text = Only();
        ASSERT_NE(text, nullptr) << c.name;
        EXPECT_EQ(text->gameObject().name(), c.object + " (Clone)") << c.name;
        EXPECT_EQ(text->text->text(), c.shown) << c.name;
        // Read before a frame is stepped, while the pop is still at its start.
        EXPECT_LT(text->transform().localScale().x, 0.1f) << c.name << ": it pops up from nothing";
        // At 0.3 s the text has its full size and height and is still opaque. The fade shows at
        // 0.35 s and is over by 0.45 s, so the pool is empty for the next case.
        StepSeconds(0.3f);
        EXPECT_NEAR(text->transform().position().y, head.y + 1, 0.02f) << c.name << ": a unit up";
        EXPECT_NEAR(text->transform().localScale().x, 1, 1e-4f) << c.name;
        EXPECT_NEAR(text->text->color().a, 1, 0.02f) << c.name;
        StepSeconds(0.05f);
        EXPECT_LT(text->text->color().a, 0.8f) << c.name << ": fading";
        StepSeconds(0.1f);
        EXPECT_FALSE(text->gameObject().activeSelf()) << c.name << ": back in the pool";
        EXPECT_EQ(Only(), nullptr);
    }
}

}  // namespace
}  // namespace Torvask::Testing
