#include "screens/home/HomeLauncher.h"

#include "engine/core/Time.h"
#include "engine/reflect/Registry.h"
#include "framework/events/Channels.h"
#include "framework/storage/GameData.h"
#include "framework/utils/TimeUtils.h"
#include "framework/variables/Variables.h"

namespace Torvask::UI {

void HomeLauncher::Start() {
    Initialize();
    if (loadingEventDoneEvent)
        loadingEventDoneEvent->Raise();
    Engine::Time::SetTimeScale(1.0f);
}

void HomeLauncher::OnApplicationPause(bool paused) {
    if (paused)
        NoteTimeAndSave();
}

void HomeLauncher::OnApplicationQuit() {
    NoteTimeAndSave();
}

void HomeLauncher::NoteTimeAndSave() {
    if (lastTimeActive)
        lastTimeActive->SetValue(Kelvane::Utils::TimeUtils::CurrentSeconds());
    Kelvane::DataStorage::GameData::Save();
}

void HomeLauncher::Reflect(Engine::Registry& registry) {
    registry.Class<HomeLauncher, Kelvane::Core::BaseLauncher>("Torvask::UI::HomeLauncher")
        .Field("lastTimeActive", &HomeLauncher::lastTimeActive)
        .Field("loadingEventDoneEvent", &HomeLauncher::loadingEventDoneEvent);
}

}  // namespace Torvask::UI
