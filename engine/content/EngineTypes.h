#pragma once

namespace Engine {

class Registry;

// Registers every engine type that content can name. Each engine module adds its own Register<Module>Types call here.
void RegisterTypes(Registry& registry);

// Object, GameObject, Component, Behaviour, Transform, RectTransform and Asset; also installs the re-pointing of
// references in copied templates.
void RegisterCoreTypes(Registry& registry);

}  // namespace Engine
