#pragma once

#include "combat/weapons/WeaponSkill.h"
#include "engine/core/Coroutine.h"

namespace Torvask {

// Fires a burst of `burstCount` bullets per use along one direction fixed at its start, one attack animation
// apart, and rests one more animation afterwards. Its hits slow the target (`slowPercentage` is the speed factor
// kept) for the caster's slow-shot seconds, a kill speeds the caster up for its speed-spray seconds, and the body
// of a kill explodes by the caster's explode share.
class SmgWeaponSkill : public WeaponSkill {
public:
    float bulletAliveTime = 2.0f;
    int burstCount = 3;
    // Authored, read by nothing: the shots are an attack animation apart.
    float burstDelay = 0.05f;
    float speedBuffOnKillPercent = 0.3f;
    float slowPercentage = 0.25f;
    Bullet* bulletPrefab = nullptr;

    void DoUse() override;

    static void Reflect(Engine::Registry& registry);

private:
    Engine::Coroutine Burst(Engine::Vector3 dir);
};

}  // namespace Torvask
