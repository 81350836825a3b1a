#pragma once

#include "combat/skills/Skill.h"

namespace Kelvane::Variables {
class ShortDoubleVariable;
}

namespace Torvask {

// Adds an amount to a currency or counter on every activation: each pick and the re-activation after a revive.
class BonusResourceSkill : public Skill {
public:
    float amount = 0.0f;
    Kelvane::Variables::ShortDoubleVariable* resource = nullptr;

    void Activate(ISkillCaster* caster) override;

    static void Reflect(Engine::Registry& registry);
};

}  // namespace Torvask
