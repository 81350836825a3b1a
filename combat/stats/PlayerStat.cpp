/*
 * Gathers the hero's stats into one ordered array and uses it to reset them. ResetStats reaches a
 * stat only through Stats(), so one left out of that array would keep its modifiers. Reflect binds
 * the same pointers by name.
 */
#include "combat/stats/PlayerStat.h"

#include "combat/stats/Stat.h"
#include "engine/reflect/Registry.h"
#include "framework/variables/Variables.h"

namespace Torvask {

// The array is a copy, but its pointers lead to the real stats. Too many entries would not
// compile; too few would leave null pointers at the end, which ResetStats would dereference. A new
// stat therefore needs its member, a higher kStatCount, an entry here and a field in Reflect.
std::array<Stat*, PlayerStat::kStatCount> PlayerStat::Stats() const {
    return {maxHp,
            moveSpeed,
            damage,
            defence,
            criticalRate,
            criticalDamage,
            regen,
            expBonus,
            revive,
            block,
            meat,
            meatBonus,
            lifeSteal,
            goldBonus,
            katanaLonger,
            katanaDoubleDamage,
            katanaBleed,
            pistolGhostTrigger,
            pistolRichochet,
            pistolHeadshot,
            smgSpeedSpray,
            smgExplode,
            smgSlowshot,
            shotgunPalletStorm,
            shotgunRepel,
            shotgunBurn,
            rocketLauncherBlastRadius,
            rocketLauncherShockWave,
            rocketLauncherInferno,
            goldBonusPerKill,
            goldBonusPerClearedRoom};
}

// Every stat, exp and level must be assigned, as none is checked for null. The current hp is not
// touched here.
void PlayerStat::ResetStats() {
    // Each stat evaluates and raises OnChanged on its own turn. While maxHp reports its change,
    // damage and the stats after it still hold their modifiers, and experience and level still
    // have their old values.
    for (Stat* stat : Stats())
        stat->RemoveAllModifiers();
    exp->SetValue(0.0f);
    level->SetValue(1);
}

// The order of registration differs from Stats(), where moveSpeed comes second; the reset order
// depends on Stats() alone.
void PlayerStat::Reflect(Engine::Registry& registry) {
    registry.Class<PlayerStat, Kelvane::Core::BaseSO>("Torvask::PlayerStat")
        .Field("hp", &PlayerStat::hp)
        .Field("exp", &PlayerStat::exp)
        .Field("level", &PlayerStat::level)
        .Field("maxHp", &PlayerStat::maxHp)
        .Field("damage", &PlayerStat::damage)
        .Field("defence", &PlayerStat::defence)
        .Field("criticalRate", &PlayerStat::criticalRate)
        .Field("criticalDamage", &PlayerStat::criticalDamage)
        .Field("moveSpeed", &PlayerStat::moveSpeed)
        .Field("regen", &PlayerStat::regen)
        .Field("block", &PlayerStat::block)
        .Field("expBonus", &PlayerStat::expBonus)
        .Field("revive", &PlayerStat::revive)
        .Field("meat", &PlayerStat::meat)
        .Field("meatBonus", &PlayerStat::meatBonus)
        .Field("lifeSteal", &PlayerStat::lifeSteal)
        .Field("goldBonus", &PlayerStat::goldBonus)
        .Field("katanaLonger", &PlayerStat::katanaLonger)
        .Field("katanaDoubleDamage", &PlayerStat::katanaDoubleDamage)
        .Field("katanaBleed", &PlayerStat::katanaBleed)
        .Field("pistolGhostTrigger", &PlayerStat::pistolGhostTrigger)
        .Field("pistolRichochet", &PlayerStat::pistolRichochet)
        .Field("pistolHeadshot", &PlayerStat::pistolHeadshot)
        .Field("smgSpeedSpray", &PlayerStat::smgSpeedSpray)
        .Field("smgExplode", &PlayerStat::smgExplode)
        .Field("smgSlowshot", &PlayerStat::smgSlowshot)
        .Field("shotgunPalletStorm", &PlayerStat::shotgunPalletStorm)
        .Field("shotgunRepel", &PlayerStat::shotgunRepel)
        .Field("shotgunBurn", &PlayerStat::shotgunBurn)
        .Field("rocketLauncherBlastRadius", &PlayerStat::rocketLauncherBlastRadius)
        .Field("rocketLauncherShockWave", &PlayerStat::rocketLauncherShockWave)
        .Field("rocketLauncherInferno", &PlayerStat::rocketLauncherInferno)
        .Field("goldBonusPerKill", &PlayerStat::goldBonusPerKill)
        .Field("goldBonusPerClearedRoom", &PlayerStat::goldBonusPerClearedRoom);
}

}  // namespace Torvask
