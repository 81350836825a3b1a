#pragma once

#include "combat/skills/Skill.h"

namespace Torvask {

class PlayerVariable;

// Heals the hero a share of its maximum health on every activation: each pick and the re-activation after a revive.
class RegenSkill : public Skill {
public:
    // The share of maximum health healed.
    float regenAmount = 0.0f;
    PlayerVariable* player = nullptr;

    void Activate(ISkillCaster* caster) override;

    static void Reflect(Engine::Registry& registry);
};

}  // namespace Torvask
