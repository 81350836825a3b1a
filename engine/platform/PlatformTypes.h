#pragma once

namespace Engine {

class Registry;

// The platform services' values that content names.
void RegisterPlatformTypes(Registry& registry);

}  // namespace Engine
