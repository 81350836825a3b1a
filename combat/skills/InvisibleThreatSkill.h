#pragma once

#include <vector>

#include "combat/skills/CooldownSkill.h"

namespace Torvask {

class StatModifier;

// The ultimate: once a full cooldown has run since its activation it can be used, and a use makes the caster
// invisible for `duration` seconds with its modifiers in the combat layer; then the cooldown runs again. It never
// starts a use by itself: the interface's button calls UseIfReady.
class InvisibleThreatSkill : public CooldownSkill {
public:
    std::vector<StatModifier*> modifiers;
    float duration = 0.0f;

    // Run-time state: the game time of the last use.
    float useTime = 0.0f;

    // The cooldown skill's set-up; a use left running (its caster gone without a clean-up) ends first.
    void Initialize() override;
    // Starts with a full cooldown ahead.
    void Activate(ISkillCaster* caster) override;
    // Ends a use once `duration` has passed; never starts one.
    void DoUpdate() override;
    void DoUse() override;
    void StopUse() override;
    // The use the button fires: DoUse only while CanUse holds, so a click during the cooldown or a use does nothing.
    void UseIfReady();

    static void Reflect(Engine::Registry& registry);
};

}  // namespace Torvask
