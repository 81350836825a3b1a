#include "services/ServiceTypes.h"

namespace Torvask::Services {

void RegisterTypes(Engine::Registry& /*registry*/) {}

}  // namespace Torvask::Services
