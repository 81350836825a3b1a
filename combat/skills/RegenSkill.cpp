/*
 * Makes the hero held by a player variable regenerate on each activation; if the variable or its
 * hero is missing, only the base activation takes place.
 */
#include "combat/skills/RegenSkill.h"

#include "combat/characters/Player.h"
#include "engine/reflect/Registry.h"

namespace Torvask {

void RegenSkill::Activate(ISkillCaster* caster) {
    Skill::Activate(caster);
    if (!player)
        return;
    if (Player* hero = player->Value().Get())
        hero->RegenAmount(regenAmount);
}

void RegenSkill::Reflect(Engine::Registry& registry) {
    registry.Class<RegenSkill, Skill>("Torvask::RegenSkill")
        .Field("regenAmount", &RegenSkill::regenAmount)
        .Field("player", &RegenSkill::player);
}

}  // namespace Torvask
