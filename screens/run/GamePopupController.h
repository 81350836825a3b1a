#pragma once

#include "engine/core/Handle.h"
#include "framework/ui/popups/BasePopupController.h"

class FloatingJoystick;

namespace Engine {
class GameObject;
class Registry;
}  // namespace Engine

namespace Torvask::UI {

// The popups of a run: the HUD first and at the bottom for the whole run, then the popups the run's events open
// over it, each after its delay of real time and with its show action. The operations are the authored responses
// to the run's events and buttons.
class GamePopupController : public Kelvane::UI::Popups::BasePopupController {
public:
    Engine::Handle<FloatingJoystick> joystick;
    Engine::Handle<Engine::GameObject> debugContainer;
    // Whether the HUD and the joystick's graphics are shown.
    bool activate = true;

    static constexpr float kSkillChoiceDelay = 1.0f;
    static constexpr float kRunEndDelay = 1.5f;

    // The base set-up, then the HUD shown at once over nothing; the developer button hidden.
    void Initialize() override;
    void CheckShowDebug();

#ifdef TORVASK_DEVELOPER_TOOLS
    // The developer panel of the run, over the HUD, which it pauses.
    void ShowDebugGamePlayPopup();
#endif
    void ShowSelectSkillPopup();
    void ShowWinPopup();
    void ShowLosePopup();
    void OnShowPopupMinimap();
    void OnShowPopupMapFound();
    void ShowNewSkillPopup();
    void ShowWeaponBlueprintPopup();
    void ShowGetNewSkillPopup();
    void ShowGetWeaponBlueprintPopup();
    // The reward wheel over the paused HUD; nothing in a run opens it.
    void ShowSpinPopup();
    // Joystick input on or off; its graphics stay as they are.
    void ToggleJoyStick(bool enable);
    // A popup stops the game: the stick lets go of the finger holding it (hidden, at rest) until the next press.
    void OnGamePaused(bool paused);
    // Hides the HUD and the joystick's graphics, or shows them again.
    void ToogleGameplayPopup();

    static void Reflect(Engine::Registry& registry);

private:
    template <class T>
    void ShowLater(float realSeconds);
};

}  // namespace Torvask::UI
