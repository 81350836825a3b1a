/*
 * Resizes a rectangle from the canvas found above it, at initialisation and whenever Fit is called
 * again.
 */
#include "framework/ui/layouts/FitScreenRectTransform.h"

#include "engine/core/GameObject.h"
#include "engine/core/RectTransform.h"
#include "engine/ui/Canvas.h"

namespace Kelvane::UI::Layouts {

void FitScreenRectTransform::Initialize() {
    BaseMono::Initialize();
    Fit();
}

void FitScreenRectTransform::Fit() {
    auto* own = dynamic_cast<Engine::RectTransform*>(&transform());
    Engine::Canvas* canvas = GetComponentInParent<Engine::Canvas>();
    // A zero reference height would make the aspect a division by zero.
    if (!own || !canvas || refSize.y == 0)
        return;
    auto* canvasRect = dynamic_cast<Engine::RectTransform*>(&canvas->transform());
    if (!canvasRect)
        return;
    const Engine::Vector2 size = canvasRect->rect().size();
    const float aspect = refSize.x / refSize.y;
    Engine::Vector2 fitted;
    // The wider shape overflows sideways, the other vertically: a square reference becomes 2000 by
    // 2000 both on a 1000 by 2000 canvas (height kept) and on a 2000 by 1000 one (width kept).
    if (size.y > 0 && aspect >= size.x / size.y)
        fitted = {size.y * aspect, size.y};
    else
        fitted = {size.x, size.x / aspect};
    own->SetSizeWithCurrentAnchors(Engine::RectTransform::Axis::Horizontal, fitted.x);
    own->SetSizeWithCurrentAnchors(Engine::RectTransform::Axis::Vertical, fitted.y);
}

}  // namespace Kelvane::UI::Layouts
