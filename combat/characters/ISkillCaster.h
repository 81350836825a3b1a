#pragma once

#include <span>

#include "engine/core/Action.h"
#include "engine/math/Vector3.h"

namespace Torvask {

class IDamageTaker;

// An attacker as weapons, skills and projectiles see it: its events, layers, combat values, the nearest enemy and
// the weapon slots around it. An enemy answers 0 for life steal, the weapon-upgrade values and the gold bonuses.
class ISkillCaster {
public:
    virtual ~ISkillCaster() = default;

    // Parameterless callbacks that skills follow: the run won, a death (also with a revive left), a revive, and the
    // caster's return to the pool.
    virtual Engine::Action<>& OnWinEvent() = 0;
    virtual Engine::Action<>& OnDeadEvent() = 0;
    virtual Engine::Action<>& OnReviveEvent() = 0;
    virtual Engine::Action<>& OnCleanUpEvent() = 0;

    virtual bool Alive() const = 0;
    virtual Engine::Vector3 Position() const = 0;
    // The point shots start from.
    virtual Engine::Vector3 CastOrigin() const = 0;
    // The nearest targetable enemy within maxRadius of the position, not in `except`, in sight unless wallHack.
    virtual IDamageTaker* GetNearestEnemy(std::span<IDamageTaker* const> except, const Engine::Vector3& position,
                                          float maxRadius, bool wallHack) = 0;

    virtual int DamageLayer() const = 0;
    virtual int EnemyLayer() const = 0;
    virtual int ObstructionLayer() const = 0;
    virtual int EnemyLayerMask() const = 0;
    virtual int ObstructionLayerMask() const = 0;

    virtual float MaxHp() const = 0;
    virtual void SetMaxHp(float value) = 0;
    virtual float MoveSpeed() const = 0;
    virtual void SetMoveSpeed(float value) = 0;
    virtual float Damage() const = 0;
    virtual void SetDamage(float value) = 0;
    virtual float Defence() const = 0;
    virtual void SetDefence(float value) = 0;
    virtual float CriticalRate() const = 0;
    virtual void SetCriticalRate(float value) = 0;
    virtual float CriticalDamage() const = 0;
    virtual void SetCriticalDamage(float value) = 0;
    virtual float Regen() const = 0;
    virtual void SetRegen(float value) = 0;
    virtual float LifeSteal() const = 0;

    virtual void Heal(float value, bool showText, bool showFx) = 0;
    virtual void DoInvisible(float duration) = 0;
    virtual void DoSpeedBuffOnKill(float duration, float percent) = 0;

    virtual int WeaponCount() const = 0;
    virtual void SetWeaponCount(int count) = 0;
    // The position of weapon slot `index` (from 1).
    virtual Engine::Vector3 GetWeaponPostion(int index) const = 0;

    virtual float KatanaLonger() const = 0;
    virtual float KatanaDoubleDamage() const = 0;
    virtual float KatanaBleed() const = 0;
    virtual float PistolGhostTrigger() const = 0;
    virtual float PistolRichochet() const = 0;
    virtual float PistolHeadshot() const = 0;
    virtual float SmgSpeedSpray() const = 0;
    virtual float SmgExplode() const = 0;
    virtual float SmgSlowshot() const = 0;
    virtual float ShotgunPalletStorm() const = 0;
    virtual float ShotgunRepel() const = 0;
    virtual float ShotgunBurn() const = 0;
    virtual float RocketLauncherBlastRadius() const = 0;
    virtual float RocketLauncherShockWave() const = 0;
    virtual float RocketLauncherInferno() const = 0;
    virtual float GoldBonusPerKill() const = 0;
    virtual float GoldBonusPerClearedRoom() const = 0;
};

}  // namespace Torvask
