/*
 * Brings the home scene up in one fixed sequence, then writes the current time into a shared
 * variable and saves whenever the application pauses or quits. Each asset reference is optional: a
 * null one skips its own step and the rest still run.
 */
#include "screens/home/HomeLauncher.h"

#include "engine/core/Time.h"
#include "engine/reflect/Registry.h"
#include "framework/events/Channels.h"
#include "framework/storage/GameData.h"
#include "framework/utils/TimeUtils.h"
#include "framework/variables/Variables.h"
#include "services/rewards/DailyReward.h"
#include "services/store/Store.h"

namespace Torvask::UI {

void HomeLauncher::Start() {
    // The scene's own objects start before anything is raised, so those that listen for the events
    // below can already be there.
    Initialize();
    if (dailyReward)
        dailyReward->Check();
    if (store)
        store->OnGameFullyLoaded();
    if (loadingEventDoneEvent)
        loadingEventDoneEvent->Raise();
    Engine::Time::SetTimeScale(1.0f);
    if (homeSceneReadyEvent)
        homeSceneReadyEvent->Raise();
}

void HomeLauncher::OnApplicationPause(bool paused) {
    if (paused)
        NoteTimeAndSave();
}

void HomeLauncher::OnApplicationQuit() {
    NoteTimeAndSave();
}

void HomeLauncher::NoteTimeAndSave() {
    // The time goes into the variable before the save; the other order would save while it still
    // held the previous time.
    if (lastTimeActive)
        lastTimeActive->SetValue(Kelvane::Utils::TimeUtils::CurrentSeconds());
    Kelvane::DataStorage::GameData::Save();
}

void HomeLauncher::Reflect(Engine::Registry& registry) {
    registry.Class<HomeLauncher, Kelvane::Core::BaseLauncher>("Torvask::UI::HomeLauncher")
        .Field("lastTimeActive", &HomeLauncher::lastTimeActive)
        .Field("dailyReward", &HomeLauncher::dailyReward)
        .Field("loadingEventDoneEvent", &HomeLauncher::loadingEventDoneEvent)
        .Field("store", &HomeLauncher::store)
        .Field("homeSceneReadyEvent", &HomeLauncher::homeSceneReadyEvent);
}

}  // namespace Torvask::UI
