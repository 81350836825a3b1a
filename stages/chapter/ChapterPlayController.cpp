/*
 * Sets up one chapter run, keeps its clock and hands over its end. Initialize takes the current
 * chapter and brings in its graph, camera bounds, ground, spawner and hero, holding the spawned
 * objects by handle. Tick advances the shared clock that the spawner reads to walk its timeline,
 * and in turn reads the spawner's win flag to stop. OnWin and OnLose prepare the result and then
 * raise a popup event.
 */
#include "stages/chapter/ChapterPlayController.h"

#include "combat/characters/Player.h"
#include "combat/skills/SkillManager.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/nav/NavGraph.h"
#include "engine/reflect/Registry.h"
#include "framework/events/Channels.h"
#include "framework/pooling/Pools.h"
#include "framework/variables/Variables.h"
#include "stages/arena/EndlessGround.h"
#include "stages/camera/CameraConfig.h"
#include "stages/chapter/Chapter.h"
#include "stages/chapter/ChapterSpawner.h"
#include "stages/chapter/Chapters.h"
#include "stages/rewards/RewardConfig.h"
#include "stages/run/GamePlayController.h"

namespace Torvask {

void ChapterPlayController::Initialize() {
    BaseMono::Initialize();
    if (skillManager)
        skillManager->Initialize();
    Chapter* chapter = chapters ? chapters->CurrentChapter() : nullptr;
    if (!chapter)
        return;
    GamePlayController::LoadGraph(navGraph.Get(), chapter->id);
    if (currentCameraConfig && chapter->cameraConfig) {
        // Remembered only when a swap takes place, so DoDisable has nothing to restore for a
        // chapter without its own bounds.
        previousCameraConfig_ = currentCameraConfig->Value();
        currentCameraConfig->SetValue(chapter->cameraConfig);
    }
    if (pools && chapter->ground) {
        if (EndlessGround* ground = pools->Spawn(*chapter->ground))
            ground_ = Engine::Handle<EndlessGround>(ground);
    }
    if (pools && chapter->spawner) {
        if (ChapterSpawner* spawner = pools->Spawn(*chapter->spawner)) {
            spawner->transform().SetPosition(Engine::Vector3::zero());
            // Setup has to follow the spawner's Initialize, which empties the step queue: a
            // chapter with an empty queue raises the win event.
            spawner->Setup(chapter);
            spawner_ = Engine::Handle<ChapterSpawner>(spawner);
        }
    }
    if (Player* player = GamePlayController::SpawnHero(pools, playerPrefab, navGraph.Get(), Engine::Vector3::zero()))
        player_ = Engine::Handle<Player>(player);
}

void ChapterPlayController::DoDisable() {
    BaseMono::DoDisable();
    if (currentCameraConfig && previousCameraConfig_)
        currentCameraConfig->SetValue(previousCameraConfig_);
    // Cleared so that a second disable cannot overwrite bounds set by someone else in between.
    previousCameraConfig_ = nullptr;
}

void ChapterPlayController::Tick() {
    BaseMono::Tick();
    const Player* player = player_.Get();
    const ChapterSpawner* spawner = spawner_.Get();
    // A missing spawner does not stop the clock, and neither does a boss fight, so steps can fall
    // due while the spawner waits.
    if (!gameTime || !player || !player->Alive() || (spawner && spawner->win))
        return;
    gameTime->SetValue(gameTime->Value() + Engine::Time::deltaTime());
}

void ChapterPlayController::OnWin() {
    // The spawner goes first: it sets the win flag and fills the reward list before the popup is
    // raised.
    if (ChapterSpawner* spawner = spawner_.Get())
        spawner->OnWin();
    if (showWinPopupEvent)
        showWinPopupEvent->Raise();
}

void ChapterPlayController::OnLose() {
    if (rewardCollection)
        rewardCollection->Clear();
    if (showLosePopupEvent)
        showLosePopupEvent->Raise();
}

void ChapterPlayController::Reflect(Engine::Registry& registry) {
    registry.Class<ChapterPlayController, Kelvane::Core::BaseMono>("Torvask::ChapterPlayController")
        .Field("chapters", &ChapterPlayController::chapters)
        .Field("playerPrefab", &ChapterPlayController::playerPrefab)
        .Field("navGraph", &ChapterPlayController::navGraph)
        .Field("skillManager", &ChapterPlayController::skillManager)
        .Field("gameTime", &ChapterPlayController::gameTime)
        .Field("currentCameraConfig", &ChapterPlayController::currentCameraConfig)
        .Field("rewardCollection", &ChapterPlayController::rewardCollection)
        .Field("showWinPopupEvent", &ChapterPlayController::showWinPopupEvent)
        .Field("showLosePopupEvent", &ChapterPlayController::showLosePopupEvent)
        .Method("OnWin", &ChapterPlayController::OnWin)
        .Method("OnLose", &ChapterPlayController::OnLose);
}

}  // namespace Torvask
