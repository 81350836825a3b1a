#pragma once

#include <vector>

#include "combat/skills/Skill.h"

namespace Torvask {

class StatModifier;

// A stat boost that grows with each pick: while active, a copy of each authored modifier stands in the combat layer
// of its stat, scaled by the skill's level (Add and Mult: value × level; MultAdaptive: (value − 1) × level + 1). The
// boost leaves the layers when the skill is deactivated or its caster cleaned up; a revive starts again at level 1.
class StatModifySkill : public Skill {
public:
    std::vector<StatModifier*> modifiers;

    // The base set-up; copies still held leave their layers and are dropped.
    void Initialize() override;
    void Activate(ISkillCaster* caster) override;
    void Deactivate() override;
    // A caster returned to the pool takes the boost with it: stats outside the hero's set are never reset.
    void OnCasterCleanUp() override;

    // The copies standing in the layers now, in the order of `modifiers` (empty while inactive).
    const std::vector<StatModifier*>& Copies() const { return copies_; }

    static void Reflect(Engine::Registry& registry);

private:
    void DropCopies();

    std::vector<StatModifier*> copies_;
};

}  // namespace Torvask
