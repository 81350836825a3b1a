#include "engine/content/EngineTypes.h"

#include "engine/reflect/Registry.h"

namespace Engine {

void RegisterTypes(Registry& registry) {
    RegisterCoreTypes(registry);
}

}  // namespace Engine
