/*
 * Raises a side weapon's Amount by a fixed boost on each activation, once the base class has done
 * its bookkeeping.
 */
#include "combat/skills/SideWeaponAmountBoostSkill.h"

#include "combat/weapons/SideWeaponSkill.h"
#include "engine/reflect/Registry.h"

namespace Torvask {

bool SideWeaponAmountBoostSkill::CanActivate() const {
    // The base conditions, such as unlocking and the level limit, still apply; a missing side
    // weapon makes the skill unavailable.
    return Skill::CanActivate() && sideWeaponSkill && sideWeaponSkill->Activated;
}

void SideWeaponAmountBoostSkill::Activate(ISkillCaster* caster) {
    Skill::Activate(caster);
    if (sideWeaponSkill)
        sideWeaponSkill->Amount += amountBoost;
}

void SideWeaponAmountBoostSkill::Reflect(Engine::Registry& registry) {
    registry.Class<SideWeaponAmountBoostSkill, Skill>("Torvask::SideWeaponAmountBoostSkill")
        .Field("amountBoost", &SideWeaponAmountBoostSkill::amountBoost)
        .Field("sideWeaponSkill", &SideWeaponAmountBoostSkill::sideWeaponSkill);
}

}  // namespace Torvask
