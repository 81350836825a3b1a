#pragma once

namespace Engine {

class Registry;

// The navigation components, for content.
void RegisterNavTypes(Registry& registry);

}  // namespace Engine
