#pragma once

#include <string>

#include "engine/core/Action.h"
#include "framework/core/BaseSO.h"
#include "framework/events/IEvent.h"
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

class StringFormat;

// A counter fed by an event, with a target and a reward paid into a currency when claimed. The value and the
// claimed flag are saved under the mission's id + "_value" and + "_claimed".
class Mission : public Kelvane::Core::BaseSO, public Kelvane::Events::IEventListener<Kelvane::DataType::ShortDouble> {
public:
    enum class Type {
        // Each raised value is added to the counter.
        SumGreaterOrEqual = 0,
        // The raised value replaces the counter.
        GreaterOrEqual = 1,
        // The raised value replaces the counter; the target test compares whole numbers.
        GreaterOrEqualInt = 2
    };

    std::string title;
    StringFormat* descriptionFormat = nullptr;
    Kelvane::Variables::ShortDoubleVariable* currency = nullptr;
    Kelvane::Events::ShortDoubleEvent* event = nullptr;
    Kelvane::DataType::ShortDouble defaultValue;
    Kelvane::DataType::ShortDouble targetValue;
    Type type = Type::SumGreaterOrEqual;
    int reward = 0;

    // Raised whenever the value or the claimed flag is written.
    Engine::Action<> OnChangedEvent;

    // The description format applied to the target.
    std::string Description() const;
    Kelvane::DataType::ShortDouble Value() const;
    void SetValue(Kelvane::DataType::ShortDouble value);
    bool Claimed() const;
    void SetClaimed(bool claimed);
    // Only summing missions show their value over the target.
    bool ShouldShowProgress() const { return type == Type::SumGreaterOrEqual; }
    bool ReachTarget() const;
    bool Claimable() const { return ReachTarget() && !Claimed(); }

    void ListenEvents() override;
    void StopListenEvents() override;
    // Counts the raised value unless the target is reached; stops listening once it is.
    void OnEventRaised(const Kelvane::DataType::ShortDouble& value) override;
    void ResetValue();
    // Marks it claimed, pays the reward and saves; nothing unless claimable.
    void Claim();

    static void Reflect(Engine::Registry& registry);
};

}  // namespace Torvask
