#pragma once

#include "framework/core/BaseLauncher.h"

namespace Engine {
class Registry;
}
namespace Kelvane::Events {
class LoadingScreenEvent;
class ShortDoubleEvent;
}  // namespace Kelvane::Events
namespace Kelvane::Variables {
class DoubleVariable;
}

namespace Kelvane::Core {

class BaseSO;
class NotificationScheduler;

// The first scene's launcher: sets up the device, initialises the game's data and saves, raises the login event,
// starts the long-lived template objects and asks the loading screen for the first real scene, which replaces this
// one once the privacy step has reported. The game's data assets (stage list, evolve track, store) are reached as
// framework assets: the launcher only initialises them.
class Launcher : public BaseLauncher {
public:
    Events::LoadingScreenEvent* loadingScreenEvent = nullptr;
    Events::ShortDoubleEvent* loginEvent = nullptr;
    Variables::DoubleVariable* lastTimeLogin = nullptr;
    BaseSO* evolveManager = nullptr;
    BaseSO* levels = nullptr;
    BaseSO* store = nullptr;
    NotificationScheduler* notification = nullptr;

    static void Reflect(Engine::Registry& registry);

    // Whether the application has passed its first launch: "play_first_time" in the save store. Setting it changes
    // the store in memory only.
    static bool PlayFirstTime();
    static void SetPlayFirstTime(bool value);

    // Settings, data, the template objects, then the launch request; a failing step ends the launch there.
    void Initialize() override;
    // The privacy step has reported: schedules the local notifications and lets the launch go on.
    void PrivacyInitialized();

    bool privacyInitialized() const { return privacyInitialized_; }

    // The launch runs from the engine's start call, once every object of the first scene is enabled.
    void Start() override { Initialize(); }

private:
    void SettingApplication();
    void InitData();
    void LoadingScreen();
    void ScheduleNotification();

    bool privacyInitialized_ = false;
};

}  // namespace Kelvane::Core
