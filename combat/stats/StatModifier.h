#pragma once

#include <stdexcept>
#include <string>

#include "framework/core/BaseSO.h"

namespace Engine {
class Registry;
}

namespace Torvask {

class Stat;
class StringFormat;

enum class StatModifyOperator { Add = 0, Mult = 1, MultAdaptive = 2 };

// One change to a stat. `MultAdaptive` is a factor applied to the layer's input (1.2 adds 20 % of it); `Mult` scales
// the running value and belongs in the combat layer only. Owners that scale a modifier work on a copy of the asset.
class StatModifier : public Kelvane::Core::BaseSO {
public:
    Stat* stat = nullptr;
    StatModifyOperator modifyOperator = StatModifyOperator::Add;
    float modifyValue = 0.0f;
    StringFormat* format = nullptr;
    StringFormat* formatValue = nullptr;

    // Add: value + modifyValue; Mult: value * modifyValue; MultAdaptive: value + (modifyValue - 1) * rawValue.
    // Any other operator value throws std::invalid_argument. Inline: stats evaluate long lists of modifiers.
    float Evaluate(float value, float rawValue) const {
        switch (modifyOperator) {
            case StatModifyOperator::Add:
                return value + modifyValue;
            case StatModifyOperator::Mult:
                return value * modifyValue;
            case StatModifyOperator::MultAdaptive:
                return value + (modifyValue - 1.0f) * rawValue;
        }
        throw std::invalid_argument("modifyOperator");
    }

    // Adds the modifier to (or removes it from) a layer of its stat; nothing without a stat.
    void ActivateTemp();
    void DeactivateTemp();
    void ActivateTalent();
    void DeactivateTalent();
    void ActivateArtifact();
    void DeactivateArtifact();

    // The sentence of `format` (or of `formatValue`) with the modifier's value: modifyValue - 1 for MultAdaptive,
    // modifyValue otherwise; "missing format" without the format asset.
    std::string GetDescription() const;
    std::string GetValueDescription() const;

    static void Reflect(Engine::Registry& registry);

private:
    std::string Describe(const StringFormat* with) const;
};

}  // namespace Torvask
