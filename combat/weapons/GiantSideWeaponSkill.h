#pragma once

#include <string>
#include <vector>

#include "combat/weapons/SideWeaponSkill.h"
#include "engine/core/Handle.h"

namespace Engine {
class ParticleSystem;
}

namespace Torvask {

class StatModifier;

// The giant form: for the use the caster's combat layer holds `statModifiers`, and a character caster grows by
// `size`, wears `giantSkin` with its outline on and stands in an aura. The end of the use takes all of it back.
class GiantSideWeaponSkill : public SideWeaponSkill {
public:
    float size = 1.5f;
    std::string defaultSkin = "skin1";
    std::string giantSkin = "skin2";
    std::vector<StatModifier*> statModifiers;
    Engine::ParticleSystem* giantAuraEffect = nullptr;

    void DoUse() override;
    void StopUse() override;

    Engine::ParticleSystem* Aura() const { return aura_.Get(); }

    static void Reflect(Engine::Registry& registry);

private:
    Engine::Handle<Engine::ParticleSystem> aura_;
};

}  // namespace Torvask
