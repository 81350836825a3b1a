/*
 * Puts a switch's labels, background and thumb into the state it is given; it keeps no record of
 * that state itself.
 */
#include "framework/ui/buttons/Toggle.h"

#include "engine/core/GameObject.h"
#include "engine/core/RectTransform.h"
#include "engine/tween/TransformTweens.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Image.h"

namespace Kelvane::UI::Buttons {

void Toggle::SetState(bool isOn, bool animate) {
    if (onText)
        onText->SetActive(isOn);
    if (offText)
        offText->SetActive(!isOn);
    if (background)
        background->SetSprite(isOn ? onSprite : offSprite);
    // Stopped even when the thumb is about to be placed at once, since a slide still running would
    // carry it on to its old destination.
    Engine::Tweens::Kill(this);
    Engine::RectTransform* rect = thumb.Get();
    if (!rect)
        return;
    const Engine::Vector2 place = isOn ? onThumbPos : offThumbPos;
    if (animate)
        Engine::TransformTweens::AnchorPos(*rect, place, kSlideTime).SetTarget(this);
    else
        rect->SetAnchoredPosition(place);
}

}  // namespace Kelvane::UI::Buttons
