#pragma once

#include "combat/characters/DamageData.h"
#include "combat/skills/Skill.h"

namespace Torvask {

class IDamageTaker;

// A weapon the player fires by hand, one charge per use; a use lasts `duration` seconds of game time. Charges come
// from the side-weapon boost skills; a run starts with none.
class SideWeaponSkill : public Skill {
public:
    float duration = 0.0f;
    // The share of the caster's damage it deals.
    float mulDamage = 1.0f;

    // Run-time state.
    int Amount = 0;
    bool Using = false;

    float Duration() const { return duration; }
    // The game time the current use started.
    float UseTime() const { return useTime_; }
    bool CanUse() const { return Activated && !Using && Amount > 0; }

    // The skill's set-up with no charges and no use (a use still running ends first).
    void Initialize() override;
    // A first activation starts out of use; on an active side weapon only the level rises, so a use goes on.
    void Activate(ISkillCaster* caster) override;
    void Deactivate() override;
    // Ends the use once `duration` has passed.
    void DoUpdate() override;
    // A caster returned to the pool ends a running use, taking back what it changed.
    void OnCasterCleanUp() override;

    // Spends a charge and starts the use.
    virtual void DoUse();
    virtual void StopUse();
    // StopUse only while active and in use.
    void DoStopUse();

    static void Reflect(Engine::Registry& registry);

protected:
    // Spends a charge and marks the use as started now.
    void BeginUse();
    // The start of a use aimed at an enemy: the caster's nearest enemy within `range` (through walls) that can be
    // targeted. With one the use begins; without, a use still running ends and the charge is kept.
    IDamageTaker* BeginAimedUse(float range);
    // The record of a side weapon's hit: the caster's damage by `mulDamage`, its critical values.
    DamageData CasterHit() const;

private:
    float useTime_ = 0.0f;
};

}  // namespace Torvask
