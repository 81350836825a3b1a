/*
 * Shrinks a button on press and snaps it back on release or disabling. Its tweens are targeted at
 * the button, so one kill call stops them, and the rest scale is captured on each enable.
 */
#include "framework/ui/buttons/RippleButton.h"

#include "engine/core/Transform.h"
#include "engine/tween/TransformTweens.h"
#include "engine/tween/Tweens.h"

namespace Kelvane::UI::Buttons {

void RippleButton::DoEnable() {
    BaseMono::DoEnable();
    originScale = transform().localScale();
}

void RippleButton::DoDisable() {
    BaseMono::DoDisable();
    ResetScale();
}

void RippleButton::OnPointerDown(Engine::PointerEventData& /*eventData*/) {
    if (!isInteractable)
        return;
    if (buttonClickEvent)
        buttonClickEvent->Raise();
    Engine::Tweens::Kill(this);
    // Scales from the rest scale, not the current one, so repeated presses do not compound: a rest
    // scale of 1 gives 0.9 each time.
    Engine::TransformTweens::Scale(transform(), originScale * scale, kPressTime)
        .SetEase(ease)
        .SetTarget(this)
        .SetUpdateMode(Engine::UpdateMode::Normal, true);
}

void RippleButton::OnPointerUp(Engine::PointerEventData& /*eventData*/) {
    ResetScale();
}

void RippleButton::OnPointerClick(Engine::PointerEventData& /*eventData*/) {
    if (isInteractable)
        m_OnClick.Invoke();
}

void RippleButton::ResetScale() {
    Engine::Tweens::Kill(this);
    transform().SetLocalScale(originScale);
}

}  // namespace Kelvane::UI::Buttons
