#pragma once

namespace Engine {
class Registry;
}

namespace Torvask::Services {

// Registers every service type that content can name.
void RegisterTypes(Engine::Registry& registry);

}  // namespace Torvask::Services
