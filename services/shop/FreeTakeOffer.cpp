/*
 * Runs the free-take timer of a shop offer from one saved time. OnUseAds moves that time forward,
 * AdsAvailable and RemainTime compare it with the clock, and listeners of OnChangedEvent learn
 * when to read them again.
 */
#include "services/shop/FreeTakeOffer.h"

#include "engine/reflect/Registry.h"
#include "framework/storage/GameData.h"
#include "framework/utils/TimeUtils.h"
#include "framework/variables/Variables.h"

namespace Torvask {

using Kelvane::DataStorage::GameData;
using Kelvane::Utils::TimeUtils;

// The default of 0 makes an offer that was never used count as due.
double FreeTakeOffer::NextTimeAdsAvailable() const {
    return GameData::Get(id + "_next_time_ads_available", 0.0);
}

void FreeTakeOffer::SetNextTimeAdsAvailable(double seconds) {
    GameData::Set(id + "_next_time_ads_available", seconds);
}

bool FreeTakeOffer::AdsAvailable() const {
    return resetInterval > 0 && TimeUtils::CurrentSeconds() >= NextTimeAdsAvailable();
}

double FreeTakeOffer::RemainTime() const {
    return NextTimeAdsAvailable() - TimeUtils::CurrentSeconds();
}

void FreeTakeOffer::OnUseAds() {
    // Used at 1000 with an interval of 3600, the next take is due at 4600. Saved before the event,
    // so listeners already see the new wait.
    SetNextTimeAdsAvailable(TimeUtils::CurrentSeconds() + resetInterval);
    OnChangedEvent.Invoke();
}

void FreeTakeOffer::CheckRemainTime() {
    if (resetInterval > 0 && RemainTime() <= 0)
        OnChangedEvent.Invoke();
}

bool FreeTakeOffer::Affordable() const {
    return diamond && diamond->Value() >= diamondCost;
}

void FreeTakeOffer::Reflect(Engine::Registry& registry) {
    registry.Class<FreeTakeOffer, Kelvane::Core::BaseSO>("Torvask::FreeTakeOffer")
        .Field("resetInterval", &FreeTakeOffer::resetInterval)
        .Field("diamond", &FreeTakeOffer::diamond)
        .Field("diamondCost", &FreeTakeOffer::diamondCost)
        .Method("TriggerChanged", &FreeTakeOffer::TriggerChanged);
}

}  // namespace Torvask
