/*
 * Turns the events and buttons of a run into calls on the base controller's Show and Dismiss, with
 * the popup type as template argument. The skill choice and the two run-end popups go through
 * ShowLater, while the others open in the same call. The show action decides what happens to the
 * popup underneath: PauseCurrent pauses it, DoNothing leaves it running. The joystick is driven
 * from here too, so its graphics follow the HUD and it lets go when the game pauses. Reflect binds
 * the operations to the names that authored data uses.
 */
#include "screens/run/GamePopupController.h"

#include "engine/core/GameObject.h"
#include "engine/reflect/Registry.h"
#include "framework/input/FloatingJoystick.h"
#include "framework/utils/BehaviourExtension.h"
#include "screens/run/GameplayPopup.h"
#include "screens/run/GetNewSkillPopup.h"
#include "screens/run/LosePopup.h"
#include "screens/run/MapPopup.h"
#include "screens/run/NewSkillPopup.h"
#include "screens/run/SelectSkillPopup.h"
#include "screens/run/SpinPopup.h"
#include "screens/run/WinPopup.h"
#ifdef TORVASK_DEVELOPER_TOOLS
#include "screens/developer/DebugGamePlayPopup.h"
#endif

namespace Torvask::UI {

using Kelvane::Utils::BehaviourExtension;

void GamePopupController::Initialize() {
    BasePopupController::Initialize();
    Show<GameplayPopup>(false, ShowAction::DoNothing);
    CheckShowDebug();
}

void GamePopupController::CheckShowDebug() {
    if (Engine::GameObject* container = debugContainer.Get())
        container->SetActive(false);
}

// The wait counts real time, so it also runs out while game time is stopped. Show is called only
// when the wait ends, so PauseCurrent applies to whatever popup is current then, not to the one
// that was current at the request. The template is defined in this source file, so it can be
// instantiated only here.
template <class T>
void GamePopupController::ShowLater(float realSeconds) {
    BehaviourExtension::Delay(*this, realSeconds, true, [this] { Show<T>(true, ShowAction::PauseCurrent); });
}

#ifdef TORVASK_DEVELOPER_TOOLS
void GamePopupController::ShowDebugGamePlayPopup() {
    Show<DebugGamePlayPopup>(true, ShowAction::PauseCurrent);
}
#endif

void GamePopupController::ShowSelectSkillPopup() {
    ShowLater<SelectSkillPopup>(kSkillChoiceDelay);
}

void GamePopupController::ShowWinPopup() {
    ShowLater<WinPopup>(kRunEndDelay);
}

void GamePopupController::ShowLosePopup() {
    ShowLater<LosePopup>(kRunEndDelay);
}

// DoNothing keeps the HUD ticking under the map, unlike the skill and reward popups below, which
// pause it.
void GamePopupController::OnShowPopupMinimap() {
    Show<MapPopup>(true, ShowAction::DoNothing);
}

void GamePopupController::OnShowPopupMapFound() {
    Show<MapFoundPopup>(true, ShowAction::DoNothing);
}

void GamePopupController::ShowNewSkillPopup() {
    Show<NewSkillPopup>(true, ShowAction::PauseCurrent);
}

void GamePopupController::ShowWeaponBlueprintPopup() {
    Show<WeaponBlueprintPopup>(true, ShowAction::PauseCurrent);
}

void GamePopupController::ShowGetNewSkillPopup() {
    Show<GetNewSkillPopup>(true, ShowAction::PauseCurrent);
}

void GamePopupController::ShowGetWeaponBlueprintPopup() {
    Show<GetWeaponBlueprintPopup>(true, ShowAction::PauseCurrent);
}

void GamePopupController::ShowSpinPopup() {
    Show<SpinPopup>(true, ShowAction::PauseCurrent);
}

void GamePopupController::ToggleJoyStick(bool enable) {
    if (FloatingJoystick* stick = joystick.Get())
        stick->Activate(enable);
}

// Only the start of a pause matters: a call with false leaves the stick untouched, and it stays
// released until the player presses again.
void GamePopupController::OnGamePaused(bool paused) {
    if (FloatingJoystick* stick = joystick.Get(); stick && paused)
        stick->Release();
}

// Flips between two states held in activate, which starts true to match the HUD that Initialize
// shows. The first call therefore dismisses the HUD and hides the stick's graphics, and the second
// brings both back. The flag changes even without a joystick, so it keeps following the HUD. Any
// other code that shows or dismisses the HUD must update activate as well, or the next toggle goes
// the wrong way.
void GamePopupController::ToogleGameplayPopup() {
    FloatingJoystick* stick = joystick.Get();
    if (activate) {
        Dismiss<GameplayPopup>(false);
        if (stick)
            stick->ToggleJoystickUI(false);
        activate = false;
    } else {
        Show<GameplayPopup>(false, ShowAction::DoNothing);
        if (stick)
            stick->ToggleJoystickUI(true);
        activate = true;
    }
}

void GamePopupController::Reflect(Engine::Registry& registry) {
    // The registration is kept in a variable so that the developer method can be added by a
    // statement of its own, which the preprocessor can drop without breaking the chain below.
    auto type = registry.Class<GamePopupController, Kelvane::UI::Popups::BasePopupController>(
        "Torvask::UI::GamePopupController");
#ifdef TORVASK_DEVELOPER_TOOLS
    type.Method("ShowDebugGamePlayPopup", &GamePopupController::ShowDebugGamePlayPopup);
#endif
    type.Field("joystick", &GamePopupController::joystick)
        .Field("debugContainer", &GamePopupController::debugContainer)
        .Field("activate", &GamePopupController::activate)
        .Method("ShowSelectSkillPopup", &GamePopupController::ShowSelectSkillPopup)
        .Method("ShowWinPopup", &GamePopupController::ShowWinPopup)
        .Method("ShowLosePopup", &GamePopupController::ShowLosePopup)
        .Method("OnShowPopupMinimap", &GamePopupController::OnShowPopupMinimap)
        .Method("OnShowPopupMapFound", &GamePopupController::OnShowPopupMapFound)
        .Method("ShowNewSkillPopup", &GamePopupController::ShowNewSkillPopup)
        .Method("ShowWeaponBlueprintPopup", &GamePopupController::ShowWeaponBlueprintPopup)
        .Method("ShowGetNewSkillPopup", &GamePopupController::ShowGetNewSkillPopup)
        .Method("ShowGetWeaponBlueprintPopup", &GamePopupController::ShowGetWeaponBlueprintPopup)
        .Method("ShowSpinPopup", &GamePopupController::ShowSpinPopup)
        .Method("ToggleJoyStick", &GamePopupController::ToggleJoyStick)
        .Method("OnGamePaused", &GamePopupController::OnGamePaused)
        .Method("ToogleGameplayPopup", &GamePopupController::ToogleGameplayPopup);
}

}  // namespace Torvask::UI
