#pragma once

#include "engine/core/Behaviour.h"

namespace Engine {

// Marks where the scene's sound is heard (the camera, as a rule). Sound is not positional, so the listener only
// has to exist.
class AudioListener : public Behaviour {};

}  // namespace Engine
