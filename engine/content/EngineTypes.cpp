#include "engine/content/EngineTypes.h"

#include "engine/anim/AnimTypes.h"
#include "engine/reflect/Registry.h"

namespace Engine {

void RegisterTypes(Registry& registry) {
    RegisterCoreTypes(registry);
    RegisterAnimTypes(registry);
}

}  // namespace Engine
