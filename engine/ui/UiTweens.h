#pragma once

#include "engine/math/Color.h"
#include "engine/tween/ValueTween.h"

namespace Engine {

class CanvasGroup;
class Graphic;
class Image;

// Tween shortcuts for interface components. Each tween animates the component, targets it (SetTarget changes the
// target used by Kill) and dies with it.
class UiTweens {
public:
    // A canvas group's alpha.
    static ValueTween<float>& Fade(CanvasGroup& group, float end, float duration);
    // A graphic's colour, and its alpha alone (the colour's other channels stay as they are while it runs).
    static ValueTween<Color>& ToColor(Graphic& graphic, const Color& end, float duration);
    static ValueTween<float>& Fade(Graphic& graphic, float end, float duration);
    // An image's fill amount.
    static ValueTween<float>& Fill(Image& image, float end, float duration);
};

}  // namespace Engine
