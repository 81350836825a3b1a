#pragma once

namespace Engine {
class Registry;
}

namespace Torvask::UI {

// Registers every screen type that content can name.
void RegisterTypes(Engine::Registry& registry);

}  // namespace Torvask::UI
