#pragma once

#include "engine/content/CallbackList.h"
#include "engine/math/Vector3.h"
#include "engine/tween/Ease.h"
#include "engine/ui/PointerHandlers.h"
#include "framework/core/BaseMono.h"
#include "framework/events/Channels.h"

namespace Kelvane::UI::Buttons {

// The standard button: shrinks while pressed (on unscaled time), raises its click event on press and runs its
// authored click response on click.
class RippleButton : public Core::BaseMono,
                     public Engine::IPointerDownHandler,
                     public Engine::IPointerUpHandler,
                     public Engine::IPointerClickHandler {
public:
    Engine::Ease ease = Engine::Ease::OutQuint;
    float scale = 0.9f;
    bool isInteractable = true;
    Engine::CallbackList<> m_OnClick;
    Events::Event* buttonClickEvent = nullptr;
    Engine::Vector3 originScale = Engine::Vector3::one();

    static constexpr float kPressTime = 0.15f;

    void DoEnable() override;
    void DoDisable() override;

    void OnPointerDown(Engine::PointerEventData& eventData) override;
    // Back to the rest scale at once, interactable or not.
    void OnPointerUp(Engine::PointerEventData& eventData) override;
    void OnPointerClick(Engine::PointerEventData& eventData) override;

private:
    void ResetScale();
};

}  // namespace Kelvane::UI::Buttons
