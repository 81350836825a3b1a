/*
 * Swaps the look of the images and texts below it when enabled and puts it back when disabled.
 * DoEnable records everything before it changes anything, and it starts from empty lists so that
 * entries of an earlier enabling do not pile up.
 */
#include "framework/ui/buttons/GrayScaleButton.h"

#include "engine/core/GameObject.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

namespace Kelvane::UI::Buttons {

void GrayScaleButton::DoEnable() {
    BaseMono::DoEnable();
    imageMaterials.clear();
    textColors.clear();
    for (Engine::Image* image : GetComponentsInChildren<Engine::Image>(true))
        imageMaterials.emplace_back(image, image->material());
    for (Engine::Text* text : GetComponentsInChildren<Engine::Text>(true))
        textColors.emplace_back(text, text->color());
    for (const auto& [image, material] : imageMaterials)
        image->SetMaterial(grayScaleMat);
    for (const auto& [text, color] : textColors) {
        // The weights add up to 1, so white stays white, while pure red gives 0.3 and pure green
        // 0.59.
        const float g = 0.3f * color.r + 0.59f * color.g + 0.11f * color.b;
        text->SetColor(Engine::Color(g, g, g, 1.0f));
    }
}

void GrayScaleButton::DoDisable() {
    BaseMono::DoDisable();
    for (const auto& [image, material] : imageMaterials) {
        if (Engine::Image* alive = image.Get())
            alive->SetMaterial(material);
    }
    for (const auto& [text, color] : textColors) {
        if (Engine::Text* alive = text.Get())
            alive->SetColor(color);
    }
}

}  // namespace Kelvane::UI::Buttons
