#include "screens/run/GameplayPopup.h"

#include "engine/core/GameObject.h"
#include "engine/reflect/Registry.h"
#include "framework/ui/popups/BasePopupController.h"
#include "screens/run/PauseGamePopup.h"
#include "stages/levels/Level.h"
#include "stages/levels/Levels.h"

namespace Torvask::UI {

using ShowAction = Kelvane::UI::Popups::BasePopupController::ShowAction;

void GameplayPopup::Tick() {
    BasePopup::Tick();
    Engine::GameObject* button = mapButton.Get();
    if (!button || !levels)
        return;
    if (const Level* current = levels->CurrentLevel())
        button->SetActive(current->MapUnlocked());
}

void GameplayPopup::OnPauseClicked() {
    if (Controller)
        Controller->Show<PauseGamePopup>(true, ShowAction::PauseCurrent);
}

void GameplayPopup::Reflect(Engine::Registry& registry) {
    registry.Class<GameplayPopup, Kelvane::UI::Popups::BasePopup>("Torvask::UI::GameplayPopup")
        .Field("levels", &GameplayPopup::levels)
        .Field("mapButton", &GameplayPopup::mapButton)
        .Method("OnPauseClicked", &GameplayPopup::OnPauseClicked);
}

}  // namespace Torvask::UI
