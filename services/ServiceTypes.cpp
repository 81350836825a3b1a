#include "services/ServiceTypes.h"

#include "services/privacy/PrivacyInitialization.h"

namespace Torvask::Services {

void RegisterTypes(Engine::Registry& registry) {
    PrivacyInitialization::Reflect(registry);
}

}  // namespace Torvask::Services
