#include "engine/Engine.h"

#include "engine/anim/SkeletalAnimation.h"
#include "engine/audio/Audio.h"
#include "engine/nav/Navigation.h"
#include "engine/physics/Physics.h"
#include "engine/render/Graphics.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/UiSystem.h"

namespace Engine {

void Initialize() {
    static bool initialized = false;
    if (initialized)
        return;
    initialized = true;
    Tweens::InstallHooks();
    Physics::Install();
    Navigation::Install();
    // Layouts settle in the render phase before the frame is drawn.
    UiSystem::InstallHooks();
    // Skeleton meshes are refreshed in the render phase, ahead of the render pass.
    SkeletalAnimation::InstallHooks();
    Graphics::Install();
    Audio::Install();
}

}  // namespace Engine
