/*
 * Computes a scale factor from the screen size and passes it to the root canvas on the same
 * object, on enabling and whenever Apply is called.
 */
#include "engine/ui/CanvasScaler.h"

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Screen.h"
#include "engine/ui/Canvas.h"

namespace Engine {

float CanvasScaler::ScaleFor(Vector2 screen) const {
    if (uiScaleMode_ == ScaleMode::ConstantPixelSize) {
        return scaleFactor_;
    }
    // The logarithms below need positive ratios, so an empty screen or reference falls back to 1.
    if (referenceResolution_.x <= 0.0f || referenceResolution_.y <= 0.0f || screen.x <= 0.0f || screen.y <= 0.0f) {
        return 1.0f;
    }
    const float match = std::clamp(matchWidthOrHeight_, 0.0f, 1.0f);
    const float widthLog = std::log2(screen.x / referenceResolution_.x);
    const float heightLog = std::log2(screen.y / referenceResolution_.y);
    // Blending logarithms makes opposite ratios cancel: twice the width and half the height at
    // match 0.5 give 2^0 = 1, where a plain average would give 1.25.
    return std::exp2(widthLog + (heightLog - widthLog) * match);
}

void CanvasScaler::Apply() {
    Canvas* canvas = gameObject().GetComponent<Canvas>();
    if (canvas == nullptr || !canvas->isRootCanvas() || canvas->renderMode() == RenderMode::WorldSpace) {
        return;
    }
    const float factor = ScaleFor(Vector2(static_cast<float>(Screen::width()), static_cast<float>(Screen::height())));
    if (factor != canvas->scaleFactor()) {
        canvas->SetScaleFactor(factor);
    }
}

}  // namespace Engine
