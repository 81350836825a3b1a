#pragma once

namespace Engine {

class Registry;

// The collider components, for content.
void RegisterPhysicsTypes(Registry& registry);

}  // namespace Engine
