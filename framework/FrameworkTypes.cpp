#include "framework/FrameworkTypes.h"

namespace Kelvane {

void RegisterTypes(Engine::Registry& registry) {
    Core::RegisterTypes(registry);
    Collections::RegisterTypes(registry);
    DebugUtils::RegisterTypes(registry);
    Events::RegisterTypes(registry);
    Variables::RegisterTypes(registry);
    Pooling::RegisterTypes(registry);
    Inputs::RegisterTypes(registry);
    UI::RegisterTypes(registry);
    Utils::RegisterTypes(registry);
    Common::RegisterTypes(registry);
}

}  // namespace Kelvane
