/*
 * Slides a front image on press and puts it back on release or disabling. The clicking flag links
 * the pointer handlers to Tick, which fires the clicks of a hold button; other buttons click from
 * the release.
 */
#include "framework/ui/buttons/TwoLayerButton.h"

#include "engine/core/RectTransform.h"
#include "engine/tween/TransformTweens.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Image.h"

namespace Kelvane::UI::Buttons {

Engine::RectTransform* TwoLayerButton::FrontRect() const {
    Engine::Image* image = front.Get();
    return image ? &image->rectTransform() : nullptr;
}

void TwoLayerButton::Initialize() {
    BaseMono::Initialize();
    clicking = false;
}

void TwoLayerButton::Tick() {
    BaseMono::Tick();
    if (hold && clicking && isInteractable)
        m_OnClick.Invoke();
}

void TwoLayerButton::DoDisable() {
    BaseMono::DoDisable();
    clicking = false;
    if (Engine::RectTransform* rect = FrontRect()) {
        Engine::Tweens::Kill(this);
        rect->SetAnchoredPosition(offset);
    }
}

void TwoLayerButton::OnPointerDown(Engine::PointerEventData& /*eventData*/) {
    if (!isInteractable)
        return;
    // Set before the front image is looked up, so a hold button without one still fires.
    clicking = true;
    Engine::RectTransform* rect = FrontRect();
    if (!rect)
        return;
    Engine::Tweens::Kill(this);
    // Zeroes one axis of the rest offset: from (4, 10), Vertical slides to (4, 0) and Horizontal
    // to (0, 10).
    const Engine::Vector2 pressed =
        type == Type::Vertical ? Engine::Vector2(offset.x, 0) : Engine::Vector2(0, offset.y);
    Engine::TransformTweens::AnchorPos(*rect, pressed, kPressTime)
        .SetEase(ease)
        .SetTarget(this)
        .SetUpdateMode(Engine::UpdateMode::Normal, true);
}

void TwoLayerButton::OnPointerUp(Engine::PointerEventData& /*eventData*/) {
    // Hold buttons click from Tick, so their release adds no further click.
    if (!hold && isInteractable)
        m_OnClick.Invoke();
    clicking = false;
    if (Engine::RectTransform* rect = FrontRect()) {
        Engine::Tweens::Kill(this);
        rect->SetAnchoredPosition(offset);
    }
}

}  // namespace Kelvane::UI::Buttons
