#pragma once

#include <vector>

#include "combat/skills/CooldownSkill.h"

namespace Torvask {

class DropItemCollection;
class StatModifier;

// A magnet that, every time its cooldown has run, pulls every drop item on the ground straight to the hero; while
// the skill is active its modifiers (a larger pick-up radius, say) stand in the combat layer.
class MagnetMaxSkill : public CooldownSkill {
public:
    DropItemCollection* dropItemCollection = nullptr;
    std::vector<StatModifier*> modifiers;

    // The modifiers go in on the first activation only, so a repeated one cannot stack them.
    void Activate(ISkillCaster* caster) override;
    void Deactivate() override;
    // The magnet stat is not part of the hero's stat set, so nothing else would take the modifiers out.
    void OnCasterCleanUp() override;
    // Every live item flies straight in; then the cooldown starts again.
    void DoUse() override;

    static void Reflect(Engine::Registry& registry);

private:
    void SetModifiers(bool on);

    bool modifiersOn_ = false;
};

}  // namespace Torvask
