#include "screens/home/HomePopupController.h"

#include "engine/reflect/Registry.h"
#include "screens/home/ArtifactScreens.h"
#include "screens/home/HomeTabs.h"
#include "screens/home/WeaponScreens.h"

namespace Torvask::UI {

void HomePopupController::Initialize() {
    BasePopupController::Initialize();
    Show<TabPopup>(false, ShowAction::DoNothing);
}

void HomePopupController::ShowSettingsPopup() {
    Show<SettingsPopup>(true, ShowAction::DoNothing);
}

void HomePopupController::ShowMissionPopup() {
    Show<MissionPopup>(true, ShowAction::DoNothing);
}

void HomePopupController::ShowUpgradeWeaponPopup() {
    Show<UpgradeWeaponPopup>(true, ShowAction::DoNothing);
}

void HomePopupController::ShowArtifactPopup() {
    Show<ArtifactPopup>(true, ShowAction::DoNothing);
}

void HomePopupController::Reflect(Engine::Registry& registry) {
    registry.Class<HomePopupController, Kelvane::UI::Popups::BasePopupController>("Torvask::UI::HomePopupController")
        .Method("ShowSettingsPopup", &HomePopupController::ShowSettingsPopup)
        .Method("ShowMissionPopup", &HomePopupController::ShowMissionPopup)
        .Method("ShowUpgradeWeaponPopup", &HomePopupController::ShowUpgradeWeaponPopup)
        .Method("ShowArtifactPopup", &HomePopupController::ShowArtifactPopup);
}

}  // namespace Torvask::UI
