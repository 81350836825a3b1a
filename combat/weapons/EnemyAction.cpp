/*
 * Builds enemy attacks on top of the cooldown skill. EnemyAction supplies the sight check, the
 * sound, the hit record and the bullet launch, and EnemyWeaponAction adds a weapon held at a slot.
 * Its Activate takes the slot and spawns the weapon, DoUpdate follows the slot and refreshes the
 * target, and Deactivate gives both back. ReadyGun and AimAtTarget rely on the target found by the
 * latest DoUpdate. The weapon count lives on the caster, so its weapon actions share it.
 */
#include "combat/weapons/EnemyAction.h"

#include "combat/characters/Enemy.h"
#include "combat/characters/IDamageTaker.h"
#include "combat/skills/SkillMono.h"
#include "combat/weapons/Bullet.h"
#include "combat/weapons/WeaponBase.h"
#include "engine/audio/AudioClip.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/math/Quaternion.h"
#include "engine/reflect/Registry.h"
#include "framework/events/PlayAudioEvent.h"
#include "framework/pooling/Pools.h"

namespace Torvask {

// ---- EnemyAction

Enemy* EnemyAction::GetEnemy() const {
    // Also null when there is no caster at all, so callers need a single check.
    return dynamic_cast<Enemy*>(Caster());
}

bool EnemyAction::CanUse() const {
    if (!CooldownSkill::CanUse())
        return false;
    const Enemy* enemy = GetEnemy();
    return enemy && enemy->CanSeePlayer();
}

void EnemyAction::Activate(ISkillCaster* caster) {
    CooldownSkill::Activate(caster);
    DoResetCooldown();
}

void EnemyAction::DoUpdate() {
    // Other actions skip the base update entirely; the slot and target work in
    // EnemyWeaponAction::DoUpdate runs for them all the same.
    if (passive)
        CooldownSkill::DoUpdate();
}

void EnemyAction::ForceStopUse() {
    CooldownSkill::ForceStopUse();
    // Ends whatever runs on this mono, so timed steps of the use cannot go on after it has been
    // stopped.
    if (SkillMono* mono = Mono())
        mono->StopAllCoroutines();
}

void EnemyAction::PlayActionAudio() const {
    if (playAudioEvent && actionAudio)
        playAudioEvent->Raise(actionAudio);
}

DamageData EnemyAction::EnemyHit(const Engine::Vector3& dir) const {
    DamageData hit;
    // Without an enemy the record keeps its default values and gets just the direction.
    if (Enemy* enemy = GetEnemy()) {
        hit.SkillCaster = enemy;
        hit.Damage = enemy->Damage();
        hit.CriticalRate = enemy->CriticalRate();
        hit.CriticalDamage = enemy->CriticalDamage();
    }
    hit.DamageDir = dir;
    return hit;
}

IDamageTaker* EnemyAction::NearestThroughWalls(float range) const {
    Enemy* enemy = GetEnemy();
    IDamageTaker* target = enemy ? enemy->GetNearestEnemy({}, enemy->Position(), range, true) : nullptr;
    // Only the nearest one is considered: if it cannot be targeted the result is null, even with
    // another enemy in range.
    return target && target->CanBeTargeted() ? target : nullptr;
}

void EnemyAction::Launch(Bullet* prefab, const Engine::Vector3& at, const Engine::Vector3& dir, float speed,
                         float aliveTime, const DamageData& hit) const {
    if (!prefab || !pools)
        return;
    Bullet* bullet = pools->Spawn(*prefab);
    if (!bullet)
        return;
    bullet->transform().SetPosition(at);
    // The bullet flies along its forward direction, so this rotation decides its path.
    bullet->transform().SetRotation(Engine::Quaternion::LookRotation(dir));
    bullet->Setup(GetEnemy(), speed, aliveTime, hit, 0.0f, 0, false);
}

void EnemyAction::Reflect(Engine::Registry& registry) {
    registry.Class<EnemyAction, CooldownSkill>("Torvask::EnemyAction")
        .Field("passive", &EnemyAction::passive)
        .Field("playAudioEvent", &EnemyAction::playAudioEvent)
        .Field("actionAudio", &EnemyAction::actionAudio);
}

// ---- EnemyWeaponAction

void EnemyWeaponAction::Activate(ISkillCaster* caster) {
    // Read before the base call, so that a repeated activation neither takes a second slot nor
    // spawns a second weapon.
    const bool first = !Activated;
    EnemyAction::Activate(caster);
    if (!first || !caster)
        return;
    caster->SetWeaponCount(caster->WeaponCount() + 1);
    // Read after the increment, so indices start at 1: with two weapons already counted, this one
    // gets 3.
    weaponIndex_ = caster->WeaponCount();
    SkillMono* mono = Mono();
    if (weapon && pools && mono) {
        // Spawned as a child of the mono and centred on it, so moving the mono in DoUpdate carries
        // the weapon along.
        if (WeaponBase* spawned = pools->Spawn(*weapon, &mono->transform())) {
            spawned->transform().SetLocalPosition(Engine::Vector3::zero());
            held_ = spawned;
        }
    }
}

void EnemyWeaponAction::Deactivate() {
    if (!Activated)
        return;
    // A use in progress ends first (it may hold things on the weapon); then the weapon goes back before its slot
    // object, so each returns to the pool on its own.
    if (Using)
        StopUse();
    WeaponBase* held = held_.Get();
    // Cleared before the despawn, so HeldWeapon no longer hands out a weapon that is in the pool.
    held_.Reset();
    if (held && pools)
        pools->Despawn(held->gameObject());
    // Fetched before the base call, so the count can be lowered whatever that call does to the
    // caster.
    ISkillCaster* caster = Caster();
    EnemyAction::Deactivate();
    if (caster)
        caster->SetWeaponCount(caster->WeaponCount() - 1);
}

void EnemyWeaponAction::DoUpdate() {
    EnemyAction::DoUpdate();
    Enemy* enemy = GetEnemy();
    SkillMono* mono = Mono();
    if (!enemy || !enemy->Alive() || !mono)
        return;
    // The slot is followed during a use as well; only the turning further down pauses.
    mono->transform().SetPosition(enemy->GetWeaponPostion(weaponIndex_));
    // Unlike NearestThroughWalls, this search starts at the cast origin and needs a clear line to
    // the target.
    IDamageTaker* target = enemy->GetNearestEnemy({}, enemy->CastOrigin(), range, false);
    // Stored even when null, so a target that is lost is forgotten in the same tick.
    target_ = target;
    WeaponBase* held = held_.Get();
    // During a use the weapon's orientation is left to the action that is running.
    if (Using || !held)
        return;
    // Without a visible target the weapon points to the side the enemy faces; when Direction.x is
    // exactly 0 it keeps its last orientation.
    if (target && target->Alive() && target->CanBeTargeted() && enemy->CanSeePlayer()) {
        held->SetVisual(AimAtTarget(), false);
    } else if (enemy->Direction.x > 0) {
        held->SetVisual(Engine::Vector3::right(), false);
    } else if (enemy->Direction.x < 0) {
        held->SetVisual(Engine::Vector3::left(), false);
    }
}

void EnemyWeaponAction::DoUse() {
    EnemyAction::DoUse();
    if (Enemy* enemy = GetEnemy())
        enemy->UpdatePlayerDirectionAndRotate();
}

RangeWeapon* EnemyWeaponAction::Gun() const {
    // Null both for an empty hand and for a weapon of another kind.
    return dynamic_cast<RangeWeapon*>(held_.Get());
}

Engine::Vector3 EnemyWeaponAction::Muzzle(const RangeWeapon& gun) {
    const Engine::Transform* muzzle = gun.HitPoint();
    return muzzle ? muzzle->position() : gun.transform().position();
}

RangeWeapon* EnemyWeaponAction::ReadyGun() {
    const IDamageTaker* target = Target();
    RangeWeapon* gun = Gun();
    if (!target || !target->CanBeTargeted() || !gun || !Mono()) {
        // The use is ended here, so a caller that gets null only has to return.
        DoStopUse();
        return nullptr;
    }
    return gun;
}

Engine::Vector3 EnemyWeaponAction::AimAtTarget() const {
    const IDamageTaker* target = Target();
    const SkillMono* mono = Mono();
    if (!target || !mono)
        return Engine::Vector3::zero();
    // Measured from the mono at the slot, not from the muzzle, and normalized so the distance does
    // not affect a shot's speed. Without a target or mono the result is the zero vector, which is
    // no usable direction.
    return (target->CastPosition() - mono->transform().position()).normalized();
}

void EnemyWeaponAction::Reflect(Engine::Registry& registry) {
    registry.Class<EnemyWeaponAction, EnemyAction>("Torvask::EnemyWeaponAction")
        .Field("range", &EnemyWeaponAction::range)
        .Field("speed", &EnemyWeaponAction::speed)
        .Field("weapon", &EnemyWeaponAction::weapon);
}

}  // namespace Torvask
