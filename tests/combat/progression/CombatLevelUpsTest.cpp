/*
 * Checks how CombatLevelUps turns changes of a level variable into bonuses of the class's talent.
 * Listen ties it to the variable, Reset gives it the class and the level to count from, and the
 * stat's value shows how many bonuses were added.
 */
#include <gtest/gtest.h>

#include "combat/progression/Class.h"
#include "combat/progression/HeroStats.h"
#include "combat/stats/Talent.h"
#include "tests/combat/progression/ProgressionTest.h"

namespace Torvask::Testing {
namespace {

using CombatLevelUpsTest = ProgressionTest;

TEST_F(CombatLevelUpsTest, EachLevelGainedCountsOnceForTheClassOfTheRun) {
    Stat* damage = NewStat(10);
    auto* talent = Keep<Talent>("levelUpTalent");
    talent->levelUpBonuses = {Modifier(damage, Op::Add, 1)};
    auto* heroClass = Keep<Class>("levelUpClass");
    heroClass->talent = talent;
    auto* level = Keep<Kelvane::Variables::IntegerVariable>("runLevel");
    level->isRaiseEvent = true;

    CombatLevelUps levelUps;
    levelUps.Listen(level);
    levelUps.Reset(heroClass, 1);
    // The highest level reached so far decides: going from 2 to 4 adds two bonuses, dropping to 1
    // adds none, and 5 then adds just one, so 10 + 4 = 14.
    const struct {
        int level;
        float damage;
    } steps[] = {{1, 10}, {2, 11}, {4, 13}, {4, 13}, {3, 13}, {4, 13}, {1, 13}, {5, 14}};
    for (const auto& step : steps) {
        level->SetValue(step.level);
        EXPECT_FLOAT_EQ(damage->CombatValue, step.damage) << "at level " << step.level;
    }
    // A new run starts counting from its own level.
    levelUps.Reset(heroClass, 5);
    // Reset leaves the bonuses already given in place, so 5 to 7 makes 14 + 2.
    level->SetValue(7);
    EXPECT_FLOAT_EQ(damage->CombatValue, 16);
    levelUps.StopListening();
    level->SetValue(9);
    EXPECT_FLOAT_EQ(damage->CombatValue, 16);
    EXPECT_EQ(level->listenerCount(), 0u);
}

}  // namespace
}  // namespace Torvask::Testing
