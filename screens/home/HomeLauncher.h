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
class DailyReward;
class Store;
}  // namespace Torvask

namespace Torvask::UI {

// The home scene's launcher: starts the scene's template objects (the home interface among them), lets a new day
// unlock the next daily reward, delivers the purchases that waited for the home scene, tells the loading screen and
// the game that the scene is ready and runs time at its normal pace. When the application goes to the background or
// quits it notes the time (for the offline reward) and saves the game.
class HomeLauncher : public Kelvane::Core::BaseLauncher {
public:
    // When the application was last active (the clock's current seconds).
    Kelvane::Variables::DoubleVariable* lastTimeActive = nullptr;
    DailyReward* dailyReward = nullptr;
    Kelvane::Events::Event* loadingEventDoneEvent = nullptr;
    Store* store = nullptr;
    // Raised last: what waits for the home scene (the offline bonus, an interstitial) may show now.
    Kelvane::Events::Event* homeSceneReadyEvent = nullptr;

    // The template objects, the daily reward's day check, the waiting purchases, the loading-done event, time
    // scale 1, then the scene-ready event.
    void Start() override;
    void OnApplicationPause(bool paused) override;
    void OnApplicationQuit() override;

    static void Reflect(Engine::Registry& registry);

private:
    void NoteTimeAndSave();
};

}  // namespace Torvask::UI
