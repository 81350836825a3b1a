#pragma once

namespace Engine {
class Registry;
}

namespace Torvask::Combat {

// Registers every combat type that content can name.
void RegisterTypes(Engine::Registry& registry);

}  // namespace Torvask::Combat
