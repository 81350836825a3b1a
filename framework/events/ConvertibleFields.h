#pragma once

#include <string>

#include "engine/reflect/Registry.h"
#include "framework/core/BaseMono.h"

namespace Kelvane::Events {

// Registers a convertible listener (of a channel or of a variable) with its channel, kind, format and the six
// responses; the caller adds what its kind has beyond these.
template <class Listener>
Engine::TypeBuilder<Listener> RegisterConvertibleListener(Engine::Registry& registry, const std::string& name) {
    auto type = registry.Class<Listener, Core::BaseMono>(name);
    type.Field("event", &Listener::event)
        .Field("convertType", &Listener::convertType)
        .Field("format", &Listener::format)
        .Field("response", &Listener::response)
        .Field("integerResponse", &Listener::integerResponse)
        .Field("floatResponse", &Listener::floatResponse)
        .Field("booleanResponse", &Listener::booleanResponse)
        .Field("stringResponse", &Listener::stringResponse)
        .Field("shortDoubleResponse", &Listener::shortDoubleResponse);
    return type;
}

}  // namespace Kelvane::Events
