/*
 * Compares each reported currency value with a remembered one and raises an increase or decrease
 * event with the difference. Initialize has to run first to set the starting value, or the first
 * change is measured from the default.
 */
#include "services/shop/CurrencyTracker.h"

#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/reflect/Registry.h"
#include "framework/events/Channels.h"
#include "framework/variables/Variables.h"

namespace Torvask {

namespace {
// The threshold is a single-precision constant widened to double.
const double kThreshold = static_cast<double>(0.01f);
}  // namespace

void CurrencyTracker::Initialize() {
    BaseMono::Initialize();
    if (currency)
        oldValue_ = currency->Value();
    Engine::DontDestroyOnLoad(&transform().root()->gameObject());
}

void CurrencyTracker::OnChanged(Kelvane::DataType::ShortDouble value) {
    // Small changes leave the remembered value alone, so they add up: two steps of 0.006 are
    // reported together as 0.012. The negated test also returns on a NaN difference.
    if (!(std::abs(oldValue_.Value() - value.Value()) > kThreshold))
        return;
    if (value > oldValue_ && onCurrencyIncrease)
        onCurrencyIncrease->Raise(value - oldValue_);
    // The operands are swapped, so listeners get a positive amount for a decrease as well.
    if (value < oldValue_ && onCurrencyDecrease)
        onCurrencyDecrease->Raise(oldValue_ - value);
    if (currency)
        oldValue_ = currency->Value();
}

void CurrencyTracker::Reflect(Engine::Registry& registry) {
    registry.Class<CurrencyTracker, Kelvane::Core::BaseMono>("Torvask::CurrencyTracker")
        .Field("currency", &CurrencyTracker::currency)
        .Field("onCurrencyIncrease", &CurrencyTracker::onCurrencyIncrease)
        .Field("onCurrencyDecrease", &CurrencyTracker::onCurrencyDecrease)
        .Method("OnChanged", &CurrencyTracker::OnChanged);
}

}  // namespace Torvask
