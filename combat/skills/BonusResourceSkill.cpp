/*
 * Adds a fixed amount to a resource variable on each activation, after the base class has done its
 * level and caster bookkeeping; without a resource only that bookkeeping happens.
 */
#include "combat/skills/BonusResourceSkill.h"

#include "engine/reflect/Registry.h"
#include "framework/variables/Variables.h"

namespace Torvask {

void BonusResourceSkill::Activate(ISkillCaster* caster) {
    Skill::Activate(caster);
    if (resource)
        resource->SetValue(resource->Value() + amount);
}

void BonusResourceSkill::Reflect(Engine::Registry& registry) {
    registry.Class<BonusResourceSkill, Skill>("Torvask::BonusResourceSkill")
        .Field("amount", &BonusResourceSkill::amount)
        .Field("resource", &BonusResourceSkill::resource);
}

}  // namespace Torvask
