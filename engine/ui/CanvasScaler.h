#pragma once

#include "engine/core/Behaviour.h"
#include "engine/math/Vector2.h"

namespace Engine {

enum class ScaleMode { ConstantPixelSize, ScaleWithScreenSize };

// Sets the scale factor of the root canvas on its object. With ScaleWithScreenSize the canvas keeps the reference
// resolution's proportions: the factor is the screen-to-reference ratio of the width, of the height, or a geometric
// blend of the two set by `matchWidthOrHeight` (0 width, 1 height).
class CanvasScaler : public Behaviour {
public:
    ScaleMode uiScaleMode() const { return uiScaleMode_; }
    void SetUiScaleMode(ScaleMode mode) { uiScaleMode_ = mode; }
    float scaleFactor() const { return scaleFactor_; }
    void SetScaleFactor(float factor) { scaleFactor_ = factor; }
    Vector2 referenceResolution() const { return referenceResolution_; }
    void SetReferenceResolution(Vector2 resolution) { referenceResolution_ = resolution; }
    float matchWidthOrHeight() const { return matchWidthOrHeight_; }
    void SetMatchWidthOrHeight(float match) { matchWidthOrHeight_ = match; }

    // The factor for a screen of the given size.
    float ScaleFor(Vector2 screen) const;
    // Hands the factor for the current screen to the canvas.
    void Apply();

    void OnEnable() override { Apply(); }

private:
    ScaleMode uiScaleMode_ = ScaleMode::ScaleWithScreenSize;
    float scaleFactor_ = 1.0f;
    Vector2 referenceResolution_{1080.0f, 1920.0f};
    float matchWidthOrHeight_ = 0.0f;
};

}  // namespace Engine
