#pragma once

namespace Engine {

class Registry;

// The animation types content can name: animator controllers with their records, the animator component.
void RegisterAnimTypes(Registry& registry);

}  // namespace Engine
