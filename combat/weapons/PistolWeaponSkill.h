#pragma once

#include <string>

#include "combat/weapons/WeaponSkill.h"
#include "engine/core/Coroutine.h"

namespace Torvask {

class Bullet;

// Fires one bullet per use. The caster's pistol upgrades add the execute threshold (headshot), ricochets, and the
// silent trigger: a silent pistol shows its other skin, plays its own sound and makes no noise.
class PistolWeaponSkill : public WeaponSkill {
public:
    float bulletAliveTime = 2.0f;
    std::string defaultSkin = "skin1";
    std::string silentSkin = "skin2";
    Engine::AudioClip* silentAudio = nullptr;
    Bullet* bulletPrefab = nullptr;

    void DoUse() override;
    void DoUpdate() override;

    static void Reflect(Engine::Registry& registry);

private:
    Engine::Coroutine Shoot(Engine::Vector3 dir);
};

}  // namespace Torvask
