#pragma once

#include "framework/ui/popups/BasePopup.h"

namespace Engine {
class Registry;
}

namespace Torvask::UI {

// The HUD of a run, the bottom of the game scene's popup stack for the whole run.
class GameplayPopup : public Kelvane::UI::Popups::BasePopup {
public:
    // The pause button.
    void OnPauseClicked();

    static void Reflect(Engine::Registry& registry);
};

}  // namespace Torvask::UI
