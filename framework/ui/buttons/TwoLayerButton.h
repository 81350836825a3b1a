#pragma once

#include "engine/content/CallbackList.h"
#include "engine/core/Handle.h"
#include "engine/math/Vector2.h"
#include "engine/tween/Ease.h"
#include "engine/ui/PointerHandlers.h"
#include "framework/core/BaseMono.h"

namespace Engine {
class Image;
class RectTransform;
}  // namespace Engine

namespace Kelvane::UI::Buttons {

// A front layer over a back layer: pressing slides the front onto the back along the type's axis. It clicks on
// release, or, with `hold`, once every frame while held (a tick member).
class TwoLayerButton : public Core::BaseMono, public Engine::IPointerDownHandler, public Engine::IPointerUpHandler {
public:
    enum class Type { Vertical = 0, Horizontal = 1 };

    Engine::Ease ease = Engine::Ease::OutQuint;
    Engine::Handle<Engine::Image> front;
    // The front layer's rest position.
    Engine::Vector2 offset;
    Type type = Type::Vertical;
    bool hold = false;
    bool isInteractable = true;
    Engine::CallbackList<> m_OnClick;
    bool clicking = false;

    static constexpr float kPressTime = 0.15f;

    // The front layer's rectangle, or null without a front image.
    Engine::RectTransform* FrontRect() const;

    void Initialize() override;
    void Tick() override;
    // A press cut off by disabling ends there: a hold button does not fire on by itself when enabled again, and the
    // front layer is back at rest.
    void DoDisable() override;

    void OnPointerDown(Engine::PointerEventData& eventData) override;
    void OnPointerUp(Engine::PointerEventData& eventData) override;
};

}  // namespace Kelvane::UI::Buttons
