/*
 * Turns combat outcomes into pooled text objects. Each public call picks one template and passes
 * it to Spawn, the single place that checks for a missing template or pool. The object that comes
 * back is then started with a number through Set, or with only a position through Fly.
 */
#include "combat/characters/DamageTextSO.h"

#include "combat/characters/DamageText.h"
#include "engine/reflect/Registry.h"
#include "framework/pooling/Pools.h"

namespace Torvask {

// Gives null without a template or without pools, which is why callers test the result before
// using it.
DamageText* DamageTextSO::Spawn(DamageText* prefab) const {
    return prefab && pools ? pools->Spawn(*prefab) : nullptr;
}

void DamageTextSO::SpawnDamage(float damage, const Engine::Vector3& pos, bool isCritical) {
    if (DamageText* text = Spawn(isCritical ? critical : normal))
        text->Set(damage, pos);
}

void DamageTextSO::SpawnHeal(float value, const Engine::Vector3& pos) {
    if (DamageText* text = Spawn(heal))
        text->Set(value, pos);
}

void DamageTextSO::SpawnBlocked(const Engine::Vector3& pos) {
    if (DamageText* text = Spawn(blocked))
        text->Fly(pos);
}

void DamageTextSO::SpawnInvincible(const Engine::Vector3& pos) {
    if (DamageText* text = Spawn(invincible))
        text->Fly(pos);
}

void DamageTextSO::SpawnInstantKill(const Engine::Vector3& pos) {
    if (DamageText* text = Spawn(instantKill))
        text->Fly(pos);
}

void DamageTextSO::SpawnEvade(const Engine::Vector3& pos) {
    if (DamageText* text = Spawn(evade))
        text->Fly(pos);
}

void DamageTextSO::SpawnRevive(const Engine::Vector3& pos) {
    if (DamageText* text = Spawn(revive))
        text->Fly(pos);
}

void DamageTextSO::Reflect(Engine::Registry& registry) {
    // Each template is registered under its own name, so a new one needs a line here as well as a
    // member.
    registry.Class<DamageTextSO, Kelvane::Core::BaseSO>("Torvask::DamageTextSO")
        .Field("normal", &DamageTextSO::normal)
        .Field("critical", &DamageTextSO::critical)
        .Field("evade", &DamageTextSO::evade)
        .Field("blocked", &DamageTextSO::blocked)
        .Field("invincible", &DamageTextSO::invincible)
        .Field("instantKill", &DamageTextSO::instantKill)
        .Field("heal", &DamageTextSO::heal)
        .Field("revive", &DamageTextSO::revive);
}

}  // namespace Torvask
