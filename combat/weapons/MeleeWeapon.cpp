/*
 * Deals damage by contact while its collider is enabled. Setup runs first, then the wielder stores
 * a damage record and toggles the collider; whichever record is stored at the moment of contact is
 * the one dealt.
 */
#include "combat/weapons/MeleeWeapon.h"

#include "combat/characters/IDamageTaker.h"
#include "combat/characters/ISkillCaster.h"
#include "combat/weapons/Projectile.h"
#include "engine/core/GameObject.h"
#include "engine/physics/Collider.h"
#include "engine/reflect/Registry.h"

namespace Torvask {

void MeleeWeapon::Setup(ISkillCaster* caster) {
    caster_ = caster;
    if (caster) {
        // The layer goes on the object holding the collider, which need not be this one; without a
        // collider it goes on this object.
        Engine::Collider* blade = weaponCollider.Get();
        Projectile::TakeCasterLayer(blade ? blade->gameObject() : gameObject(), *caster);
    }
    ToggleCollider(false);
}

void MeleeWeapon::ToggleCollider(bool on) {
    if (Engine::Collider* blade = weaponCollider.Get())
        blade->SetEnabled(on);
    if (Engine::GameObject* swing = trail.Get())
        swing->SetActive(on);
}

void MeleeWeapon::OnTriggerEnter(Engine::Collider& other) {
    if (IDamageTaker* taker = Projectile::AliveTaker(other))
        taker->TakeDamage(damageData_);
}

void MeleeWeapon::Reflect(Engine::Registry& registry) {
    registry.Class<MeleeWeapon, WeaponBase>("Torvask::MeleeWeapon")
        .Field("weaponCollider", &MeleeWeapon::weaponCollider)
        .Field("trail", &MeleeWeapon::trail);
}

}  // namespace Torvask
