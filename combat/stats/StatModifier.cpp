/*
 * Links a modifier to the layers of its stat and turns its value into display text. The Activate
 * and Deactivate pairs hand the stat this object's own pointer, so a removal has to go through the
 * same object that was added. The two description methods differ only in the format asset they
 * pass to Describe.
 */
#include "combat/stats/StatModifier.h"

#include "combat/stats/Stat.h"
#include "combat/stats/StringFormat.h"
#include "engine/reflect/Registry.h"

namespace Torvask {

void StatModifier::ActivateTemp() {
    if (stat)
        stat->AddCombat(this);
}
void StatModifier::DeactivateTemp() {
    if (stat)
        stat->RemoveCombat(this);
}
void StatModifier::ActivateTalent() {
    if (stat)
        stat->AddTalent(this);
}
void StatModifier::DeactivateTalent() {
    if (stat)
        stat->RemoveTalent(this);
}
void StatModifier::ActivateArtifact() {
    if (stat)
        stat->AddArtifact(this);
}
void StatModifier::DeactivateArtifact() {
    if (stat)
        stat->RemoveArtifact(this);
}

std::string StatModifier::GetDescription() const {
    return Describe(format);
}
std::string StatModifier::GetValueDescription() const {
    return Describe(formatValue);
}

std::string StatModifier::Describe(const StringFormat* with) const {
    if (!with)
        return "missing format";
    // MultAdaptive shows its gain instead of its factor: a modifyValue of 1.2 is formatted as
    // about 0.2, while Mult 1.2 stays 1.2 and Add 5 stays 5.
    return with->Format(modifyOperator == StatModifyOperator::MultAdaptive ? modifyValue - 1.0f : modifyValue);
}

void StatModifier::Reflect(Engine::Registry& registry) {
    registry.Enum<StatModifyOperator>("Torvask::StatModifyOperator",
                                      {{"Add", StatModifyOperator::Add},
                                       {"Mult", StatModifyOperator::Mult},
                                       {"MultAdaptive", StatModifyOperator::MultAdaptive}});
    registry.Class<StatModifier, Kelvane::Core::BaseSO>("Torvask::StatModifier")
        .Field("stat", &StatModifier::stat)
        .Field("modifyOperator", &StatModifier::modifyOperator)
        .Field("modifyValue", &StatModifier::modifyValue)
        .Field("format", &StatModifier::format)
        .Field("formatValue", &StatModifier::formatValue);
}

}  // namespace Torvask
