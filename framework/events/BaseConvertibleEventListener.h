/*
 * Lets one numeric channel drive responses of another kind: a raise arrives in OnEventRaised, is
 * converted as convertType says, and invokes a single response.
 */
#pragma once

#include <stdexcept>
#include <string>

#include "engine/text/Format.h"
#include "framework/events/BaseEventListener.h"
#include "framework/events/Responses.h"
#include "framework/events/ValueConversion.h"

namespace Kelvane::Events {

enum class ConvertType { None = 0, Integer = 1, Float = 2, Boolean = 3, String = 4, ShortDouble = 5 };

// Forwards a numeric payload to the one response that `convertType` selects, converted to that response's kind.
template <class TType, class TEvent>
class BaseConvertibleEventListener : public ChannelListener<TEvent, IEventListener<TType>> {
public:
    ConvertType convertType = ConvertType::None;
    // Used for the String kind only; the value is its one argument.
    std::string format = "{0}";
    EventResponse response;
    IntegerEventResponse integerResponse;
    FloatEventResponse floatResponse;
    BooleanEventResponse booleanResponse;
    StringEventResponse stringResponse;
    ShortDoubleEventResponse shortDoubleResponse;

    void OnEventRaised(const TType& value) override {
        switch (convertType) {
            case ConvertType::None:
                response.Invoke();
                return;
            case ConvertType::Integer:
                // Halves round to even, so 2.5 gives 2 and 3.5 gives 4. A value outside the int
                // range throws before the response runs, and that also ends the channel's raise
                // for the listeners still waiting.
                integerResponse.Invoke(ToInteger(value));
                return;
            case ConvertType::Float:
                floatResponse.Invoke(ToFloat(value));
                return;
            case ConvertType::Boolean:
                booleanResponse.Invoke(ToBoolean(value));
                return;
            case ConvertType::String:
                stringResponse.Invoke(Engine::Strings::Format(format, value));
                return;
            case ConvertType::ShortDouble:
                shortDoubleResponse.Invoke(ToShortDouble(value));
                return;
        }
        // Reached only when convertType holds a number that is none of the enumerators, as every
        // case returns.
        throw std::out_of_range("convertType " + std::to_string(static_cast<int>(convertType)) + " is not a kind");
    }
};

}  // namespace Kelvane::Events
