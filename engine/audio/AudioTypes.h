#pragma once

namespace Engine {

class Registry;

// Audio clips, sources and the listener, for content.
void RegisterAudioTypes(Registry& registry);

}  // namespace Engine
