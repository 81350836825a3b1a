#pragma once

namespace Engine {
class Registry;
}

namespace Torvask::Stages {

// Registers every stage type that content can name.
void RegisterTypes(Engine::Registry& registry);

}  // namespace Torvask::Stages
