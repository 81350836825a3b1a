#include "screens/run/GameplayPopup.h"

#include "engine/reflect/Registry.h"
#include "framework/ui/popups/BasePopupController.h"
#include "screens/run/PauseGamePopup.h"

namespace Torvask::UI {

using ShowAction = Kelvane::UI::Popups::BasePopupController::ShowAction;

void GameplayPopup::OnPauseClicked() {
    if (Controller)
        Controller->Show<PauseGamePopup>(true, ShowAction::PauseCurrent);
}

void GameplayPopup::Reflect(Engine::Registry& registry) {
    registry.Class<GameplayPopup, Kelvane::UI::Popups::BasePopup>("Torvask::UI::GameplayPopup")
        .Method("OnPauseClicked", &GameplayPopup::OnPauseClicked);
}

}  // namespace Torvask::UI
