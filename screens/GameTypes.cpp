/*
 * Registers the game's content types by passing one registry to the combat, stage, service and
 * screen registrars in turn.
 */
#include "screens/GameTypes.h"

#include "combat/CombatTypes.h"
#include "screens/ScreenTypes.h"
#include "services/ServiceTypes.h"
#include "stages/StageTypes.h"

namespace Torvask {

void RegisterTypes(Engine::Registry& registry) {
    Combat::RegisterTypes(registry);
    Stages::RegisterTypes(registry);
    Services::RegisterTypes(registry);
    UI::RegisterTypes(registry);
}

}  // namespace Torvask
