/*
 * Gives indexed access to the floats of a WeaponStatData and describes the weapon stat types to
 * the reflection registry. WeaponStatType links the two: bindings and effects name a stat by this
 * enum, and the index operator turns it into the float to read or write.
 */
#include "combat/weapons/WeaponStats.h"

#include "combat/stats/Stat.h"
#include "engine/reflect/Registry.h"

namespace Torvask {

float& WeaponStatData::operator[](WeaponStatType type) {
    switch (type) {
        case WeaponStatType::Damage:
            return damage;
        case WeaponStatType::CritRate:
            return critRate;
        case WeaponStatType::CritDamage:
            return critDamage;
        case WeaponStatType::Range:
            return range;
        case WeaponStatType::Speed:
            return speed;
        case WeaponStatType::SoundRadius:
            return soundRadius;
        case WeaponStatType::CooldownReduce:
            return cooldownReduce;
        // Leaves the switch for the shared return below, which gives the function a result on
        // every path.
        case WeaponStatType::BurnEffect:
            break;
    }
    return burnEffect;
}

void ReflectWeaponStats(Engine::Registry& registry) {
    registry.Enum<WeaponStatType>("Torvask::WeaponStatType", {{"Damage", WeaponStatType::Damage},
                                                              {"CritRate", WeaponStatType::CritRate},
                                                              {"CritDamage", WeaponStatType::CritDamage},
                                                              {"Range", WeaponStatType::Range},
                                                              {"Speed", WeaponStatType::Speed},
                                                              {"SoundRadius", WeaponStatType::SoundRadius},
                                                              {"CooldownReduce", WeaponStatType::CooldownReduce},
                                                              {"BurnEffect", WeaponStatType::BurnEffect}});
    registry.Record<WeaponStatModifierBinding>("Torvask::WeaponStatModifierBinding")
        .Field("weaponStatType", &WeaponStatModifierBinding::weaponStatType)
        .Field("value", &WeaponStatModifierBinding::value)
        .Field("stat", &WeaponStatModifierBinding::stat);
    // Despite its name, weaponStatData holds a WeaponStatType that selects one stat, not a whole
    // WeaponStatData.
    registry.Record<WeaponEffect>("Torvask::WeaponEffect")
        .Field("cardCost", &WeaponEffect::cardCost)
        .Field("weaponStatData", &WeaponEffect::weaponStatData)
        .Field("value", &WeaponEffect::value)
        .Field("description", &WeaponEffect::description);
}

}  // namespace Torvask
