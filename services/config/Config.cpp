/*
 * Registers a config's key and default text as fields and its fetch as a callable method, leaving
 * out the value built from them.
 */
#include "services/config/Config.h"

#include "engine/reflect/Registry.h"

namespace Torvask {

void Config::Reflect(Engine::Registry& registry) {
    registry.Class<Config, Kelvane::Core::BaseSO>("Torvask::Config")
        .Field("key", &Config::key)
        .Field("defaultValue", &Config::defaultValue)
        .Method("FetchValue", &Config::FetchValue);
}

}  // namespace Torvask
