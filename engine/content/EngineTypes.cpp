/*
 * Fills one registry with the types of the whole engine by calling the modules' registration
 * functions in a fixed order. The core types go first, so bases such as Component and Asset are
 * already present when the modules add theirs.
 */
#include "engine/content/EngineTypes.h"

#include "engine/anim/AnimTypes.h"
#include "engine/audio/AudioTypes.h"
#include "engine/nav/NavTypes.h"
#include "engine/physics/PhysicsTypes.h"
#include "engine/platform/PlatformTypes.h"
#include "engine/reflect/Registry.h"
#include "engine/render/RenderTypes.h"
#include "engine/tween/TweenTypes.h"
#include "engine/ui/UiTypes.h"

namespace Engine {

void RegisterTypes(Registry& registry) {
    RegisterCoreTypes(registry);
    RegisterRenderTypes(registry);
    RegisterAudioTypes(registry);
    RegisterPhysicsTypes(registry);
    RegisterNavTypes(registry);
    RegisterPlatformTypes(registry);
    RegisterTweenTypes(registry);
    RegisterUiTypes(registry);
    // Last: the interface skeleton's base comes from the interface types.
    RegisterAnimTypes(registry);
}

}  // namespace Engine
