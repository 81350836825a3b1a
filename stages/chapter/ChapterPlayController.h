#pragma once

#include "engine/core/Handle.h"
#include "framework/core/BaseMono.h"

namespace Engine {
class NavGraph;
class Registry;
}  // namespace Engine
namespace Kelvane::Events {
class Event;
}
namespace Kelvane::Variables {
class FloatVariable;
}

namespace Torvask {

class CameraConfig;
class CameraConfigVariable;
class ChapterSpawner;
class Chapters;
class EndlessGround;
class Player;
class RewardDataCollection;
class SkillManager;

// Starts a chapter of the arena when the chapter scene's launcher initialises it: the skills' run state is reset,
// the chapter's navigation graph is loaded, its ground and spawner are spawned and the spawner is given the chapter,
// and the hero is spawned at the origin. It keeps the arena clock while the hero lives and has not won, and turns
// the chapter's win and the hero's loss into the run's end popups.
class ChapterPlayController : public Kelvane::Core::BaseMono {
public:
    Chapters* chapters = nullptr;
    Player* playerPrefab = nullptr;
    Engine::Handle<Engine::NavGraph> navGraph;
    SkillManager* skillManager = nullptr;
    // The arena clock the spawner walks its timeline by.
    Kelvane::Variables::FloatVariable* gameTime = nullptr;
    // Set to the chapter's camera bounds while the chapter runs.
    CameraConfigVariable* currentCameraConfig = nullptr;
    RewardDataCollection* rewardCollection = nullptr;
    Kelvane::Events::Event* showWinPopupEvent = nullptr;
    Kelvane::Events::Event* showLosePopupEvent = nullptr;

    void Initialize() override;
    // Puts back the camera bounds that were in force before the chapter, so a stage run after it follows the bounds
    // its map fits.
    void DoDisable() override;
    // The clock: scaled frame time, while the hero lives and the chapter is not won.
    void Tick() override;
    // The spawner's win event: the chapter's win, then the win popup.
    void OnWin();
    // The hero's loss: no rewards to show, the lose popup.
    void OnLose();

    ChapterSpawner* Spawner() const { return spawner_.Get(); }
    EndlessGround* Ground() const { return ground_.Get(); }
    Player* SpawnedPlayer() const { return player_.Get(); }

    static void Reflect(Engine::Registry& registry);

private:
    Engine::Handle<ChapterSpawner> spawner_;
    Engine::Handle<EndlessGround> ground_;
    Engine::Handle<Player> player_;
    CameraConfig* previousCameraConfig_ = nullptr;
};

}  // namespace Torvask
