#pragma once

#include <string>

#include "framework/core/BaseSO.h"
#include "framework/types/ShortDouble.h"

namespace Engine {
class Registry;
class Sprite;
}  // namespace Engine
namespace Kelvane::Variables {
class IntegerVariable;
}

namespace Torvask {

class StatModifier;

// How one kind of evolve step is shown: its name, the stat it names and its icon.
class EvolveType : public Kelvane::Core::BaseSO {
public:
    std::string title;
    std::string stat;
    Engine::Sprite* icon = nullptr;

    static void Reflect(Engine::Registry& registry);
};

// One step of the evolve track. Authored as a template of one kind of step; the track is made of run-time copies,
// each with its own copy of the modifier, its position (Level, from 1) and its price. The shared evolveLevel counts
// the steps bought, so step L is unlocked once evolveLevel reaches L.
class Evolve : public Kelvane::Core::BaseSO {
public:
    Kelvane::Variables::IntegerVariable* evolveLevel = nullptr;
    EvolveType* evolveType = nullptr;
    StatModifier* statModifier = nullptr;
    // The step's value in cycle c is valueBase + valueFactor * c.
    float valueBase = 0.0f;
    float valueFactor = 0.0f;

    // Run-time: the position on the track and the price.
    int Level = 0;
    Kelvane::DataType::ShortDouble Cost;

    bool Unlocked() const;
    // The next step to buy.
    bool ShouldShowUnlock() const;
    bool CanUnlock(Kelvane::DataType::ShortDouble currency) const;
    // Advances the track by one step (also when called on a later step); nothing once unlocked. Takes no gold and
    // does not save: the buyer pays, and the variable's own saving applies.
    void Unlock();
    // The step's modifier joins the artifact layer of its stat.
    void Activate();

    static void Reflect(Engine::Registry& registry);

private:
    int Bought() const;
};

}  // namespace Torvask
