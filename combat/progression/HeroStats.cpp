/*
 * Refills a stat set from its owners' modifiers, and turns rises of a level variable into level-up
 * calls on a class. The rebuild resets first, so effects of an earlier rebuild do not pile up. The
 * listener follows one variable at a time.
 */
#include "combat/progression/HeroStats.h"

#include "combat/progression/Artifacts.h"
#include "combat/progression/Class.h"
#include "combat/progression/EvolveManager.h"
#include "combat/stats/PlayerStat.h"
#include "framework/variables/Variables.h"

namespace Torvask {

void RebuildHeroStats(PlayerStat& stat, EvolveManager* evolve, const Artifacts* artifacts, Class* heroClass) {
    stat.ResetStats();
    if (evolve)
        evolve->Activate();
    if (artifacts)
        artifacts->Activate();
    if (heroClass) {
        heroClass->ActivateTalent();
        heroClass->ActivatePassive();
    }
}

void CombatLevelUps::Listen(Kelvane::Variables::IntegerVariable* level) {
    StopListening();
    variable_ = level;
    if (variable_)
        variable_->AddListener(*this);
}

void CombatLevelUps::StopListening() {
    if (variable_)
        variable_->RemoveListener(*this);
    variable_ = nullptr;
}

void CombatLevelUps::Reset(Class* heroClass, int level) {
    class_ = heroClass;
    counted_ = level;
}

void CombatLevelUps::OnEventRaised(const int& level) {
    // A raise from 3 to 6 makes three calls; a later drop to 2 makes none and leaves counted_ at
    // 6.
    for (; counted_ < level; ++counted_) {
        if (class_)
            class_->OnCombatLevelUp();
    }
}

}  // namespace Torvask
