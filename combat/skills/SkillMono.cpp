/*
 * Passes each tick of the pooled object on to its skill, after the base tick; without a skill
 * nothing more happens.
 */
#include "combat/skills/SkillMono.h"

#include "combat/skills/Skill.h"
#include "engine/reflect/Registry.h"

namespace Torvask {

void SkillMono::Tick() {
    BaseMono::Tick();
    if (skill_)
        skill_->DoUpdate();
}

void SkillMono::Reflect(Engine::Registry& registry) {
    registry.Class<SkillMono, Kelvane::Core::BaseMono>("Torvask::SkillMono");
}

}  // namespace Torvask
