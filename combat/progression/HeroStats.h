#pragma once

#include "framework/events/IEvent.h"

namespace Kelvane::Variables {
class IntegerVariable;
}

namespace Torvask {

class Artifacts;
class Class;
class EvolveManager;
class PlayerStat;

// The hero's stat set rebuilt from what the player owns: every modifier removed (experience 0, level 1), then the
// bought evolve steps and the artifacts' current effects (artifact layer), the class's talent at its level (talent
// layer) and its passives (combat layer). The run's set-up and the hero screen both call it, so both show the same
// numbers. Any of the owners may be missing.
void RebuildHeroStats(PlayerStat& stat, EvolveManager* evolve, const Artifacts* artifacts, Class* heroClass);

// Hands a class its level-up bonuses once per level gained on a level variable (the run's level of the stat set):
// a level reached again after a drop does not count again until Reset.
class CombatLevelUps : public Kelvane::Events::IEventListener<int> {
public:
    // Follows the variable's raises until StopListening.
    void Listen(Kelvane::Variables::IntegerVariable* level);
    void StopListening();
    // From now on, each level above `level` counts once for the class.
    void Reset(Class* heroClass, int level);

    void OnEventRaised(const int& level) override;

private:
    Kelvane::Variables::IntegerVariable* variable_ = nullptr;
    Class* class_ = nullptr;
    int counted_ = 1;
};

}  // namespace Torvask
