/*
 * Puts a single float into an authored text pattern through the engine's formatter, which
 * StatModifier uses for its descriptions.
 */
#include "combat/stats/StringFormat.h"

#include "engine/reflect/Registry.h"
#include "engine/text/Format.h"

namespace Torvask {

std::string StringFormat::Format(float value) const {
    return Engine::Strings::Format(format, value);
}

void StringFormat::Reflect(Engine::Registry& registry) {
    registry.Class<StringFormat, Kelvane::Core::BaseSO>("Torvask::StringFormat").Field("format", &StringFormat::format);
}

}  // namespace Torvask
