#pragma once

#include <string>

#include "engine/core/Handle.h"
#include "framework/ui/buttons/GrayScaleButton.h"
#include "framework/ui/buttons/RippleButton.h"

namespace Engine {
class Text;
}

namespace Kelvane::UI::Buttons {

// A price button that can be greyed out: grey, it ignores presses.
class CostButton : public GrayScaleButton {
public:
    Engine::Handle<Engine::Text> cost;
    Engine::Handle<RippleButton> button;

    // Shows the price; the grey look is on, and the button off, exactly when `gray`.
    void Setup(const std::string& price, bool gray);
};

}  // namespace Kelvane::UI::Buttons
