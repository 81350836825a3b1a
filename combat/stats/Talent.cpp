/*
 * Feeds a talent's modifiers into their stats and assembles its passive text. Activate works on
 * scaled copies obtained from FreeCopy, while ActivatePassive and OnCombatLevelUp add the listed
 * modifiers themselves. copies_ records which list entry each copy came from, so later activations
 * can take up copies their stats have let go.
 */
#include "combat/stats/Talent.h"

#include "combat/stats/Stat.h"
#include "combat/stats/StatModifier.h"
#include "engine/reflect/Registry.h"
#include "framework/debug/Quodrik.h"

namespace Torvask {

void Talent::Activate(int classLevel) {
    for (size_t i = 0; i < statModifiers.size(); ++i) {
        const StatModifier* authored = statModifiers[i];
        if (!authored)
            continue;
        float factor = 0.0f;
        if (i < statLevelUpFactors.size()) {
            factor = statLevelUpFactors[i];
        } else if (!missingFactorLogged_) {
            // Set once for the whole talent, so further missing factors stay quiet until
            // OnAfterLoad clears the flag.
            missingFactorLogged_ = true;
            Kelvane::DebugUtils::Quodrik::LogErrorFormat(
                "{0} has no level-up factor for statModifiers[{1}]; it counts as 0", name(), i);
        }
        StatModifier* copy = FreeCopy(i);
        if (!copy)
            continue;
        // Starts from the authored value, so reusing a copy never compounds: 10 with factor 0.1 at
        // class level 3 gives 10 * (0.1 * 2 + 1) = 12. Level 1 gives the authored value whatever
        // the factor.
        copy->modifyValue = authored->modifyValue * (factor * static_cast<float>(classLevel - 1) + 1.0f);
        copy->ActivateTalent();
    }
}

StatModifier* Talent::FreeCopy(size_t index) {
    for (const Copy& copy : copies_) {
        // The index must match because a copy carries the stat and operator of its own entry. A
        // copy without a stat counts as free, since no layer can hold it.
        if (copy.index == index && !(copy.modifier->stat && copy.modifier->stat->Holds(copy.modifier)))
            return copy.modifier;
    }
    StatModifier* made = Engine::CloneAsset(*statModifiers[index]);
    if (made)
        copies_.push_back({index, made});
    return made;
}

void Talent::ActivatePassive() {
    for (StatModifier* passive : passives) {
        if (passive)
            passive->ActivateTemp();
    }
}

void Talent::OnCombatLevelUp() {
    for (StatModifier* bonus : levelUpBonuses) {
        if (bonus)
            bonus->ActivateTemp();
    }
}

std::string Talent::GetPassiveDescription() const {
    std::string text;
    for (const StatModifier* bonus : levelUpBonuses)
        text += bonus ? bonus->GetDescription() : std::string();
    // The sentences are joined without separators, so any spacing between them has to come from
    // the authored formats.
    if (!levelUpBonuses.empty())
        text += " on level up in combat";
    for (const StatModifier* passive : passives)
        text += passive ? passive->GetDescription() : std::string();
    return text;
}

void Talent::OnAfterLoad() {
    copies_.clear();
    missingFactorLogged_ = false;
}

void Talent::Reflect(Engine::Registry& registry) {
    registry.Class<Talent, Kelvane::Core::BaseSO>("Torvask::Talent")
        .Field("statLevelUpFactors", &Talent::statLevelUpFactors)
        .Field("statModifiers", &Talent::statModifiers)
        .Field("levelUpBonuses", &Talent::levelUpBonuses)
        .Field("passives", &Talent::passives)
        .Check("factors", [](const Talent& talent, std::string& reason) {
            // Surplus factors pass, because Activate reads only those that have a modifier at the
            // same index.
            if (talent.statLevelUpFactors.size() >= talent.statModifiers.size())
                return true;
            reason = "statLevelUpFactors holds " + std::to_string(talent.statLevelUpFactors.size()) + " factors for " +
                     std::to_string(talent.statModifiers.size()) + " statModifiers";
            return false;
        });
}

}  // namespace Torvask
