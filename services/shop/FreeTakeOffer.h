#pragma once

#include "engine/core/Action.h"
#include "framework/core/BaseSO.h"
#include "framework/types/ShortDouble.h"

namespace Engine {
class Registry;
}
namespace Kelvane::Variables {
class ShortDoubleVariable;
}

namespace Torvask {

// A shop offer sold for diamonds and given away for a rewarded advertisement once every `resetInterval` seconds. The
// time from which the free take is available again is saved under the offer's id + "_next_time_ads_available".
class FreeTakeOffer : public Kelvane::Core::BaseSO {
public:
    // Seconds between two free takes; 0 or less: never free.
    float resetInterval = 0;
    Kelvane::Variables::ShortDoubleVariable* diamond = nullptr;
    Kelvane::DataType::ShortDouble diamondCost;

    // Raised when the offer changes: a free take used, the wait over, the owned chests changed.
    Engine::Action<> OnChangedEvent;

    double NextTimeAdsAvailable() const;
    void SetNextTimeAdsAvailable(double seconds);
    bool AdsAvailable() const;
    // Seconds until the free take; negative once available.
    double RemainTime() const;
    // The free take was used: the next one waits `resetInterval` seconds.
    void OnUseAds();
    // Polled by the shop: reports the change on every call once the wait is over.
    void CheckRemainTime();
    void TriggerChanged() { OnChangedEvent.Invoke(); }

    static void Reflect(Engine::Registry& registry);

protected:
    bool Affordable() const;
};

}  // namespace Torvask
