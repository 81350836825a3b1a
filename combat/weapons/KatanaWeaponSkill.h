#pragma once

#include "combat/weapons/WeaponSkill.h"

namespace Torvask {

class MeleeWeapon;

// Swings a blade from the caster's body per use: pushed out towards the target (farther with the caster's longer
// blade), wound up by half the attack angle, then swept through the whole angle with the blade's collider on, held,
// and brought back. Its hits are melee hits that bleed for the caster's bleed seconds, doubled by the caster's
// double-damage upgrade.
class KatanaWeaponSkill : public WeaponSkill {
public:
    float attackDuration = 0.4f;
    // Degrees swept by a swing.
    float attackAngle = 120.0f;
    float bleedPercentage = 0.2f;
    float bleedInterval = 1.0f;

    // The blade swings from the body while this is set.
    bool ForceCenter() const { return forceCenter_; }

    void Activate(ISkillCaster* caster) override;
    void DoUpdate() override;
    void DoUse() override;

    static void Reflect(Engine::Registry& registry);

protected:
    // A swing cut short (death, a scene change) ends here too: the blade's tweens stop, its collider goes off and it
    // no longer follows the body.
    void ResetWeapon() override;

private:
    void Swing(MeleeWeapon& blade, const Engine::Vector3& dir);

    bool forceCenter_ = false;
};

}  // namespace Torvask
