/*
 * Drives a popup through show, dismiss, pause and resume. Each runs its Before hook, then the show
 * or hide animation, and a Completion value carried along tells Complete which After hook to call.
 * Without animation the final look and the hook come at once; otherwise they come when the scale
 * tween completes. Tweens are targeted at the popup, so a new transition first kills the one
 * before. The controller's Initialize call supplies the handles all of this works on.
 */
#include "framework/ui/popups/BasePopup.h"

#include "engine/core/GameObject.h"
#include "engine/core/RectTransform.h"
#include "engine/tween/TransformTweens.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/UiTweens.h"
#include "framework/ui/popups/BasePopupController.h"

namespace Kelvane::UI::Popups {

void BasePopup::Initialize(BasePopupController& controller) {
    canvas = GetComponent<Engine::Canvas>();
    canvasGroup = GetComponent<Engine::CanvasGroup>();
    Controller = &controller;
    // Zero alpha here and zero scale below match the look a hide animation ends in, so the first
    // show starts from the same state as later ones.
    if (canvasGroup)
        canvasGroup->SetAlpha(0.0f);
    if (!animatedGroup) {
        Engine::GameObject* group = Engine::GameObject::Create("AnimatedGroup", &transform());
        Engine::RectTransform* rect = group->AddComponent<Engine::RectTransform>();
        rect->SetLocalPosition(Engine::Vector3::zero());
        rect->SetLocalRotation(Engine::Quaternion::identity());
        rect->SetLocalScale(Engine::Vector3::one());
        animatedGroup = rect;
    }
    animatedGroup->SetLocalScale(Engine::Vector3::zero());
    // Runs last, so a subclass finds the handles filled and the popup already hidden.
    Setup();
}

void BasePopup::SetOrder(int order) {
    if (canvas)
        canvas->SetSortingOrder(order);
}

void BasePopup::Show(bool animated, const std::any& data) {
    const auto listed = [this] {
        const BasePopupController* controller = Controller.Get();
        return controller && controller->Contains(*this);
    };
    // Taken before the hook because a popup shown outside a stack is unlisted from the start and
    // should still animate in; only a change from listed to unlisted stops the show.
    const bool listedBefore = listed();
    BeforeShow(data);
    // A hook that closed the popup again (an offer with nothing in it) has already hidden it and resumed the popup
    // beneath: animating it in now would show it outside the stack.
    if (listedBefore && !listed())
        return;
    ShowAnimation(animated, Completion::Shown);
}

void BasePopup::Dismiss(bool animated) {
    BeforeDismiss();
    HideAnimation(animated, Completion::Dismissed);
}

void BasePopup::Pause(bool animated) {
    BeforePause();
    HideAnimation(animated, Completion::Paused);
}

void BasePopup::Resume(bool animated) {
    BeforeResume();
    ShowAnimation(animated, Completion::Resumed);
}

// Goes through the controller instead of calling Dismiss here, so the popup leaves the stack and
// the one beneath resumes. Without a controller nothing happens.
void BasePopup::Close() {
    if (BasePopupController* controller = Controller.Get())
        controller->Dismiss(*this, true);
}

// Has no effect when the popup is already on top, since the controller then returns early; the
// same holds for the two methods below.
void BasePopup::TestShowDismissCurrent() {
    if (BasePopupController* controller = Controller.Get())
        controller->Show(*this, true, BasePopupController::ShowAction::DismissCurrent);
}

void BasePopup::TestShowPauseCurrent() {
    if (BasePopupController* controller = Controller.Get())
        controller->Show(*this, true, BasePopupController::ShowAction::PauseCurrent);
}

void BasePopup::TestShowDoNothing() {
    if (BasePopupController* controller = Controller.Get())
        controller->Show(*this, true, BasePopupController::ShowAction::DoNothing);
}

void BasePopup::ShowAnimation(bool animated, Completion completion) {
    Engine::Tweens::Kill(this);
    // With a canvas group, input stays off until the transition ends, so a half-open popup does
    // not react.
    SetInteractable(false);
    // Needed on both paths, because registration and a finished dismissal leave the object
    // inactive.
    gameObject().SetActive(true);
    // The scale tween reports completion, so without a group to scale the transition finishes at
    // once.
    if (!animated || !animatedGroup) {
        SetLook(1.0f, 1.0f);
        SetInteractable(true);
        Complete(completion);
        return;
    }
    if (canvasGroup) {
        Engine::UiTweens::Fade(*canvasGroup, 1.0f, duration)
            .SetTarget(this)
            .SetUpdateMode(Engine::UpdateMode::Normal, true);
    }
    // This tween alone carries the completion, since the fade is skipped when there is no canvas
    // group.
    Engine::TransformTweens::Scale(*animatedGroup, Engine::Vector3::one(), duration)
        .SetEase(ease)
        .SetTarget(this)
        .SetUpdateMode(Engine::UpdateMode::Normal, true)
        .OnCompleted([this, completion] {
            // Sets the exact end values, whichever of the two tweens finishes first.
            SetLook(1.0f, 1.0f);
            SetInteractable(true);
            Complete(completion);
        });
}

void BasePopup::HideAnimation(bool animated, Completion completion) {
    Engine::Tweens::Kill(this);
    SetInteractable(false);
    if (!animated || !animatedGroup) {
        SetLook(0.0f, 0.0f);
        Complete(completion);
        return;
    }
    if (canvasGroup) {
        // The fade takes half the scale's time: 0.1 s against 0.2 s by default.
        Engine::UiTweens::Fade(*canvasGroup, 0.0f, duration * 0.5f)
            .SetTarget(this)
            .SetUpdateMode(Engine::UpdateMode::Normal, true);
    }
    Engine::TransformTweens::Scale(*animatedGroup, Engine::Vector3::zero(), duration)
        .SetTarget(this)
        .SetUpdateMode(Engine::UpdateMode::Normal, true)
        .OnCompleted([this, completion] {
            SetLook(0.0f, 0.0f);
            Complete(completion);
        });
}

void BasePopup::Complete(Completion completion) {
    switch (completion) {
        case Completion::Shown:
            AfterShown();
            break;
        case Completion::Dismissed:
            // Only a dismissed popup is deactivated; a paused one stays active at zero alpha and
            // scale. Doing it before the hook means an AfterDismissed that shows the popup again
            // is not undone.
            gameObject().SetActive(false);
            AfterDismissed();
            break;
        case Completion::Paused:
            AfterPaused();
            break;
        case Completion::Resumed:
            AfterResumed();
            break;
    }
}

void BasePopup::SetLook(float alpha, float scale) {
    if (canvasGroup)
        canvasGroup->SetAlpha(alpha);
    if (animatedGroup)
        animatedGroup->SetLocalScale(Engine::Vector3::one() * scale);
}

void BasePopup::SetInteractable(bool interactable) {
    if (canvasGroup)
        canvasGroup->SetInteractable(interactable);
}

}  // namespace Kelvane::UI::Popups
