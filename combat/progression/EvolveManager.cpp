/*
 * Builds the evolve track by cloning the templates cycle after cycle, giving each copy its
 * position, floored price and modifier value. Until Initialize has run, the other calls find no
 * steps to work on. Activation, unlocking and the notification check then walk the same list in
 * track order.
 */
#include "combat/progression/EvolveManager.h"

#include "combat/progression/Evolve.h"
#include "combat/stats/StatModifier.h"
#include "engine/reflect/Registry.h"
#include "framework/debug/Quodrik.h"
#include "framework/variables/Variables.h"

namespace Torvask {

namespace {

// Drops null entries, so the build and the content check count the same templates and a gap in the
// authored list leaves no hole in a cycle.
std::vector<Evolve*> Templates(const std::vector<Evolve*>& authored) {
    std::vector<Evolve*> templates;
    for (Evolve* evolve : authored) {
        if (evolve)
            templates.push_back(evolve);
    }
    return templates;
}

Evolve* Step(const Evolve& from, int cycle, int index, Kelvane::DataType::ShortDouble cost) {
    Evolve* step = Engine::CloneAsset(from);
    if (!step)
        return nullptr;
    if (from.statModifier) {
        // The modifier needs its own clone, since writing modifyValue through the template's
        // pointer would change the template as well. With valueBase 2 and valueFactor 0.5, cycle 3
        // gives 3.5.
        step->statModifier = Engine::CloneAsset(*from.statModifier);
        if (step->statModifier)
            step->statModifier->modifyValue = from.valueBase + from.valueFactor * static_cast<float>(cycle);
    }
    step->Level = index + 1;
    step->Cost = cost.Floor();
    return step;
}

}  // namespace

void EvolveManager::Initialize() {
    BaseSO::Initialize();
    if (built_)
        return;
    built_ = true;
    Evolves.clear();
    const std::vector<Evolve*> templates = Templates(evolvesBase);
    const int perCycle = static_cast<int>(templates.size());
    // Integer division drops a partial cycle: a count of 10 with 4 templates gives 2 cycles, so 8
    // steps and the error below. The tests before it keep an empty template list from dividing by
    // zero.
    const int cycles = perCycle > 0 && count > 0 ? count / perCycle : 0;
    Evolves.reserve(static_cast<size_t>(cycles * perCycle));
    for (int cycle = 0; cycle < cycles; ++cycle) {
        for (int i = 0; i < perCycle; ++i) {
            // With 3 templates, cycle 2 and i 1 give index 7, which becomes Level 8.
            const int index = cycle * perCycle + i;
            Evolve* step = Step(*templates[static_cast<size_t>(i)], cycle, index, costBase + index * costFactor);
            if (!step)
                break;
            Evolves.push_back(step);
        }
    }
    if (static_cast<int>(Evolves.size()) != count) {
        Kelvane::DebugUtils::Quodrik::LogErrorFormat(
            "{0}: the track holds {1} steps of the {2} counted ({3} templates make whole cycles only)", name(),
            Evolves.size(), count, perCycle);
    }
}

void EvolveManager::Activate() {
    for (Evolve* step : Evolves) {
        if (step->Unlocked())
            step->Activate();
    }
}

void EvolveManager::UnlockAll() {
    // Track order matters, as each call raises the counter by at most one: with 2 bought, steps 1
    // and 2 do nothing, step 3 raises it to 3 and step 4 to 4.
    for (Evolve* step : Evolves)
        step->Unlock();
}

bool EvolveManager::ShouldShowNoti() const {
    if (!gold)
        return false;
    const Kelvane::DataType::ShortDouble held = gold->Value();
    for (const Evolve* step : Evolves) {
        if (step->CanUnlock(held))
            return true;
    }
    return false;
}

void EvolveManager::OnAfterLoad() {
    // Only the flag is dropped here; the old steps stay listed until Initialize clears them.
    built_ = false;
}

void EvolveManager::Reflect(Engine::Registry& registry) {
    registry.Class<EvolveManager, Kelvane::Core::BaseSO>("Torvask::EvolveManager")
        .Field("count", &EvolveManager::count)
        .Field("gold", &EvolveManager::gold)
        .Field("evolvesBase", &EvolveManager::evolvesBase)
        .Field("costBase", &EvolveManager::costBase)
        .Field("costFactor", &EvolveManager::costFactor)
        .Check("whole cycles", [](const EvolveManager& manager, std::string& reason) {
            const int templates = static_cast<int>(Templates(manager.evolvesBase).size());
            if (templates == 0) {
                reason = "evolvesBase holds no template";
                return false;
            }
            // A count of 0 passes as a whole multiple, while a negative one is refused.
            if (manager.count >= 0 && manager.count % templates == 0)
                return true;
            reason = "count " + std::to_string(manager.count) + " is not a whole multiple of the " +
                     std::to_string(templates) + " templates in evolvesBase";
            return false;
        });
}

}  // namespace Torvask
