/*
 * Runs the launch as one straight sequence: device settings, data assets and a save, the template
 * copies, then the request to the loading screen. Data comes before the templates so that their
 * behaviours come up with the assets already initialised. The privacy report arrives separately
 * through PrivacyInitialized, and the loading screen learns of it by calling the check handed over
 * with the request. Empty authored references are skipped and do not stop the launch.
 */
#include "framework/core/Launcher.h"

#include <algorithm>

#include "engine/core/Application.h"
#include "engine/core/Handle.h"
#include "engine/core/Screen.h"
#include "engine/input/Input.h"
#include "engine/math/Mathf.h"
#include "engine/platform/AnalyticsSink.h"
#include "engine/reflect/Registry.h"
#include "framework/core/BaseSO.h"
#include "framework/core/NotificationScheduler.h"
#include "framework/events/Channels.h"
#include "framework/storage/GameData.h"
#include "framework/utils/TimeUtils.h"
#include "framework/variables/Variables.h"

namespace Kelvane::Core {

namespace {
constexpr const char* kPlayFirstTimeKey = "play_first_time";
constexpr float kLaunchMinLoadTime = 2.0f;
constexpr int kMinimumFrameRate = 60;

void InitializeAsset(BaseSO* asset) {
    if (asset)
        asset->Initialize();
}
}  // namespace

void Launcher::Reflect(Engine::Registry& registry) {
    registry.Class<NotificationScheduler, Engine::Asset>("Kelvane::Core::NotificationScheduler");
    registry.Class<Launcher, BaseLauncher>("Kelvane::Core::Launcher")
        .Field("loadingScreenEvent", &Launcher::loadingScreenEvent)
        .Field("loginEvent", &Launcher::loginEvent)
        .Field("lastTimeLogin", &Launcher::lastTimeLogin)
        .Field("evolveManager", &Launcher::evolveManager)
        .Field("levels", &Launcher::levels)
        .Field("store", &Launcher::store)
        .Field("notification", &Launcher::notification)
        .Method("PrivacyInitialized", &Launcher::PrivacyInitialized);
}

// Reads the other way round from its name: a missing key gives false, which means the first launch
// is still to come.
bool Launcher::PlayFirstTime() {
    return DataStorage::GameData::Get<bool>(kPlayFirstTimeKey, false);
}

void Launcher::SetPlayFirstTime(bool value) {
    DataStorage::GameData::Set<bool>(kPlayFirstTimeKey, value);
}

void Launcher::Initialize() {
    SettingApplication();
    InitData();
    BaseLauncher::Initialize();
    LoadingScreen();
}

void Launcher::PrivacyInitialized() {
    // The flag goes up only after scheduling has returned, so the loading screen's check cannot
    // pass before that.
    ScheduleNotification();
    privacyInitialized_ = true;
}

void Launcher::SettingApplication() {
    // Rounds before taking the larger value: 59.94 Hz becomes 60, 119.88 becomes 120, and 50 is
    // raised to the minimum of 60.
    const int refreshRate = Engine::Mathf::RoundToInt(static_cast<float>(Engine::Screen::refreshRate()));
    Engine::Application::SetTargetFrameRate(std::max(kMinimumFrameRate, refreshRate));
    Engine::Input::SetMultiTouchEnabled(false);
    Engine::Screen::SetSleepTimeout(Engine::Screen::kNeverSleep);
}

void Launcher::InitData() {
    InitializeAsset(levels);
    // The login time is set between the assets: levels initialises before it changes,
    // evolveManager and store after.
    if (lastTimeLogin)
        lastTimeLogin->SetValue(Utils::TimeUtils::CurrentSeconds());
    InitializeAsset(evolveManager);
    InitializeAsset(store);
    Engine::AnalyticsSink::Start();
    DataStorage::GameData::Save();
    // Raised before the templates are copied, so their behaviours cannot be among the listeners.
    if (loginEvent)
        loginEvent->Raise(DataType::ShortDouble(1));
}

void Launcher::LoadingScreen() {
    const char* scene = "HomeScene";
    if (!PlayFirstTime()) {
        SetPlayFirstTime(true);
        scene = "GameScene";
    }
    if (!loadingScreenEvent)
        return;
    // Asked by the loading screen at that moment, for as long as this launcher lives.
    auto privacyReported = [self = Engine::Handle<Launcher>(this)] { return self && self->privacyInitialized_; };
    loadingScreenEvent->Raise(Events::LoadingScreenData{true, scene, kLaunchMinLoadTime, privacyReported});
}

void Launcher::ScheduleNotification() {
    if (!notification)
        return;
    notification->Init();
    notification->Schedule();
}

}  // namespace Kelvane::Core
