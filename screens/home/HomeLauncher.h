#pragma once

#include "framework/core/BaseLauncher.h"

namespace Engine {
class Registry;
}
namespace Kelvane::Events {
class Event;
}
namespace Kelvane::Variables {
class DoubleVariable;
}

namespace Torvask::UI {

// The home scene's launcher: starts the scene's template objects (the home interface among them), tells the loading
// screen that the scene is ready and runs time at its normal pace. When the application goes to the background or
// quits it notes the time (for the offline reward) and saves the game.
class HomeLauncher : public Kelvane::Core::BaseLauncher {
public:
    // When the application was last active (the clock's current seconds).
    Kelvane::Variables::DoubleVariable* lastTimeActive = nullptr;
    Kelvane::Events::Event* loadingEventDoneEvent = nullptr;

    // The template objects, the loading-done event, then time scale 1.
    void Start() override;
    void OnApplicationPause(bool paused) override;
    void OnApplicationQuit() override;

    static void Reflect(Engine::Registry& registry);

private:
    void NoteTimeAndSave();
};

}  // namespace Torvask::UI
