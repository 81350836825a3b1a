#pragma once

#include "framework/ui/popups/BasePopup.h"

namespace Engine {
class Registry;
}
namespace Kelvane::Events {
class BooleanEvent;
class LoadingScreenEvent;
}  // namespace Kelvane::Events

namespace Torvask::UI {

// The pause screen of the HUD's pause button: the game stands still while it is up; it resumes the run or leaves
// for home.
class PauseGamePopup : public Kelvane::UI::Popups::BasePopup {
public:
    Kelvane::Events::BooleanEvent* pauseGameEvent = nullptr;
    Kelvane::Events::LoadingScreenEvent* loadingScreenEvent = nullptr;

    void CleanUp() override;
    // The home button.
    void OnHome();
    // The resume button: dismissed without animation.
    void Close() override;

    static void Reflect(Engine::Registry& registry);

protected:
    void BeforeShow(const std::any& data) override;
    void AfterDismissed() override;
};

// Raises a scene change to "HomeScene" with the minimum load time of every move between scenes.
void RequestHomeScene(Kelvane::Events::LoadingScreenEvent* loadingScreenEvent);

}  // namespace Torvask::UI
