/*
 * Builds tweens for interface components from a getter, a setter, an end value and a duration.
 */
#include "engine/ui/UiTweens.h"

#include "engine/tween/Tweens.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Image.h"

namespace Engine {

ValueTween<float>& UiTweens::Fade(CanvasGroup& group, float end, float duration) {
    return Tweens::ToProperty(group, &CanvasGroup::alpha, &CanvasGroup::SetAlpha, end, duration);
}

ValueTween<Color>& UiTweens::ToColor(Graphic& graphic, const Color& end, float duration) {
    return Tweens::ToProperty(graphic, &Graphic::color, &Graphic::SetColor, end, duration);
}

ValueTween<float>& UiTweens::Fade(Graphic& graphic, float end, float duration) {
    // The lambdas outlive this call, so they hold a copied pointer, not the reference parameter.
    Graphic* g = &graphic;
    return Tweens::To<float>(
        graphic, [g] { return g->color().a; },
        [g](const float& alpha) {
            // Reading the colour afresh at each step keeps other changes to it: (1, 0, 0, 1) at
            // alpha 0.25 becomes (1, 0, 0, 0.25).
            Color color = g->color();
            color.a = alpha;
            g->SetColor(color);
        },
        end, duration);
}

ValueTween<float>& UiTweens::Fill(Image& image, float end, float duration) {
    return Tweens::ToProperty(image, &Image::fillAmount, &Image::SetFillAmount, end, duration);
}

}  // namespace Engine
