/*
 * Tells whether a step is bought, next in line or affordable by comparing its position with a
 * purchase counter held in a variable. Buying raises that counter, so a step keeps no bought flag
 * of its own. Activation is separate and does not check whether the step is bought.
 */
#include "combat/progression/Evolve.h"

#include "combat/stats/StatModifier.h"
#include "engine/reflect/Registry.h"
#include "engine/render/Sprite.h"
#include "framework/variables/Variables.h"

namespace Torvask {

int Evolve::Bought() const {
    return evolveLevel ? evolveLevel->Value() : 0;
}

bool Evolve::Unlocked() const {
    return Bought() >= Level;
}

bool Evolve::ShouldShowUnlock() const {
    // With 4 steps bought, only a step at Level 5 passes.
    return !Unlocked() && Bought() + 1 == Level;
}

bool Evolve::CanUnlock(Kelvane::DataType::ShortDouble currency) const {
    return ShouldShowUnlock() && currency >= Cost;
}

void Evolve::Unlock() {
    // A step without a counter reads as 0 bought, so the null test has to stand beside Unlocked().
    if (Unlocked() || !evolveLevel)
        return;
    evolveLevel->SetValue(evolveLevel->Value() + 1);
}

void Evolve::Activate() {
    if (statModifier)
        statModifier->ActivateArtifact();
}

void EvolveType::Reflect(Engine::Registry& registry) {
    registry.Class<EvolveType, Kelvane::Core::BaseSO>("Torvask::EvolveType")
        .Field("title", &EvolveType::title)
        .Field("stat", &EvolveType::stat)
        .Field("icon", &EvolveType::icon);
}

void Evolve::Reflect(Engine::Registry& registry) {
    registry.Class<Evolve, Kelvane::Core::BaseSO>("Torvask::Evolve")
        .Field("evolveLevel", &Evolve::evolveLevel)
        .Field("evolveType", &Evolve::evolveType)
        .Field("statModifier", &Evolve::statModifier)
        .Field("valueBase", &Evolve::valueBase)
        .Field("valueFactor", &Evolve::valueFactor);
}

}  // namespace Torvask
