/*
 * Flash shows the image in full white, fades it to clear and then deactivates it, and it may be
 * called again mid-fade.
 */
#include "screens/run/hud/FlashFx.h"

#include "engine/core/GameObject.h"
#include "engine/reflect/Registry.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Image.h"
#include "engine/ui/UiTweens.h"

namespace Torvask::UI {

namespace {
constexpr float kFadeTime = 0.2f;
}

void FlashFx::Flash() {
    Engine::Image* image = flash.Get();
    if (!image)
        return;
    // The earlier fade must end first, or it would go on lowering the alpha and then switch the
    // image off during the new flash.
    Engine::Tweens::Kill(image);
    image->SetColor(Engine::Color::white());
    image->gameObject().SetActive(true);
    // The handle lets the callback notice that the image was destroyed during the fade.
    const Engine::Handle<Engine::Image> faded(image);
    Engine::UiTweens::Fade(*image, 0.0f, kFadeTime).SetTarget(image).OnCompleted([faded] {
        if (faded)
            faded->gameObject().SetActive(false);
    });
}

void FlashFx::Reflect(Engine::Registry& registry) {
    registry.Class<FlashFx, Kelvane::Core::BaseMono>("Torvask::UI::FlashFx")
        .Field("flash", &FlashFx::flash)
        .Method("Flash", &FlashFx::Flash);
}

}  // namespace Torvask::UI
