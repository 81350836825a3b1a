/*
 * Feeds raised values into a saved counter until it reaches the target, then lets the reward be
 * claimed once. Value and claimed flag live in the save store, not in the object, and both setters
 * write first and then notify, so listeners read the new state. Of the methods here, only Claim
 * asks the store to save.
 */
#include "services/missions/Mission.h"

#include "combat/stats/StringFormat.h"
#include "engine/reflect/Registry.h"
#include "framework/events/Channels.h"
#include "framework/storage/GameData.h"
#include "framework/variables/Variables.h"

namespace Torvask {

using Kelvane::DataStorage::GameData;
using Kelvane::DataType::ShortDouble;

std::string Mission::Description() const {
    return descriptionFormat ? descriptionFormat->Format(targetValue.AsFloat()) : std::string();
}

// Until a value is written, the mission reads as its authored default.
ShortDouble Mission::Value() const {
    return GameData::Get(id + "_value", defaultValue);
}

void Mission::SetValue(ShortDouble value) {
    GameData::Set(id + "_value", value);
    OnChangedEvent.Invoke();
}

bool Mission::Claimed() const {
    return GameData::Get(id + "_claimed", false);
}

void Mission::SetClaimed(bool claimed) {
    GameData::Set(id + "_claimed", claimed);
    OnChangedEvent.Invoke();
}

bool Mission::ReachTarget() const {
    if (type == Type::GreaterOrEqualInt)
        return Value().AsInt() >= targetValue.AsInt();
    return Value() >= targetValue;
}

void Mission::ListenEvents() {
    if (event)
        event->AddListener(*this);
}

void Mission::StopListenEvents() {
    if (event)
        event->RemoveListener(*this);
}

// With a target of 10 and a summing counter at 8, a raised 5 stores 13 and ends listening; later
// values are ignored. In the other types a raised 3 would replace the 8, so the counter can also
// fall.
void Mission::OnEventRaised(const ShortDouble& value) {
    if (ReachTarget())
        return;
    SetValue(type == Type::SumGreaterOrEqual ? Value() + value : value);
    if (ReachTarget())
        StopListenEvents();
}

// Notifies listeners twice, once per setter. It does not resume listening, so a mission that
// stopped at its target needs ListenEvents again.
void Mission::ResetValue() {
    SetValue(defaultValue);
    SetClaimed(false);
}

void Mission::Claim() {
    if (!Claimable())
        return;
    // Marked before the payment, so a second Claim made while the currency is changing finds it
    // claimed and pays nothing. Without a currency the mission is still marked and saved.
    SetClaimed(true);
    if (currency)
        currency->SetValue(currency->Value() + reward);
    GameData::Save();
}

void Mission::Reflect(Engine::Registry& registry) {
    registry.Enum<Type>("Torvask::Mission::Type", {{"SumGreaterOrEqual", Type::SumGreaterOrEqual},
                                                   {"GreaterOrEqual", Type::GreaterOrEqual},
                                                   {"GreaterOrEqualInt", Type::GreaterOrEqualInt}});
    registry.Class<Mission, Kelvane::Core::BaseSO>("Torvask::Mission")
        .Field("title", &Mission::title)
        .Field("descriptionFormat", &Mission::descriptionFormat)
        .Field("currency", &Mission::currency)
        .Field("event", &Mission::event)
        .Field("defaultValue", &Mission::defaultValue)
        .Field("targetValue", &Mission::targetValue)
        .Field("type", &Mission::type)
        .Field("reward", &Mission::reward);
}

}  // namespace Torvask
