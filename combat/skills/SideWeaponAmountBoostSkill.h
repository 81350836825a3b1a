#pragma once

#include "combat/skills/Skill.h"

namespace Torvask {

class SideWeaponSkill;

// Gives a side weapon more charges on every activation; offered only while that side weapon is active.
class SideWeaponAmountBoostSkill : public Skill {
public:
    int amountBoost = 0;
    SideWeaponSkill* sideWeaponSkill = nullptr;

    bool CanActivate() const override;
    void Activate(ISkillCaster* caster) override;

    static void Reflect(Engine::Registry& registry);
};

}  // namespace Torvask
