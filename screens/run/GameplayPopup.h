#pragma once

#include "engine/core/Handle.h"
#include "framework/ui/popups/BasePopup.h"

namespace Engine {
class GameObject;
class Registry;
}  // namespace Engine

namespace Torvask {
class Levels;
}

namespace Torvask::UI {

// The HUD of a run, the bottom of the game scene's popup stack for the whole run. Every frame the map button shows
// exactly while the current stage's map has been found.
class GameplayPopup : public Kelvane::UI::Popups::BasePopup {
public:
    Levels* levels = nullptr;
    Engine::Handle<Engine::GameObject> mapButton;

    void Tick() override;
    // The pause button.
    void OnPauseClicked();

    static void Reflect(Engine::Registry& registry);
};

}  // namespace Torvask::UI
