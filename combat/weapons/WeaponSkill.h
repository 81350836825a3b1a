#pragma once

#include <vector>

#include "combat/characters/DamageData.h"
#include "combat/skills/CooldownSkill.h"
#include "combat/weapons/ISoundEmitter.h"
#include "combat/weapons/WeaponStats.h"
#include "engine/core/Action.h"
#include "engine/core/Handle.h"
#include "engine/math/Vector3.h"

namespace Engine {
class AudioClip;
class Transform;
}  // namespace Engine
namespace Kelvane::Events {
class PlayAudioEvent;
}

namespace Torvask {

class Bullet;
class IDamageTaker;
class RangeWeapon;
class Stat;
class WeaponBase;

// A main weapon: while active on its caster it keeps the visible weapon at one of the caster's slots, aims at the
// nearest enemy in range every frame and, whenever the cooldown allows, fires (what a shot is belongs to each
// weapon). Its live numbers are the authored base values, improved by the effects of its saved level and passed
// through the combat layer of the caster's stats when a shot starts. Between runs it levels up with cards.
class WeaponSkill : public CooldownSkill, public ISoundEmitter {
public:
    std::vector<Skill*> supportSkill;
    WeaponBase* weapon = nullptr;
    std::vector<WeaponStatModifierBinding> weaponStatModifierBindings;
    std::vector<WeaponEffect> effects;
    Kelvane::Events::PlayAudioEvent* playAudioEvent = nullptr;
    Engine::AudioClip* actionAudio = nullptr;

    // Raised when the saved level or cards change.
    Engine::Action<> OnChangedEvent;
    // The base values (bindings and effects) and the live values of this activation.
    Torvask::WeaponStatData WeaponStatBase;
    Torvask::WeaponStatData WeaponStatData;

    // ---- Progression between runs (saved under the asset's id)
    int Level() const;
    void SetLevel(int level);
    int Card() const;
    void SetCard(int card);
    // The weapon's own top level: one per effect, plus the first. Not the in-run level cap of Skill.
    int MaxLevel() const { return static_cast<int>(effects.size()) + 1; }
    bool IsMaxed() const { return Level() >= MaxLevel(); }
    // The cards the next upgrade costs.
    int CardCost() const;
    bool EnoughCard() const { return Card() >= CardCost(); }
    bool CanUpgrade() const { return Unlocked() && !IsMaxed() && Card() >= CardCost(); }
    // The cards still missing to reach the top level (0 once the next upgrade is paid for).
    int GetNeedCard() const;
    // The cards every upgrade left costs, from none held: the next one's and each later one's (0 when maxed).
    int CardsToMax() const;
    // One more card towards the next upgrade, saved; nothing once it is paid for or the weapon is maxed.
    void GetACard();
    // Pays the next upgrade's cards for a level, saved; nothing for a locked or maxed weapon.
    void Upgrade();

    // ---- In a run
    void Initialize() override;
    // Takes the caster's next slot, spawns the weapon there and works out its numbers. Taken again while active,
    // only the level rises.
    void Activate(ISkillCaster* caster) override;
    // Gives the slot and the weapon back; nothing unless active.
    void Deactivate() override;
    void DoUpdate() override;
    // The authored cooldown less the live reduction, never below MINCooldown.
    float Cooldown() const override;
    void DoUse() override;
    float SoundRadius() const override { return WeaponStatData.soundRadius; }
    void EmitSound() override;

    // The value through the stat's combat layer; the value itself without a stat.
    static float EvaluateStat(const Stat* stat, float value);
    void EvaluateStats();

    WeaponBase* WeaponObject() const { return weaponObject_.Get(); }
    // The enemy aimed at in the last frame, while it exists.
    IDamageTaker* Target() const { return target_.Get(); }
    int WeaponIndex() const { return weaponIndex_; }

    static void Reflect(Engine::Registry& registry);

protected:
    // Where shots start from and aim: the direction from the weapon to the target, zero when they meet.
    Engine::Vector3 AimAt(const IDamageTaker& target) const;
    // What a use needs before it fires: a target that can still be targeted, the weapon object (`held`, of the kind
    // the weapon fires with) and the ticking object. Without them the use ends at once and false comes back.
    bool ReadyToFire(const WeaponBase* held);
    // The hit record a use starts from: the caster, the direction, and the caster's damage and critical values with
    // the weapon's live ones added.
    DamageData BaseHit(const Engine::Vector3& dir) const;
    // Places a projectile at the gun's muzzle (at the gun without one), looking along dir.
    static void PlaceAtMuzzle(Engine::Transform& projectile, const RangeWeapon& gun, const Engine::Vector3& dir);
    // A pooled bullet from the gun's muzzle along dir, at the live speed and with the live noise radius.
    void FireBullet(Bullet* prefab, const RangeWeapon& gun, const Engine::Vector3& dir, float aliveTime,
                    const DamageData& hit, int ricochet, bool silent) const;
    // Raises the play-audio event with the clip, when the event is set.
    void PlayAudio(Engine::AudioClip* clip) const;
    // The end of a gun's use: its idle animation looping again, then DoStopUse.
    void EndShot();
    // Gives the weapon object back to the pool and forgets it (deactivation, and a new run's set-up).
    virtual void ResetWeapon();

private:
    void ActivateStatBinding();
    void ActivateEffect();

    Engine::Handle<WeaponBase> weaponObject_;
    Engine::Handle<IDamageTaker> target_;
    int weaponIndex_ = 0;
};

}  // namespace Torvask
