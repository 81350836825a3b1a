#pragma once

namespace Engine {

class Registry;

// The rendering types content can name: shaders, materials, textures, meshes, sprites, cameras, lights and the
// renderers.
void RegisterRenderTypes(Registry& registry);

}  // namespace Engine
