#pragma once

#include <vector>

#include "engine/core/Coroutine.h"
#include "engine/core/Handle.h"
#include "engine/math/Vector3.h"
#include "framework/core/BaseMono.h"
#include "stages/map/RoomConfig.h"

namespace Engine {
class Material;
class Registry;
class Transform;
}  // namespace Engine
namespace Kelvane::Events {
class BooleanEvent;
class Event;
}  // namespace Kelvane::Events
namespace Kelvane::Variables {
class BooleanVariable;
class FloatVariable;
class StringVariable;
}  // namespace Kelvane::Variables

namespace Torvask {

class CameraConfig;
class DrawMapPath;
class DrawMiniMapItem;
class DrawMinimapWall;
class EnemyDrop;
class Level;
class Player;
class RewardConfig;
class RewardDataCollection;
struct RewardData;
class SkillTypeCollection;

// The root of a stage map: drives the run through its rooms. Rooms wait under covers until visited; a room is
// cleared when its enemies are dead, and its doors open once the room's popup has closed; walking through an open
// door moves the hero into the next room, whose enemies wake up and whose bounds the camera is fitted to. A cleared
// room with no door left to open wins the stage; the hero's death with no revive left loses it. Both grant the
// stage's rewards into the run's reward list and raise the popups' events.
class MapController : public Kelvane::Core::BaseMono {
public:
    static constexpr float kSkillOfferDelay = 1.0f;     // real time after the clear
    static constexpr float kFinalRoomEntrance = 2.5f;   // game time
    static constexpr float kRoomEntranceSettle = 0.2f;  // game time
    static constexpr float kCoverHeight = 2.3f;
    static constexpr float kMapCameraHeight = 40.0f;

    std::vector<RoomConfig> roomConfigs;
    // What the next skill offer draws from; written on room entry.
    SkillTypeCollection* selectedSkillType = nullptr;
    // The run's end rewards, for the win and lose popups.
    RewardDataCollection* rewardCollection = nullptr;
    std::vector<Engine::Handle<Door>> doors;
    Kelvane::Events::Event* showWinPopupEvent = nullptr;
    Kelvane::Events::Event* showLosePopupEvent = nullptr;
    // False hides the joystick, true shows it.
    Kelvane::Events::BooleanEvent* toggleJoystickEvent = nullptr;
    Engine::Material* roomCoverMaterial = nullptr;
    Kelvane::Events::Event* showSelectSkillPopup = nullptr;
    // The final room's banner.
    Kelvane::Events::Event* showEnterRoomUI = nullptr;
    // The haptics switch.
    Kelvane::Variables::BooleanVariable* vibrate = nullptr;
    // The minimap's painters.
    Engine::Handle<DrawMapPath> drawMapPath;
    Engine::Handle<DrawMiniMapItem> drawMiniMapItem;
    Engine::Handle<DrawMinimapWall> drawMinimapWall;
    // The same variable as the stage list's current id.
    Kelvane::Variables::StringVariable* currentLevelId = nullptr;
    // Gold earned during the run (room clears, kills), granted at its end.
    Kelvane::Variables::FloatVariable* goldBonusInLevel = nullptr;

    // The centre of the current room: right after Initialize, the entry room's (the hero's spawn point).
    Engine::Vector3 EntryPosition() const;

    void ListenEvents() override;
    void StopListenEvents() override;
    // Enemies asleep, covers over every room, the entry room current and open to leave once cleared.
    void Initialize() override;
    void Tick() override;

    // Binds the map to its stage and fits the cameras.
    void SetLevel(Level* stage);
    // Authored responses: the player variable, the in-room popups' close, the hero's loss.
    void OnPlayerChanged(Engine::Handle<Player> hero);
    void OnPopupInRoomClosed();
    void OnLoseLevel();
    void PlayerTriggerDoor(Door& door);

    // Fits the camera configuration to the current room: it may pan along the room's long side only.
    void SetCamera();
    // The minimap camera over all rooms.
    void SetMapCameraConfig();
    // The first room whose bounds hold the point on x and z; null when none does.
    RoomConfig* GetRoomAtPosition(const Engine::Vector3& position);
    // The hero exists, is alive and stands within the current room.
    bool PlayerInCurrentRoom() const;

    // Run-time state, read by the interface and the tests.
    Level* level = nullptr;
    RoomConfig* currentRoom = nullptr;
    CameraConfig* cameraConfig = nullptr;
    Engine::Handle<Player> player;
    bool isTransitioning = false;
    float maxRoomId = 0.0f;
    // The current room's drop; none when it has none or it was claimed for good.
    EnemyDrop* enemyDrop = nullptr;
    Engine::Handle<Door> prevDoor;
    bool popupInRoomClosed = false;

    static void Reflect(Engine::Registry& registry);

private:
    void InitRoomConfigs();
    void CreateRoomCover(RoomConfig& room);
    void SetEnemyDrop(const RoomConfig& room);
    static bool IsRoomCleared(const RoomConfig& room);
    void ClearRoom(RoomConfig& room);
    void EnterRoom(const RoomConfig& room);
    void ActivateEnemyInRoom(const RoomConfig& room) const;
    void ActivateLaserTrapInRoom(const RoomConfig& room) const;
    // The minimap path of a passage through the door.
    void DrawPath(const Door& door);
    static void DeactivateRoom(const RoomConfig& room);
    void ListRewards(const std::vector<RewardData>& granted);
    void GetBonusGoldInLevel(RewardConfig* reward);
    void OnWinLevel();
    Player* LivingPlayer() const;
    static bool HasActivatedDoor(const RoomConfig& room);

    Engine::Coroutine WaitForOpenDoor(RoomConfig* room);
    Engine::Coroutine PlayerPassingDoor(Engine::Handle<Engine::Transform> farTrigger);

    // The part of goldBonusInLevel already granted: each run end pays only what was earned since.
    float grantedBonusGold_ = 0.0f;
    // An enemy of the current room carries its drop; when none did (the last ones died together, or the room has no
    // enemies) the clear drops it at the room's centre.
    bool dropGiven_ = false;
};

}  // namespace Torvask
