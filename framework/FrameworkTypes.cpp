/*
 * Registers the framework's types by passing one registry through each module's own function in a
 * fixed order.
 */
#include "framework/FrameworkTypes.h"

#include "framework/core/Launcher.h"

namespace Kelvane {

void RegisterTypes(Engine::Registry& registry) {
    DataType::RegisterTypes(registry);
    Core::RegisterTypes(registry);
    Collections::RegisterTypes(registry);
    DebugUtils::RegisterTypes(registry);
    Events::RegisterTypes(registry);
    Variables::RegisterTypes(registry);
    Pooling::RegisterTypes(registry);
    // Launcher is registered through its own Reflect function, separately from Core.
    Core::Launcher::Reflect(registry);
    Inputs::RegisterTypes(registry);
    UI::RegisterTypes(registry);
    Utils::RegisterTypes(registry);
    Common::RegisterTypes(registry);
}

}  // namespace Kelvane
