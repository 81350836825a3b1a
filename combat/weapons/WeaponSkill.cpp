/*
 * Carries a main weapon through its saved progress and its time in a run. Level and cards live in
 * GameData; on activation the level decides which effects improve WeaponStatBase, and
 * EvaluateStats passes those numbers through the caster's stats into WeaponStatData, which shots,
 * cooldown and targeting read. DoUpdate moves the weapon and picks the target each frame; derived
 * weapons fire with the protected helpers and finish through EndShot.
 */
#include "combat/weapons/WeaponSkill.h"

#include <algorithm>

#include "combat/characters/Character.h"
#include "combat/characters/IDamageTaker.h"
#include "combat/characters/ISkillCaster.h"
#include "combat/characters/SoundListeners.h"
#include "combat/skills/SkillMono.h"
#include "combat/stats/Stat.h"
#include "combat/weapons/Bullet.h"
#include "combat/weapons/WeaponBase.h"
#include "engine/audio/AudioClip.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/math/Quaternion.h"
#include "engine/reflect/Registry.h"
#include "framework/events/PlayAudioEvent.h"
#include "framework/pooling/Pools.h"
#include "framework/storage/GameData.h"

namespace Torvask {

using Kelvane::DataStorage::GameData;

// ---- Progression

int WeaponSkill::Level() const {
    // A weapon with nothing saved counts as level 1, which applies no effects.
    return GameData::Get<int>(id + "_level", 1);
}
void WeaponSkill::SetLevel(int level) {
    GameData::Set<int>(id + "_level", level);
}
int WeaponSkill::Card() const {
    return GameData::Get<int>(id + "_card", 0);
}
void WeaponSkill::SetCard(int card) {
    GameData::Set<int>(id + "_card", card);
}

int WeaponSkill::CardCost() const {
    if (effects.empty())
        return 0;
    // The effect at index level minus 1 prices the next upgrade, so level 1 reads entry 0. The
    // clamp keeps the index inside the list for a maxed weapon, which gets the last entry's cost.
    const int index = std::clamp(Level() - 1, 0, static_cast<int>(effects.size()) - 1);
    return effects[static_cast<size_t>(index)].cardCost;
}

int WeaponSkill::GetNeedCard() const {
    if (IsMaxed() || Card() >= CardCost())
        return 0;
    return CardsToMax() - Card();
}

int WeaponSkill::CardsToMax() const {
    if (IsMaxed())
        return 0;
    int cards = CardCost();
    // CardCost has already counted the entry at level minus 1, so the sum goes on from the entry
    // at the level itself. With costs 5, 10 and 20 at level 1 it is 5 + 10 + 20 = 35.
    for (size_t i = static_cast<size_t>(std::max(Level(), 0)); i < effects.size(); ++i)
        cards += effects[i].cardCost;
    return cards;
}

void WeaponSkill::GetACard() {
    // Cards stop at the next upgrade's cost: with a cost of 5, a sixth card is not added.
    if (IsMaxed() || Card() >= CardCost())
        return;
    SetCard(Card() + 1);
    GameData::Save();
    OnChangedEvent.Invoke();
}

void WeaponSkill::Upgrade() {
    if (!Unlocked() || IsMaxed())
        return;
    // The price is read before the level rises, because CardCost follows the level. With costs 5
    // and 10, going from level 1 to 2 takes 5; read afterwards it would take 10.
    const int price = CardCost();
    SetLevel(Level() + 1);
    SetCard(Card() - price);
    GameData::Save();
    // Listeners are called last, so they read the new level and cards.
    OnChangedEvent.Invoke();
}

// ---- In a run

void WeaponSkill::Initialize() {
    ResetWeapon();
    CooldownSkill::Initialize();
    WeaponStatData.Reset();
    WeaponStatBase.Reset();
    target_.Reset();
}

void WeaponSkill::Activate(ISkillCaster* caster) {
    // An active weapon already holds a slot, an object and its numbers; going on would count it
    // twice and add its bindings again.
    if (Activated) {
        CooldownSkill::Activate(caster);
        return;
    }
    CooldownSkill::Activate(caster);
    if (caster) {
        caster->SetWeaponCount(caster->WeaponCount() + 1);
        // The index is the count after this weapon was added, so the first weapon gets 1, not 0.
        weaponIndex_ = caster->WeaponCount();
    }
    SkillMono* mono = Mono();
    if (weapon && pools && mono) {
        // Spawned under the ticking object, which DoUpdate moves to the caster's slot, so the
        // weapon follows without being moved itself.
        if (WeaponBase* spawned = pools->Spawn(*weapon, &mono->transform())) {
            spawned->transform().SetLocalPosition(Engine::Vector3::zero());
            weaponObject_ = spawned;
        }
    }
    // The order matters: effects scale the bound values, so those must be in place first, and the
    // live values are worked out from the result.
    ActivateStatBinding();
    ActivateEffect();
    EvaluateStats();
}

void WeaponSkill::ActivateStatBinding() {
    for (const WeaponStatModifierBinding& binding : weaponStatModifierBindings) {
        // Values are added up, so two bindings of one type sum, and the base has to be reset
        // between activations.
        if (binding.weaponStatType != WeaponStatType::BurnEffect)
            WeaponStatBase[binding.weaponStatType] += binding.value;
    }
}

void WeaponSkill::ActivateEffect() {
    // Level 1 applies none and level 3 the first two; the list's size caps a higher saved level.
    const int active = std::min(Level() - 1, static_cast<int>(effects.size()));
    for (int i = 0; i < active; ++i) {
        const WeaponEffect& effect = effects[static_cast<size_t>(i)];
        if (effect.weaponStatData == WeaponStatType::CooldownReduce ||
            effect.weaponStatData == WeaponStatType::BurnEffect) {
            // These two are added as amounts, since a multiplication would leave a starting value
            // of zero at zero.
            WeaponStatBase[effect.weaponStatData] += effect.value;
        } else {
            // Factors compound: a base of 10 with effects of 0.2 and 0.1 becomes 10 * 1.2 * 1.1 =
            // 13.2.
            WeaponStatBase[effect.weaponStatData] *= 1.0f + effect.value;
        }
    }
}

float WeaponSkill::EvaluateStat(const Stat* stat, float value) {
    return stat ? stat->EvaluateWithBase(value) : value;
}

void WeaponSkill::EvaluateStats() {
    for (const WeaponStatModifierBinding& binding : weaponStatModifierBindings) {
        if (binding.weaponStatType == WeaponStatType::BurnEffect)
            continue;
        // Always worked out from the base, never from the last live value, so repeated calls do
        // not pile up the stat's bonus.
        WeaponStatData[binding.weaponStatType] = EvaluateStat(binding.stat, WeaponStatBase[binding.weaponStatType]);
    }
}

void WeaponSkill::ResetWeapon() {
    WeaponBase* held = weaponObject_.Get();
    weaponObject_.Reset();
    // An object that is already inactive is only forgotten, not despawned.
    if (held && pools && held->gameObject().activeSelf())
        pools->Despawn(held->gameObject());
}

void WeaponSkill::Deactivate() {
    if (!Activated)
        return;
    // The weapon goes back before its slot object, so each returns to the pool on its own.
    ResetWeapon();
    CooldownSkill::Deactivate();
    if (ISkillCaster* caster = Caster())
        caster->SetWeaponCount(caster->WeaponCount() - 1);
    WeaponStatData.Reset();
    WeaponStatBase.Reset();
}

float WeaponSkill::Cooldown() const {
    // A cooldown of 2 seconds with a reduction of 0.25 gives 1.5; MINCooldown also catches
    // reductions of 1 and above, which would give zero or less.
    return std::max(cooldown * (1.0f - WeaponStatData.cooldownReduce), MINCooldown);
}

void WeaponSkill::DoUse() {
    CooldownSkill::DoUse();
    // Runs before a derived weapon builds its hit, so stat changes made since the last use count
    // for this one.
    EvaluateStats();
}

Engine::Vector3 WeaponSkill::AimAt(const IDamageTaker& target) const {
    const SkillMono* mono = Mono();
    const Engine::Vector3 from = mono ? mono->transform().position() : Engine::Vector3::zero();
    return (target.CastPosition() - from).normalized();
}

bool WeaponSkill::ReadyToFire(const WeaponBase* held) {
    const IDamageTaker* target = Target();
    if (target && target->CanBeTargeted() && held && Mono() && Caster())
        return true;
    DoStopUse();
    return false;
}

DamageData WeaponSkill::BaseHit(const Engine::Vector3& dir) const {
    DamageData hit;
    ISkillCaster* caster = Caster();
    if (!caster)
        return hit;
    hit.SkillCaster = caster;
    hit.DamageDir = dir;
    // The weapon's values are added, not multiplied: 40 from the caster and 10 from the weapon
    // make 50.
    hit.Damage = caster->Damage() + WeaponStatData.damage;
    hit.CriticalRate = caster->CriticalRate() + WeaponStatData.critRate;
    hit.CriticalDamage = caster->CriticalDamage() + WeaponStatData.critDamage;
    return hit;
}

void WeaponSkill::PlaceAtMuzzle(Engine::Transform& projectile, const RangeWeapon& gun, const Engine::Vector3& dir) {
    const Engine::Transform* muzzle = gun.HitPoint();
    projectile.SetPosition(muzzle ? muzzle->position() : gun.transform().position());
    projectile.SetRotation(Engine::Quaternion::LookRotation(dir));
}

void WeaponSkill::FireBullet(Bullet* prefab, const RangeWeapon& gun, const Engine::Vector3& dir, float aliveTime,
                             const DamageData& hit, int ricochet, bool silent) const {
    if (!prefab || !pools)
        return;
    Bullet* bullet = pools->Spawn(*prefab);
    if (!bullet)
        return;
    PlaceAtMuzzle(bullet->transform(), gun, dir);
    // The hit comes from the caller, but speed and noise radius are the live ones at the moment of
    // firing.
    bullet->Setup(Caster(), WeaponStatData.speed, aliveTime, hit, SoundRadius(), ricochet, silent);
}

void WeaponSkill::PlayAudio(Engine::AudioClip* clip) const {
    if (playAudioEvent)
        playAudioEvent->Raise(clip);
}

void WeaponSkill::EndShot() {
    if (auto* gun = dynamic_cast<RangeWeapon*>(WeaponObject()))
        gun->PlayAnim(gun->IdleAnim(), true, 1.0f, false);
    // Runs with or without a gun, so losing the weapon during a shot still ends the use.
    DoStopUse();
}

void WeaponSkill::DoUpdate() {
    CooldownSkill::DoUpdate();
    ISkillCaster* caster = Caster();
    SkillMono* mono = Mono();
    if (!caster || !caster->Alive() || !mono)
        return;
    mono->transform().SetPosition(caster->GetWeaponPostion(weaponIndex_));
    IDamageTaker* target = caster->GetNearestEnemy({}, caster->CastOrigin(), WeaponStatData.range, false);
    // Stored even when null and also during a use, so ReadyToFire judges the enemy found in the
    // latest completed update.
    target_ = target;
    WeaponBase* held = weaponObject_.Get();
    // During a use the shot controls the weapon's direction, so turning towards the target is left
    // out here.
    if (Using || !held)
        return;
    if (target && target->Alive() && target->CanBeTargeted()) {
        held->SetVisual(AimAt(*target), false);
    } else if (const auto* character = dynamic_cast<const Character*>(caster)) {
        // With no target the weapon faces the way the character moves; a sideways direction of
        // zero keeps its last facing.
        if (character->Direction.x > 0) {
            held->SetVisual(Engine::Vector3::right(), false);
        } else if (character->Direction.x < 0) {
            held->SetVisual(Engine::Vector3::left(), false);
        }
    }
}

void WeaponSkill::EmitSound() {
    if (const SkillMono* mono = Mono())
        SoundListeners::Emit(mono->transform().position(), SoundRadius());
}

void WeaponSkill::Reflect(Engine::Registry& registry) {
    registry.Class<WeaponSkill, CooldownSkill>("Torvask::WeaponSkill")
        .Field("supportSkill", &WeaponSkill::supportSkill)
        .Field("weapon", &WeaponSkill::weapon)
        .Field("weaponStatModifierBindings", &WeaponSkill::weaponStatModifierBindings)
        .Field("effects", &WeaponSkill::effects)
        .Field("playAudioEvent", &WeaponSkill::playAudioEvent)
        .Field("actionAudio", &WeaponSkill::actionAudio);
}

}  // namespace Torvask
