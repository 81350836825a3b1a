/*
 * Puts a caster into a larger form and takes it back. DoUse and StopUse mirror each other: the
 * base call, then the modifiers, then the changes to a caster that is a Character. The aura is the
 * state carried between them, spawned by DoUse and given back to the pool by StopUse.
 */
#include "combat/weapons/GiantSideWeaponSkill.h"

#include "combat/characters/Character.h"
#include "combat/stats/StatModifier.h"
#include "combat/weapons/Projectile.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/math/Quaternion.h"
#include "engine/reflect/Registry.h"
#include "engine/render/ParticleSystem.h"
#include "framework/pooling/Pools.h"

namespace Torvask {

void GiantSideWeaponSkill::DoUse() {
    SideWeaponSkill::DoUse();
    // Done before the cast to Character, so the modifiers also act for another kind of caster.
    for (StatModifier* modifier : statModifiers) {
        if (modifier)
            modifier->ActivateTemp();
    }
    auto* character = dynamic_cast<Character*>(Caster());
    if (!character)
        return;
    character->DoGiant(size);
    character->ChangeSkin(giantSkin);
    character->SetVisualOutlineEnable(true);
    Engine::ParticleSystem* aura = aura_.Get();
    // A repeated DoUse without a StopUse takes the aura still held instead of spawning a second
    // one.
    if (!aura && giantAuraEffect && pools)
        aura = pools->Spawn(*giantAuraEffect, &character->transform());
    if (!aura)
        return;
    aura_ = aura;
    aura->transform().SetParent(&character->transform(), false);
    aura->transform().SetLocalPosition(Engine::Vector3::zero());
    aura->transform().SetLocalRotation(Engine::Quaternion::identity());
    aura->transform().SetLocalScale(Engine::Vector3::one() * size);
    aura->Play();
}

void GiantSideWeaponSkill::StopUse() {
    SideWeaponSkill::StopUse();
    for (StatModifier* modifier : statModifiers) {
        if (modifier)
            modifier->DeactivateTemp();
    }
    if (auto* character = dynamic_cast<Character*>(Caster())) {
        // The look before the use is not recorded, so defaultSkin has to name the skin the
        // character normally wears.
        character->DoGiant(1.0f);
        character->ChangeSkin(defaultSkin);
        character->SetVisualOutlineEnable(false);
    }
    if (Engine::ParticleSystem* aura = aura_.Get()) {
        aura->Stop();
        Projectile::Return(pools, aura->gameObject());
    }
    // With the handle kept, the next DoUse could seize an aura the pool has since handed to
    // someone else.
    aura_.Reset();
}

void GiantSideWeaponSkill::Reflect(Engine::Registry& registry) {
    registry.Class<GiantSideWeaponSkill, SideWeaponSkill>("Torvask::GiantSideWeaponSkill")
        .Field("size", &GiantSideWeaponSkill::size)
        .Field("defaultSkin", &GiantSideWeaponSkill::defaultSkin)
        .Field("giantSkin", &GiantSideWeaponSkill::giantSkin)
        .Field("statModifiers", &GiantSideWeaponSkill::statModifiers)
        .Field("giantAuraEffect", &GiantSideWeaponSkill::giantAuraEffect);
}

}  // namespace Torvask
