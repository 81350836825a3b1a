/*
 * Holds the game paused while the popup is up and offers two ways out: resuming, or a scene change
 * to home. BeforeShow raises the pause flag; dismissal, cleanup and the home button each lower it.
 * RequestHomeScene is a free function so that other popups can leave the same way.
 */
#include "screens/run/PauseGamePopup.h"

#include "engine/reflect/Registry.h"
#include "framework/events/Channels.h"
#include "framework/ui/popups/BasePopupController.h"

namespace Torvask::UI {

void RequestHomeScene(Kelvane::Events::LoadingScreenEvent* loadingScreenEvent) {
    if (loadingScreenEvent)
        loadingScreenEvent->Raise({false, "HomeScene", 2.0f, nullptr});
}

void PauseGamePopup::BeforeShow(const std::any& data) {
    BasePopup::BeforeShow(data);
    if (pauseGameEvent)
        pauseGameEvent->Raise(true);
}

void PauseGamePopup::AfterDismissed() {
    BasePopup::AfterDismissed();
    if (pauseGameEvent)
        pauseGameEvent->Raise(false);
}

// Lowers the flag here too, so a popup torn down without being dismissed does not leave the game
// paused.
void PauseGamePopup::CleanUp() {
    BasePopup::CleanUp();
    if (pauseGameEvent)
        pauseGameEvent->Raise(false);
}

void PauseGamePopup::OnHome() {
    if (pauseGameEvent)
        pauseGameEvent->Raise(false);
    RequestHomeScene(loadingScreenEvent);
}

void PauseGamePopup::Close() {
    // The pause is not lowered here; that follows in AfterDismissed.
    if (Controller)
        Controller->Dismiss(*this, false);
}

void PauseGamePopup::Reflect(Engine::Registry& registry) {
    registry.Class<PauseGamePopup, Kelvane::UI::Popups::BasePopup>("Torvask::UI::PauseGamePopup")
        .Field("pauseGameEvent", &PauseGamePopup::pauseGameEvent)
        .Field("loadingScreenEvent", &PauseGamePopup::loadingScreenEvent)
        .Method("OnHome", &PauseGamePopup::OnHome);
}

}  // namespace Torvask::UI
