#pragma once

#include <array>

#include "framework/core/BaseSO.h"

namespace Engine {
class Registry;
}
namespace Kelvane::Variables {
class FloatVariable;
class IntegerVariable;
}  // namespace Kelvane::Variables

namespace Torvask {

class Stat;

// The hero's stat set: current health, experience and level, and the 31 stats the fight and the screens read.
class PlayerStat : public Kelvane::Core::BaseSO {
public:
    static constexpr int kStatCount = 31;

    Kelvane::Variables::FloatVariable* hp = nullptr;
    Kelvane::Variables::FloatVariable* exp = nullptr;
    Kelvane::Variables::IntegerVariable* level = nullptr;

    Stat* maxHp = nullptr;
    Stat* damage = nullptr;
    Stat* defence = nullptr;
    Stat* criticalRate = nullptr;
    Stat* criticalDamage = nullptr;
    Stat* moveSpeed = nullptr;
    Stat* regen = nullptr;
    Stat* block = nullptr;
    Stat* expBonus = nullptr;
    Stat* revive = nullptr;
    Stat* meat = nullptr;
    Stat* meatBonus = nullptr;
    Stat* lifeSteal = nullptr;
    Stat* goldBonus = nullptr;
    Stat* katanaLonger = nullptr;
    Stat* katanaDoubleDamage = nullptr;
    Stat* katanaBleed = nullptr;
    Stat* pistolGhostTrigger = nullptr;
    Stat* pistolRichochet = nullptr;
    Stat* pistolHeadshot = nullptr;
    Stat* smgSpeedSpray = nullptr;
    Stat* smgExplode = nullptr;
    Stat* smgSlowshot = nullptr;
    Stat* shotgunPalletStorm = nullptr;
    Stat* shotgunRepel = nullptr;
    Stat* shotgunBurn = nullptr;
    Stat* rocketLauncherBlastRadius = nullptr;
    Stat* rocketLauncherShockWave = nullptr;
    Stat* rocketLauncherInferno = nullptr;
    Stat* goldBonusPerKill = nullptr;
    Stat* goldBonusPerClearedRoom = nullptr;

    // Every stat in reset order: maxHp, moveSpeed, damage, defence, criticalRate, criticalDamage, regen, expBonus,
    // revive, block, meat, meatBonus, lifeSteal, goldBonus, the weapon stats, then the two gold bonuses.
    std::array<Stat*, kStatCount> Stats() const;

    // Removes every modifier of all three layers from every stat, then experience 0 and level 1.
    void ResetStats();

    static void Reflect(Engine::Registry& registry);
};

}  // namespace Torvask
