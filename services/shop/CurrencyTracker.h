#pragma once

#include "framework/core/BaseMono.h"
#include "framework/types/ShortDouble.h"

namespace Engine {
class Registry;
}
namespace Kelvane::Events {
class ShortDoubleEvent;
}
namespace Kelvane::Variables {
class ShortDoubleVariable;
}

namespace Torvask {

// Turns each change of a currency into an increase or a decrease event carrying the amount. Changes of 0.01 or less
// are not reported and add up until they pass it. Kept across scenes.
class CurrencyTracker : public Kelvane::Core::BaseMono {
public:
    Kelvane::Variables::ShortDoubleVariable* currency = nullptr;
    Kelvane::Events::ShortDoubleEvent* onCurrencyIncrease = nullptr;
    Kelvane::Events::ShortDoubleEvent* onCurrencyDecrease = nullptr;

    void Initialize() override;
    // The currency's change (an authored listener of the variable).
    void OnChanged(Kelvane::DataType::ShortDouble value);

    Kelvane::DataType::ShortDouble oldValue() const { return oldValue_; }

    static void Reflect(Engine::Registry& registry);

private:
    Kelvane::DataType::ShortDouble oldValue_;
};

}  // namespace Torvask
