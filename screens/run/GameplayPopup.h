#pragma once

#include <vector>

#include "engine/core/Coroutine.h"
#include "engine/core/Handle.h"
#include "framework/ui/popups/BasePopup.h"

namespace Engine {
class GameObject;
class Registry;
class Transform;
}  // namespace Engine

namespace Torvask {
class Levels;
class Player;
class SideWeaponButton;
}  // namespace Torvask

namespace Torvask::UI {

// The HUD of a run, the bottom of the game scene's popup stack for the whole run. It makes a button for each of the
// hero's side weapons; every frame a button shows exactly while its weapon has a charge or is in use, and the map
// button exactly while the current stage's map has been found.
class GameplayPopup : public Kelvane::UI::Popups::BasePopup {
public:
    Levels* levels = nullptr;
    Engine::Handle<Engine::Transform> container;
    SideWeaponButton* sideWeapon = nullptr;
    Engine::Handle<Engine::GameObject> mapButton;

    // Run time: every button made so far; those destroyed by a later rebuild stay listed and are passed over.
    std::vector<Engine::Handle<SideWeaponButton>> sideWeaponButtons;

    static constexpr float kRebuildDelay = 1.0f;

    void Tick() override;
    // The pause button.
    void OnPauseClicked();
    // The response to the current hero's change: a second of real time later, the side-weapon buttons are made
    // afresh for its side weapons.
    void OnPlayerChanged(Engine::Handle<Player> player);

    static void Reflect(Engine::Registry& registry);

private:
    void RebuildSideWeapons(Player& player);
};

}  // namespace Torvask::UI
