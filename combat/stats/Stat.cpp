/*
 * Computes a stat by feeding initialValue through the artifact, talent and combat layers, each
 * starting from the result of the one before. Every change to a layer ends in Evaluate, which
 * recomputes all three from the start and raises OnChanged, so removing a modifier needs no
 * inverse arithmetic. The layers hold plain pointers they do not own: a modifier must be removed
 * before it is destroyed, and one edited in place has no effect until the next Evaluate.
 */
#include "combat/stats/Stat.h"

#include <algorithm>
#include <stdexcept>

#include "combat/stats/StatModifier.h"
#include "engine/reflect/Registry.h"
#include "engine/render/Sprite.h"
#include "framework/debug/Quodrik.h"

namespace Torvask {

namespace {

using Modifiers = std::vector<StatModifier*>;

// Tells the caller whether anything was removed, so that the Remove methods can skip Evaluate, and
// with it OnChanged, when nothing was.
bool RemoveFirst(Modifiers& list, StatModifier* modifier) {
    auto found = std::find(list.begin(), list.end(), modifier);
    if (found == list.end())
        return false;
    list.erase(found);
    return true;
}

// The layers note what they cannot apply and report it after the loop, so the loops stay free of calls.
void Report(int refusedMults, const char* multLine, bool unknownOperator) {
    // One line for each refused modifier, logged before the throw so that an unknown operator does
    // not hide them.
    for (int i = 0; i < refusedMults; ++i)
        Kelvane::DebugUtils::Quodrik::LogError(multLine);
    if (unknownOperator)
        throw std::invalid_argument("modifyOperator");
}

// A meta layer (artifact or talent): Add and MultAdaptive against the layer's input; Mult is refused. The switch is
// StatModifier::Evaluate written out. Each layer is a function of its own so that its running value stays in a
// register (inlined, the compiler kept it in memory across the loop).
[[gnu::noinline]] float EvaluateMetaLayer(const Modifiers& list, float input, const char* multLine) {
    float value = input;
    int refused = 0;
    bool unknown = false;
    for (const StatModifier* modifier : list) {
        switch (modifier->modifyOperator) {
            case StatModifyOperator::Add:
                value += modifier->modifyValue;
                break;
            case StatModifyOperator::MultAdaptive:
                // Measured against input, not the running value: two modifiers of 1.1 on 100 give
                // 100 + 10 + 10 = 120, and an Add between them does not change their share.
                value += (modifier->modifyValue - 1.0f) * input;
                break;
            case StatModifyOperator::Mult:
                ++refused;
                break;
            default:
                unknown = true;
        }
    }
    if (refused > 0 || unknown)
        Report(refused, multLine, unknown);
    return value;
}

// The combat layer: every MultAdaptive against the layer's input first, then Add and Mult in order.
[[gnu::noinline]] float EvaluateCombatLayer(const Modifiers& list, float input) {
    // With an input of 100 and the list Add 10, MultAdaptive 1.5, Mult 2, the first loop gives 150
    // and the second 160, then 320. With Mult ahead of Add the result would be 310, so the order
    // of those two matters.
    float value = input;
    for (const StatModifier* modifier : list) {
        if (modifier->modifyOperator == StatModifyOperator::MultAdaptive)
            value += (modifier->modifyValue - 1.0f) * input;
    }
    bool unknown = false;
    for (const StatModifier* modifier : list) {
        switch (modifier->modifyOperator) {
            case StatModifyOperator::Add:
                value += modifier->modifyValue;
                break;
            case StatModifyOperator::Mult:
                value *= modifier->modifyValue;
                break;
            case StatModifyOperator::MultAdaptive:
                // Already applied by the first loop; the case keeps it from counting as unknown.
                break;
            default:
                unknown = true;
        }
    }
    // No Mult is refused in this layer, so the count is 0 and the null line is never used.
    if (unknown)
        Report(0, nullptr, true);
    return value;
}

}  // namespace

// The pointer must not be null, since Evaluate reads through it at once; the same holds for the
// other two layers.
void Stat::AddArtifact(StatModifier* modifier) {
    artifactModifiers.push_back(modifier);
    Evaluate();
}
void Stat::AddTalent(StatModifier* modifier) {
    talentModifiers.push_back(modifier);
    Evaluate();
}
void Stat::AddCombat(StatModifier* modifier) {
    combatModifiers.push_back(modifier);
    Evaluate();
}

void Stat::RemoveArtifact(StatModifier* modifier) {
    if (RemoveFirst(artifactModifiers, modifier))
        Evaluate();
}
void Stat::RemoveTalent(StatModifier* modifier) {
    if (RemoveFirst(talentModifiers, modifier))
        Evaluate();
}
void Stat::RemoveCombat(StatModifier* modifier) {
    if (RemoveFirst(combatModifiers, modifier))
        Evaluate();
}

void Stat::RemoveAllArtifact() {
    artifactModifiers.clear();
    Evaluate();
}
void Stat::RemoveAllTalent() {
    talentModifiers.clear();
    Evaluate();
}
void Stat::RemoveAllCombat() {
    combatModifiers.clear();
    Evaluate();
}
// All three layers are emptied before a single Evaluate, so listeners hear one change straight to
// initialValue instead of one for each layer.
void Stat::RemoveAllModifiers() {
    combatModifiers.clear();
    talentModifiers.clear();
    artifactModifiers.clear();
    Evaluate();
}

bool Stat::Holds(const StatModifier* modifier) const {
    for (const Modifiers* list : {&artifactModifiers, &talentModifiers, &combatModifiers}) {
        if (std::find(list->begin(), list->end(), modifier) != list->end())
            return true;
    }
    return false;
}

void Stat::Evaluate() {
    // Read before the layers run, because CombatValue is overwritten below. An unknown operator
    // throws before that write, and then OnChanged is not raised.
    const float old = CombatValue;
    ArtifactValue = EvaluateMetaLayer(artifactModifiers, initialValue, "Talent modifier can not use Mult operator");
    TalentValue =
        EvaluateMetaLayer(talentModifiers, ArtifactValue, "Talent modifier can not use Mult, use MultAdaptive instead");
    CombatValue = EvaluateCombatLayer(combatModifiers, TalentValue);
    if (!OnChanged.empty())
        OnChanged.Invoke(old, CombatValue);
}

// Keeps the two passes of the combat layer, but passes the running value as both arguments, so
// MultAdaptive modifiers compound here, while in CombatValue they add up.
float Stat::EvaluateWithBase(float value) const {
    for (const StatModifier* modifier : combatModifiers) {
        if (modifier->modifyOperator == StatModifyOperator::MultAdaptive)
            value = modifier->Evaluate(value, value);
    }
    for (const StatModifier* modifier : combatModifiers) {
        if (modifier->modifyOperator != StatModifyOperator::MultAdaptive)
            value = modifier->Evaluate(value, value);
    }
    return value;
}

void Stat::OnAfterLoad() {
    artifactModifiers.clear();
    talentModifiers.clear();
    combatModifiers.clear();
    // Set before Evaluate so that OnChanged reports initialValue as the old value too, not a
    // leftover from before the load.
    CombatValue = initialValue;
    Evaluate();
}

// Only authored fields are registered; the layers and their three values are left out, and
// OnAfterLoad sets them up.
void Stat::Reflect(Engine::Registry& registry) {
    registry.Class<Stat, Kelvane::Core::BaseSO>("Torvask::Stat")
        .Field("title", &Stat::title)
        .Field("icon", &Stat::icon)
        .Field("statFormat0", &Stat::statFormat0)
        .Field("statFormat1", &Stat::statFormat1)
        .Field("statFormat2", &Stat::statFormat2)
        .Field("statFormat3", &Stat::statFormat3)
        .Field("statFormat4", &Stat::statFormat4)
        .Field("initialValue", &Stat::initialValue);
}

}  // namespace Torvask
