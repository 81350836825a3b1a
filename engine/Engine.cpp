#include "engine/Engine.h"

#include "engine/audio/Audio.h"
#include "engine/nav/Navigation.h"
#include "engine/physics/Physics.h"
#include "engine/render/Graphics.h"
#include "engine/tween/Tweens.h"

namespace Engine {

void Initialize() {
    static bool initialized = false;
    if (initialized)
        return;
    initialized = true;
    Tweens::InstallHooks();
    Physics::Install();
    Navigation::Install();
    Graphics::Install();
    Audio::Install();
}

}  // namespace Engine
