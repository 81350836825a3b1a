#pragma once

namespace Engine {
class Registry;
}

// Registers the vertex-animation types content can name (baked animation data, the baked-mesh player). Call after
// Engine::RegisterTypes and Kelvane::RegisterTypes.
void RegisterBakedSkinMeshTypes(Engine::Registry& registry);
