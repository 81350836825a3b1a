#pragma once

namespace Engine {
class Registry;
}

namespace Torvask {

// Registers the types of every game library (combat, stages, services, screens), lowest layer first.
// Call after Engine::RegisterTypes and Kelvane::RegisterTypes.
void RegisterTypes(Engine::Registry& registry);

}  // namespace Torvask
