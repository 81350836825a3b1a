// Two fighters on the two-room level of the game's content: one walks up to the other and strikes it with a cooldown
// skill until it dies; the body leaves the target set, and the revive brings it and the skill's target back.
#include <gtest/gtest.h>

#include <vector>

#include "combat/characters/CharacterAgentController.h"
#include "combat/skills/CooldownSkill.h"
#include "combat/skills/SkillMono.h"
#include "engine/core/Time.h"
#include "tests/combat/support/CombatTest.h"

namespace Torvask::Testing {
namespace {

// Strikes the nearest enemy within reach once per use.
class StrikeSkill : public CooldownSkill {
public:
    float reach = 1.5f;
    std::vector<float> strikes;

    void DoUse() override {
        CooldownSkill::DoUse();
        ISkillCaster* caster = Caster();
        IDamageTaker* target = caster ? caster->GetNearestEnemy({}, caster->CastOrigin(), reach, false) : nullptr;
        if (target) {
            DamageData hit;
            hit.SkillCaster = caster;
            hit.Damage = caster->Damage();
            hit.DamageDir = (target->Position() - caster->Position()).normalized();
            target->TakeDamage(hit);
            strikes.push_back(Engine::Time::time());
        }
        DoStopUse();
    }
};

class FightTest : public CombatTest {};

TEST_F(FightTest, AStrikerWalksUpKillsAndMeetsItsTargetAgainAfterTheRevive) {
    TwoRooms();
    TestFighter* striker = Fighter("Striker", {-2, 0, 4}, true, {.damage = 12});
    TestFighter* victim = Fighter("Victim", {-8, 0, -3}, false, {.maxHp = 50, .revive = 1});
    auto* strike = Keep<StrikeSkill>("Strike");
    strike->cooldown = 0.5f;
    strike->pools = pools;
    strike->skillMonoPrefab = Engine::Content::FindPrefab("skills/SkillMono")->GetComponent<SkillMono>();
    strike->Initialize();
    strike->Activate(striker);

    int frames = 0;
    while (victim->Alive() && frames < 60 * 20) {
        striker->agentController->MovePosition(&victim->transform(), striker->MoveSpeed(), 1.0f);
        StepFrames(1);
        ++frames;
    }
    ASSERT_FALSE(victim->Alive()) << "no kill in 20 s";
    EXPECT_EQ(strike->strikes.size(), 5u);  // 12, 24, 36, 48, 60 of 50
    for (size_t i = 1; i < strike->strikes.size(); ++i)
        EXPECT_NEAR(strike->strikes[i] - strike->strikes[i - 1], 0.5f, 1.5f / 60);  // one strike per cooldown
    EXPECT_LT(Engine::Vector3::Distance(striker->Position(), victim->Position()), 2.5f);
    EXPECT_FALSE(victim->gameObject().activeSelf());
    EXPECT_FALSE(enemies->Contains(victim));
    EXPECT_TRUE(allies->Contains(striker));

    // Nothing to strike while the body is gone: each use ends at once.
    StepFrames(90);
    EXPECT_EQ(strike->strikes.size(), 5u);
    EXPECT_TRUE(strike->Activated);

    victim->gameObject().SetActive(true);
    victim->DoRevive();
    EXPECT_TRUE(victim->Alive());
    EXPECT_FLOAT_EQ(victim->Hp(), 50);
    EXPECT_TRUE(enemies->Contains(victim));
    StepFrames(31);
    EXPECT_EQ(strike->strikes.size(), 6u);
    EXPECT_FLOAT_EQ(victim->Hp(), 38);
}

}  // namespace
}  // namespace Torvask::Testing
