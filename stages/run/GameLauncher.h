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

namespace Torvask {

// The game scene's launcher: starts the run's template objects (the run start among them), tells the loading
// screen that the scene is ready, and owns the run's time scale, which pauses leave untouched. Saves the game when
// the application goes to the background or quits.
class GameLauncher : public Kelvane::Core::BaseLauncher {
public:
    // When the application last went to the background (the clock's current seconds).
    Kelvane::Variables::DoubleVariable* lastTimeActive = nullptr;
    Kelvane::Events::Event* loadingEventDoneEvent = nullptr;

    // The template objects, the loading-done event, then time scale 1.
    void Start() override;
    // Stores the scale and sets it.
    void SetTimeScale(float scale);
    // Time stops while paused; a resume restores the stored scale.
    void OnPauseGame(bool pause);
    void OnApplicationPause(bool paused) override;
    void OnApplicationQuit() override;

    static void Reflect(Engine::Registry& registry);

private:
    float timeScale = 1.0f;
};

}  // namespace Torvask
