#pragma once

#include "combat/characters/IDamageTaker.h"
#include "framework/collections/BaseCollection.h"

namespace Engine {
class Registry;
}

namespace Torvask {

// A scene-wide target set: every character joins its ally set while enabled and looks for targets in its enemy set,
// so a member is always an enabled object.
class DamageTakerCollection : public Kelvane::Collections::BaseCollection<IDamageTaker*> {
public:
    static void Reflect(Engine::Registry& registry);
};

}  // namespace Torvask
