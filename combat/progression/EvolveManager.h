#pragma once

#include <vector>

#include "framework/core/BaseSO.h"
#include "framework/types/ShortDouble.h"

namespace Engine {
class Registry;
}
namespace Kelvane::Variables {
class ShortDoubleVariable;
}

namespace Torvask {

class Evolve;

// The evolve track: the templates repeated in whole cycles (A1 B1 C1 A2 B2 C2 ...), each later cycle a bigger step,
// each step a little dearer than the one before. Built once per load by Initialize; the bought steps feed the
// artifact layer of the stats through Activate.
class EvolveManager : public Kelvane::Core::BaseSO {
public:
    // The length of the track: a whole multiple of the number of templates.
    int count = 300;
    Kelvane::Variables::ShortDoubleVariable* gold = nullptr;
    // The templates, in track order within a cycle.
    std::vector<Evolve*> evolvesBase;
    // Step i (from 0) costs floor(costBase + i * costFactor).
    Kelvane::DataType::ShortDouble costBase;
    Kelvane::DataType::ShortDouble costFactor;

    // Run-time: the steps built, in track order. Only whole cycles are built, so a count that is not a whole
    // multiple of the templates (or no template at all) gives a shorter track; that is logged when it is built.
    std::vector<Evolve*> Evolves;

    // Builds the track once per load: copies of the templates and of their modifiers, the templates untouched.
    void Initialize() override;
    // Every bought step's modifier joins the artifact layer, in track order. Call it right after the stat set was
    // cleared, so each step is in the layer once.
    void Activate();
    // Unlocks every step in order (the whole track).
    void UnlockAll();
    // A step can be bought with the gold held.
    bool ShouldShowNoti() const;

    // A fresh load builds the track again at the next Initialize.
    void OnAfterLoad() override;

    static void Reflect(Engine::Registry& registry);

private:
    bool built_ = false;
};

}  // namespace Torvask
