#include "combat/CombatTypes.h"

namespace Torvask::Combat {

void RegisterTypes(Engine::Registry& /*registry*/) {}

}  // namespace Torvask::Combat
