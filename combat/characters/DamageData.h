#pragma once

#include "engine/core/Handle.h"
#include "engine/math/Vector3.h"

namespace Torvask {

class ISkillCaster;

// The record of one hit, handed by value: every sender fills what its hit carries and leaves the rest zero. The
// target's intake works on its own copy. The caster is held weakly: a bullet may outlive whoever fired it.
struct DamageData {
    Engine::Handle<ISkillCaster> SkillCaster;
    bool IsMeleeWeapon = false;
    Engine::Vector3 DamageDir;
    float Damage = 0.0f;
    float CriticalDamage = 0.0f;
    float CriticalRate = 0.0f;
    float StunDuration = 0.0f;
    float FreezeDuration = 0.0f;
    float Slow = 0.0f;
    float SlowDuration = 0.0f;
    float BleedPercent = 0.0f;
    float BleedInterval = 0.0f;
    float BleedDuration = 0.0f;
    float BurnPercent = 0.0f;
    float BurnInterval = 0.0f;
    float BurnDuration = 0.0f;
    float SpeedBuffOnKill = 0.0f;
    float SpeedBuffOnKillDuration = 0.0f;
    float InstantKill = 0.0f;
    float ExecuteThreshold = 0.0f;
    float KnockBack = 0.0f;
    Engine::Vector3 KnockBackDir;
    float DeadBodyExplosion = 0.0f;
    bool IgnoreDefence = false;
};

}  // namespace Torvask
