/*
 * Applies the normal or selected colour and scale to an image; a selectedScale of 1.2 gives (1.2,
 * 1.2, 1), and deselecting returns to 1.
 */
#include "framework/ui/SelectionLook.h"

#include "engine/core/Transform.h"
#include "engine/ui/Image.h"

namespace Kelvane::UI {

void SelectionLook::Show(bool selected) const {
    Engine::Image* shown = image.Get();
    if (!shown)
        return;
    shown->SetColor(selected ? selectedColor : normalColor);
    const float scale = selected ? selectedScale : 1.0f;
    shown->transform().SetLocalScale({scale, scale, 1.0f});
}

}  // namespace Kelvane::UI
