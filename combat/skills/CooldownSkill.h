#pragma once

#include "combat/skills/Skill.h"
#include "engine/core/Action.h"

namespace Torvask {

// A skill with a use cycle: ready once `Cooldown` seconds of game time have passed since the last reset, then in
// use (DoUse) until the action ends (StopUse), after which the cooldown runs again. The first use comes 0.1 s after
// activation. Main weapons, enemy actions, the magnet and the ultimate build on it.
class CooldownSkill : public Skill {
public:
    static constexpr float MINCooldown = 0.1f;

    float cooldown = 0.0f;
    Engine::Action<> OnStopUseEvent;

    // Run-time state.
    float LastTimeUse = 0.0f;
    bool Using = false;

    virtual float Cooldown() const { return cooldown; }
    virtual bool CanUse() const;
    float RemainTime() const;
    float CooldownElapse() const;

    void Initialize() override;
    // A first activation starts the cycle; on an active skill only the level rises, so a use in progress goes on.
    void Activate(ISkillCaster* caster) override;
    void Deactivate() override;
    void DoUpdate() override;
    void OnCasterCleanUp() override;

    virtual void DoUse();
    virtual void StopUse();
    virtual void ForceStopUse();
    virtual void DoResetCooldown();
    // StopUse / ForceStopUse only while active and in use.
    void DoStopUse();
    void DoForceStopUse();
    void UseImmediately();
    void DoWait(float change);

    static void Reflect(Engine::Registry& registry);
};

}  // namespace Torvask
