#pragma once

#include <string>
#include <vector>

#include "framework/core/BaseSO.h"

namespace Engine {
class Registry;
}

namespace Torvask {

class StatModifier;

// A hero class's talent: talent-layer modifiers that grow with the class level, combat-layer bonuses granted on each
// level-up in a run, and passives granted for a run.
class Talent : public Kelvane::Core::BaseSO {
public:
    // One growth factor per entry of statModifiers, same index.
    std::vector<float> statLevelUpFactors;
    std::vector<StatModifier*> statModifiers;
    std::vector<StatModifier*> levelUpBonuses;
    std::vector<StatModifier*> passives;

    // Adds to the talent layer one copy of each stat modifier, its value multiplied by factor * (classLevel - 1) + 1.
    // Earlier copies stay where they are (the caller resets the stat set first); a copy no layer holds any more is
    // reused instead of making a new one. A missing factor counts as 0 (logged once).
    void Activate(int classLevel);
    // ActivateTemp on every passive (the assets themselves).
    void ActivatePassive();
    // ActivateTemp on every level-up bonus; each call adds them once more.
    void OnCombatLevelUp();
    // The level-up bonuses' descriptions, then " on level up in combat" when there is one, then the passives'.
    std::string GetPassiveDescription() const;

    // The copies made so far, for their owner's bookkeeping.
    size_t copyCount() const { return copies_.size(); }

    void OnAfterLoad() override;

    static void Reflect(Engine::Registry& registry);

private:
    struct Copy {
        size_t index;
        StatModifier* modifier;
    };
    StatModifier* FreeCopy(size_t index);

    std::vector<Copy> copies_;
    bool missingFactorLogged_ = false;
};

}  // namespace Torvask
