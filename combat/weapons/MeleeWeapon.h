#pragma once

#include "combat/characters/DamageData.h"
#include "combat/weapons/WeaponBase.h"
#include "engine/core/Handle.h"

namespace Engine {
class Collider;
class GameObject;
class Registry;
}  // namespace Engine

namespace Torvask {

class ISkillCaster;

// A blade: while its trigger collider is on, every taker that enters it gets a copy of the record it was given. The
// swing trail shows while the collider is on.
class MeleeWeapon : public WeaponBase {
public:
    Engine::Handle<Engine::Collider> weaponCollider;
    Engine::Handle<Engine::GameObject> trail;

    // Takes the caster's damage layer, collider off.
    void Setup(ISkillCaster* caster);
    void ToggleCollider(bool on);
    void SetDamageData(const DamageData& damageData) { damageData_ = damageData; }
    const DamageData& damageData() const { return damageData_; }
    ISkillCaster* Caster() const { return caster_.Get(); }

    void OnTriggerEnter(Engine::Collider& other) override;

    static void Reflect(Engine::Registry& registry);

private:
    Engine::Handle<ISkillCaster> caster_;
    DamageData damageData_;
};

}  // namespace Torvask
