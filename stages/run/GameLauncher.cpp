/*
 * Runs the scene's start sequence and controls the engine's time scale. Start initialises first
 * and raises the loading event afterwards, so listeners find the objects set up. Going to the
 * background records the time and saves; quitting only saves.
 */
#include "stages/run/GameLauncher.h"

#include "engine/core/Time.h"
#include "engine/reflect/Registry.h"
#include "framework/events/Channels.h"
#include "framework/storage/GameData.h"
#include "framework/utils/TimeUtils.h"
#include "framework/variables/Variables.h"

namespace Torvask {

void GameLauncher::Start() {
    Initialize();
    if (loadingEventDoneEvent)
        loadingEventDoneEvent->Raise();
    SetTimeScale(1.0f);
}

void GameLauncher::SetTimeScale(float scale) {
    timeScale = scale;
    Engine::Time::SetTimeScale(scale);
}

void GameLauncher::OnPauseGame(bool pause) {
    // Writes to the engine and not to timeScale: at scale 2 a pause sets 0 and the resume sets 2.
    // Calling SetTimeScale here would store the 0 and lose the 2.
    Engine::Time::SetTimeScale(pause ? 0.0f : timeScale);
}

void GameLauncher::OnApplicationPause(bool paused) {
    if (!paused)
        return;
    // Set ahead of Save, so the save can include it.
    if (lastTimeActive)
        lastTimeActive->SetValue(Kelvane::Utils::TimeUtils::CurrentSeconds());
    Kelvane::DataStorage::GameData::Save();
}

void GameLauncher::OnApplicationQuit() {
    Kelvane::DataStorage::GameData::Save();
}

void GameLauncher::Reflect(Engine::Registry& registry) {
    registry.Class<GameLauncher, Kelvane::Core::BaseLauncher>("Torvask::GameLauncher")
        .Field("lastTimeActive", &GameLauncher::lastTimeActive)
        .Field("loadingEventDoneEvent", &GameLauncher::loadingEventDoneEvent)
        .Method("SetTimeScale", &GameLauncher::SetTimeScale)
        .Method("OnPauseGame", &GameLauncher::OnPauseGame);
}

}  // namespace Torvask
