/*
 * Swaps the sprite on one image between two states; Setup keeps no record of the state, so it must
 * be called again for each change, and it does nothing without an image.
 */
#include "screens/common/Star.h"

#include "engine/reflect/Registry.h"
#include "engine/render/Sprite.h"
#include "engine/ui/Image.h"

namespace Torvask::UI {

void Star::Setup(bool enable) {
    if (Engine::Image* image = star.Get())
        image->SetSprite(enable ? starEnable : starDisable);
}

void Star::Reflect(Engine::Registry& registry) {
    registry.Class<Star, Kelvane::Core::BaseMono>("Torvask::UI::Star")
        .Field("star", &Star::star)
        .Field("starEnable", &Star::starEnable)
        .Field("starDisable", &Star::starDisable);
}

}  // namespace Torvask::UI
