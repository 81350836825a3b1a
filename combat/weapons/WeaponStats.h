#pragma once

#include <string>

namespace Engine {
class Registry;
}

namespace Torvask {

class Stat;

enum class WeaponStatType {
    Damage = 0,
    CritRate = 1,
    CritDamage = 2,
    Range = 3,
    Speed = 4,
    SoundRadius = 5,
    CooldownReduce = 6,
    BurnEffect = 7,
};

// The numbers of a weapon: damage, critical rate and damage added to the caster's, targeting range, projectile
// speed, noise radius, the fraction of the cooldown removed, and the burn bonus.
struct WeaponStatData {
    float damage = 0.0f;
    float critRate = 0.0f;
    float critDamage = 0.0f;
    float range = 0.0f;
    float speed = 0.0f;
    float soundRadius = 0.0f;
    float cooldownReduce = 0.0f;
    float burnEffect = 0.0f;

    void Reset() { *this = WeaponStatData(); }
    float& operator[](WeaponStatType type);
};

// One authored base value of a weapon, optionally improved by the combat layer of a player stat.
struct WeaponStatModifierBinding {
    WeaponStatType weaponStatType = WeaponStatType::Damage;
    float value = 0.0f;
    Stat* stat = nullptr;
};

// What one upgrade of a weapon unlocks: its price in cards and the value it improves.
struct WeaponEffect {
    int cardCost = 0;
    WeaponStatType weaponStatData = WeaponStatType::Damage;
    float value = 0.0f;
    std::string description;
};

void ReflectWeaponStats(Engine::Registry& registry);

}  // namespace Torvask
