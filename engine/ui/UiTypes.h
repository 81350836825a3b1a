#pragma once

namespace Engine {

class Registry;

// The interface components, their enums and records, for content.
void RegisterUiTypes(Registry& registry);

}  // namespace Engine
