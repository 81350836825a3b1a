#pragma once

#include "combat/characters/DamageData.h"
#include "combat/skills/CooldownSkill.h"
#include "engine/core/Handle.h"
#include "engine/math/Vector3.h"

namespace Engine {
class AudioClip;
class Registry;
}  // namespace Engine
namespace Kelvane::Events {
class PlayAudioEvent;
}

namespace Torvask {

class Bullet;
class Enemy;
class IDamageTaker;
class RangeWeapon;
class WeaponBase;

// An enemy's attack: a cooldown skill whose caster is an enemy, usable only while the enemy sees the hero. The first
// use comes a full cooldown after activation. A passive action also fires by itself whenever it can, in any state;
// the others wait for the enemy's Action state. A forced stop ends the use's timed sequences at once.
class EnemyAction : public CooldownSkill {
public:
    bool passive = false;
    Kelvane::Events::PlayAudioEvent* playAudioEvent = nullptr;
    Engine::AudioClip* actionAudio = nullptr;

    // The caster as an enemy; null for any other caster.
    Enemy* GetEnemy() const;

    bool CanUse() const override;
    void Activate(ISkillCaster* caster) override;
    void DoUpdate() override;
    void ForceStopUse() override;

    static void Reflect(Engine::Registry& registry);

protected:
    // The action sound on the play-audio event, when both are set.
    void PlayActionAudio() const;
    // The record every enemy hit starts from: the enemy as caster, its damage and critical values, the direction.
    DamageData EnemyHit(const Engine::Vector3& dir) const;
    // The nearest targetable enemy within range of the enemy, seen through walls (what throws aim at).
    IDamageTaker* NearestThroughWalls(float range) const;
    // A pooled bullet at the point, looking along dir, fired by the enemy without noise or ricochet.
    void Launch(Bullet* prefab, const Engine::Vector3& at, const Engine::Vector3& dir, float speed, float aliveTime,
                const DamageData& hit) const;
};

// An action with a weapon held at one of the enemy's slots: every tick it follows the slot, picks the nearest target
// within `range` in sight, and turns the weapon towards it (or to the side the enemy faces). Its range is also how
// far the enemy looks while it chases and acts.
class EnemyWeaponAction : public EnemyAction {
public:
    float range = 0.0f;
    float speed = 0.0f;
    WeaponBase* weapon = nullptr;

    float Range() const { return range; }
    WeaponBase* HeldWeapon() const { return held_.Get(); }
    // The held weapon when it is a gun.
    RangeWeapon* Gun() const;
    IDamageTaker* Target() const { return target_.Get(); }
    int WeaponIndex() const { return weaponIndex_; }

    // Takes the enemy's next slot and spawns the held weapon there.
    void Activate(ISkillCaster* caster) override;
    // Gives the slot and the weapon back; nothing unless active.
    void Deactivate() override;
    void DoUpdate() override;
    // In use, facing the hero.
    void DoUse() override;

    static void Reflect(Engine::Registry& registry);

protected:
    // The held gun when the use can fire (a target that can be targeted and a gun in hand); otherwise the use ends
    // (the cooldown starts again) and null.
    RangeWeapon* ReadyGun();
    // From the slot towards the target's aim point.
    Engine::Vector3 AimAtTarget() const;
    // Where the gun's shots leave from.
    static Engine::Vector3 Muzzle(const RangeWeapon& gun);

private:
    Engine::Handle<WeaponBase> held_;
    Engine::Handle<IDamageTaker> target_;
    int weaponIndex_ = 0;
};

}  // namespace Torvask
