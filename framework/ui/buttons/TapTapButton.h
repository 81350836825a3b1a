#pragma once

#include "engine/content/CallbackList.h"
#include "engine/ui/PointerHandlers.h"
#include "framework/core/BaseMono.h"

namespace Kelvane::UI::Buttons {

// Fires after `tapCount` quick clicks: a pause of more than 0.5 s of game time starts the count again.
class TapTapButton : public Core::BaseMono, public Engine::IPointerClickHandler {
public:
    int tapCount = 5;
    Engine::CallbackList<> onTap;
    float lastTimeClick = 0;
    int count = 0;

    static constexpr float kMaxPause = 0.5f;

    void OnPointerClick(Engine::PointerEventData& eventData) override;
};

}  // namespace Kelvane::UI::Buttons
