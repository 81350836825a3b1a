#pragma once

#include <any>

#include "engine/core/Handle.h"
#include "engine/tween/Ease.h"
#include "framework/core/BaseMono.h"

namespace Engine {
class Canvas;
class CanvasGroup;
class Transform;
}  // namespace Engine

namespace Kelvane::UI::Popups {

class BasePopupController;

// A screen that opens over others. It is shown, dismissed, paused (hidden but kept in its controller's stack) and
// resumed with a scale-and-fade animation on unscaled time, so it works while the game is paused. Subclasses fill
// the hooks; the controller decides the order.
class BasePopup : public Core::BaseMono {
public:
    // The child that the animation scales; created at initialisation when missing.
    Engine::Handle<Engine::Transform> animatedGroup;
    float duration = 0.2f;
    Engine::Ease ease = Engine::Ease::OutBack;
    Engine::Handle<Engine::Canvas> canvas;
    Engine::Handle<Engine::CanvasGroup> canvasGroup;
    Engine::Handle<BasePopupController> Controller;

    using Core::BaseMono::Initialize;
    // Set-up by the controller: finds the canvas and group, hides the popup and calls Setup.
    void Initialize(BasePopupController& controller);
    void SetOrder(int order);

    // BeforeShow, then the show animation and AfterShown; these two are left out when BeforeShow took the popup out
    // of its controller's stack (it closed itself).
    void Show(bool animated, const std::any& data = {});
    void Dismiss(bool animated);
    void Pause(bool animated);
    void Resume(bool animated);

    // Asks the controller to dismiss this popup, animated.
    virtual void Close();

    // Show this popup through its controller, animated and without data, with the named show action.
    void TestShowDismissCurrent();
    void TestShowPauseCurrent();
    void TestShowDoNothing();

protected:
    virtual void Setup() {}
    virtual void BeforeShow(const std::any& /*data*/) {}
    virtual void AfterShown() {}
    virtual void BeforeDismiss() {}
    virtual void AfterDismissed() {}
    virtual void BeforePause() {}
    virtual void AfterPaused() {}
    virtual void BeforeResume() {}
    virtual void AfterResumed() {}

private:
    enum class Completion { Shown, Dismissed, Paused, Resumed };
    void ShowAnimation(bool animated, Completion completion);
    void HideAnimation(bool animated, Completion completion);
    void Complete(Completion completion);
    void SetLook(float alpha, float scale);
    void SetInteractable(bool interactable);
};

}  // namespace Kelvane::UI::Popups
