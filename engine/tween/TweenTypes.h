#pragma once

namespace Engine {

class Registry;

// The tween types content can name: the ease kinds.
void RegisterTweenTypes(Registry& registry);

}  // namespace Engine
