/*
 * Runs a stage room by room: Tick watches the current room, ClearRoom settles it once no enemy in
 * it lives, and WaitForOpenDoor opens its doors when popupInRoomClosed is true. A door's report
 * then goes through PlayerTriggerDoor, which makes the room beyond current, to PlayerPassingDoor,
 * which ends with EnterRoom loading that room's drop and skills. isTransitioning holds Tick off
 * during the passage. Initialize must run before SetLevel, because SetCamera does nothing without
 * a current room.
 */
#include "stages/map/MapController.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "combat/characters/Enemy.h"
#include "combat/characters/Player.h"
#include "combat/drops/EnemyDrop.h"
#include "combat/skills/SkillCollections.h"
#include "engine/core/GameObject.h"
#include "engine/core/Screen.h"
#include "engine/core/Transform.h"
#include "engine/math/Mathf.h"
#include "engine/math/Quaternion.h"
#include "engine/physics/Layers.h"
#include "engine/platform/Haptics.h"
#include "engine/reflect/Registry.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"
#include "framework/events/Channels.h"
#include "framework/utils/BehaviourExtension.h"
#include "framework/variables/Variables.h"
#include "stages/camera/CameraConfig.h"
#include "stages/levels/Level.h"
#include "stages/map/Door.h"
#include "stages/minimap/DrawMapPath.h"
#include "stages/minimap/DrawMiniMapItem.h"
#include "stages/minimap/DrawMinimapWall.h"
#include "stages/props/LaserTrap.h"
#include "stages/rewards/RewardConfig.h"

namespace Torvask {

namespace {
void Raise(Kelvane::Events::Event* event) {
    if (event)
        event->Raise();
}
}  // namespace

Engine::Vector3 MapController::EntryPosition() const {
    return currentRoom ? currentRoom->center : Engine::Vector3();
}

void MapController::ListenEvents() {
    BaseMono::ListenEvents();
    // This is the map's own door list, separate from the lists in the rooms: a door found only in
    // a room's list would open, but its passage would go unheard.
    for (const auto& handle : doors) {
        if (Door* door = handle.Get())
            door->OnDoorTrigger.Add(this, &MapController::PlayerTriggerDoor);
    }
}

void MapController::StopListenEvents() {
    BaseMono::StopListenEvents();
    for (const auto& handle : doors) {
        if (Door* door = handle.Get())
            door->OnDoorTrigger.Remove(this, &MapController::PlayerTriggerDoor);
    }
}

// ---- Preparing the map

void MapController::Initialize() {
    BaseMono::Initialize();
    if (selectedSkillType)
        selectedSkillType->Clear();
    // Comes before the entry room's cover is hidden below, because it builds new covers and leaves
    // them showing.
    InitRoomConfigs();
    currentRoom = nullptr;
    for (RoomConfig& room : roomConfigs) {
        // A float holds 1 exactly, so the equality test is reliable. The first match wins; without
        // one currentRoom stays null and Tick does nothing for the map.
        if (room.id == 1.0f) {
            currentRoom = &room;
            break;
        }
    }
    if (currentRoom) {
        if (Engine::GameObject* cover = currentRoom->coverObject.Get())
            cover->SetActive(false);
        if (DrawMiniMapItem* items = drawMiniMapItem.Get()) {
            items->DrawPlayer(*currentRoom);
            items->DrawCircle(currentRoom->center);
        }
    }
    if (goldBonusInLevel)
        goldBonusInLevel->SetValue(0.0f);
    if (DrawMinimapWall* walls = drawMinimapWall.Get())
        walls->Draw(roomConfigs);
    // Must be reset together with goldBonusInLevel: an old 50 against a fresh 0 would make the
    // next grant -50.
    grantedBonusGold_ = 0.0f;
    isTransitioning = false;
    enemyDrop = nullptr;
    dropGiven_ = false;
    prevDoor.Reset();
    // The entry room gets no EnterRoom call, so it has no drop, no skill offer and no popup to
    // wait for.
    popupInRoomClosed = true;
}

void MapController::InitRoomConfigs() {
    maxRoomId = 0.0f;
    for (RoomConfig& room : roomConfigs) {
        for (const auto& enemy : room.enemies) {
            if (Enemy* sleeper = enemy.Get())
                sleeper->gameObject().SetActive(false);
        }
        for (const auto& trap : room.laserTraps) {
            if (LaserTrap* sleeper = trap.Get())
                sleeper->gameObject().SetActive(false);
        }
        room.cleared = false;
        CreateRoomCover(room);
        // PlayerPassingDoor recognises the final room by this value; ids 1, 2 and 3 leave it at 3.
        maxRoomId = std::max(maxRoomId, room.id);
    }
}

void MapController::CreateRoomCover(RoomConfig& room) {
    // Initializing again replaces the cover instead of stacking a second one on it.
    if (Engine::GameObject* old = room.coverObject.Get())
        Engine::Destroy(old);
    Engine::GameObject* cover = Engine::GameObject::Create("RoomCover", &transform());
    cover->SetLayer(Engine::Layers::NameToLayer("Cover"));
    Engine::Transform& place = cover->transform();
    place.SetLocalPosition(room.center + Engine::Vector3(0.0f, kCoverHeight, 0.0f));
    // The quad lies in x and y, so the room's depth goes into the y scale and the 90 degree turn
    // about x lays it flat. A room from x -5 to 5 and z 0 to 20 gets the scale (10, 20, 1).
    place.SetLocalScale({std::abs(room.maxX - room.minX), std::abs(room.maxZ - room.minZ), 1.0f});
    place.SetLocalRotation(Engine::Quaternion::Euler(90.0f, 0.0f, 0.0f));
    cover->AddComponent<Engine::MeshFilter>()->SetMesh(Engine::Mesh::Primitive(Engine::PrimitiveType::Quad));
    auto* renderer = cover->AddComponent<Engine::MeshRenderer>();
    if (roomCoverMaterial)
        renderer->SetSharedMaterial(roomCoverMaterial);
    cover->SetActive(!room.cleared);
    room.coverObject = Engine::Handle<Engine::GameObject>(cover);
}

void MapController::SetLevel(Level* stage) {
    level = stage;
    // Set before the two camera calls below, since both write into this configuration. With a null
    // stage it becomes null and both return at once.
    cameraConfig = stage ? stage->cameraConfig : nullptr;
    if (DrawMiniMapItem* items = drawMiniMapItem.Get(); items && stage)
        items->Draw(roomConfigs, *stage);
    SetCamera();
    SetMapCameraConfig();
}

// ---- Cameras

void MapController::SetCamera() {
    if (!currentRoom || !cameraConfig)
        return;
    const RoomConfig& room = *currentRoom;
    CameraConfig& config = *cameraConfig;
    const float w = std::abs(room.maxX - room.minX);
    const float d = std::abs(room.maxZ - room.minZ);
    const float cx = room.center.x;
    const float cz = room.center.z;
    const float r = static_cast<float>(Engine::Screen::width()) / static_cast<float>(Engine::Screen::height());
    // The fit treats the camera as looking straight down: from height h it sees h * t to either
    // side of its centre along z, and r times that along x.
    const float t = std::tan(config.fov * Engine::Mathf::Deg2Rad / 2.0f);
    if (w > d) {
        // A wide room is fitted by its depth. With w = 30, d = 10, t = 1, r = 0.5 and an offset of
        // 5, the height is 5 + 10 / 2 = 10 and slack is 5, so x may run from cx - 10 to cx + 10.
        config.height = room.offsetCamY + d / (2.0f * t);
        const float slack = r * config.height * t;
        // If the view is wider than the room, slack exceeds w / 2 and the limits would swap sides;
        // clamping both to cx holds the camera still instead.
        config.min = {std::min(cx - w / 2.0f + slack, cx), cz};
        config.max = {std::max(cx + w / 2.0f - slack, cx), cz};
    } else {
        // A deep or square room is fitted by its width. With w = 10, d = 40, t = 1, r = 0.5 and an
        // offset of 5, the height is 5 + 20 / 2 = 15, so z may run from cz - 5 to cz + 5.
        config.height = room.offsetCamY + (w / r) / (2.0f * t);
        const float slack = config.height * t;
        config.min = {cx, std::min(cz - d / 2.0f + slack, cz)};
        config.max = {cx, std::max(cz + d / 2.0f - slack, cz)};
    }
}

void MapController::SetMapCameraConfig() {
    if (!cameraConfig || roomConfigs.empty())
        return;
    // The start values are reversed so that the first room replaces them. The maxima need
    // lowest(), because min() of a float is a tiny positive number and would beat negative
    // coordinates.
    float x0 = std::numeric_limits<float>::max(), x1 = std::numeric_limits<float>::lowest();
    float z0 = std::numeric_limits<float>::max(), z1 = std::numeric_limits<float>::lowest();
    for (const RoomConfig& room : roomConfigs) {
        x0 = std::min(x0, room.minX);
        x1 = std::max(x1, room.maxX);
        z0 = std::min(z0, room.minZ);
        z1 = std::max(z1, room.maxZ);
    }
    cameraConfig->mapCamPos = {(x0 + x1) / 2.0f, kMapCameraHeight, (z0 + z1) / 2.0f};
    // An orthographic size is half the visible height, here half the map's depth plus a margin of
    // 2: rooms from z -10 to 30 give 22.
    cameraConfig->mapCamSize = (z1 - z0) / 2.0f + 2.0f;
}

// ---- Every tick

void MapController::Tick() {
    BaseMono::Tick();
    // Without a living hero no room is cleared, so a last enemy that falls together with him does
    // not win the stage.
    if (!currentRoom || !LivingPlayer() || isTransitioning)
        return;
    RoomConfig& room = *currentRoom;
    // Comes before the clear test, so that the last enemy already carries the drop when it dies.
    SetEnemyDrop(room);
    if (!IsRoomCleared(room))
        return;
    ClearRoom(room);
    if (!HasActivatedDoor(room))
        OnWinLevel();
}

Player* MapController::LivingPlayer() const {
    Player* hero = player.Get();
    return hero && hero->Alive() ? hero : nullptr;
}

// False for an empty list too, so a room without doors counts as the end of the way, as does one
// whose doors have all been deactivated.
bool MapController::HasActivatedDoor(const RoomConfig& room) {
    return std::any_of(room.doors.begin(), room.doors.end(),
                       [](const Engine::Handle<Door>& door) { return door && door->Activated(); });
}

void MapController::SetEnemyDrop(const RoomConfig& room) {
    if (room.cleared)
        return;
    Enemy* last = nullptr;
    int living = 0;
    for (const auto& enemy : room.enemies) {
        if (Enemy* alive = enemy.Get(); alive && alive->Alive()) {
            last = alive;
            ++living;
        }
    }
    // If the last two enemies die between two ticks, the count goes from 2 to 0 and this point is
    // not passed. dropGiven_ then stays false and ClearRoom spawns the drop itself.
    if (living != 1)
        return;
    // Repeats on each tick while one enemy is left. enemyDrop may be null here; ClearRoom reads
    // dropGiven_ only when there is a drop.
    last->SetDrop(enemyDrop);
    last->DieSlowMotion = true;
    dropGiven_ = true;
}

bool MapController::IsRoomCleared(const RoomConfig& room) {
    if (room.cleared)
        return true;
    // Holds for an empty list as well, so a room without enemies clears on its first tick. Empty
    // handles count as dead.
    return std::none_of(room.enemies.begin(), room.enemies.end(),
                        [](const Engine::Handle<Enemy>& enemy) { return enemy && enemy->Alive(); });
}

void MapController::ClearRoom(RoomConfig& room) {
    if (room.cleared)
        return;
    // Tick comes back here while the hero stays in the room; the flag lets the drop, the claim and
    // the door coroutine happen once.
    room.cleared = true;
    if (enemyDrop) {
        if (!dropGiven_)
            enemyDrop->Spawn(room.center);
        if (level)
            level->ClaimReward(room.id);
        // The drop's own popup opens the doors; a drop that opens none must not keep them shut.
        if (!enemyDrop->OpensPopup())
            popupInRoomClosed = true;
    } else if (selectedSkillType && selectedSkillType->Count() > 0) {
        // Until the popup reports its close through OnPopupInRoomClosed, the flag that EnterRoom
        // set to false keeps the doors shut.
        Kelvane::Utils::BehaviourExtension::Delay(*this, kSkillOfferDelay, true,
                                                  [this] { Raise(showSelectSkillPopup); });
    } else {
        // No popup will close for this room: its doors must not wait for one.
        popupInRoomClosed = true;
    }
    if (Player* hero = player.Get())
        hero->OnClearedRoom();
    StartCoroutine(WaitForOpenDoor(&room));
}

// The pointer leads into roomConfigs, so that vector must not be resized while this coroutine
// waits. If the flag is already true, the doors open without waiting for a popup.
Engine::Coroutine MapController::WaitForOpenDoor(RoomConfig* room) {
    auto closed = Engine::WaitUntil([this] { return popupInRoomClosed; });
    co_await closed;
    for (const auto& handle : room->doors) {
        if (Door* door = handle.Get())
            door->OpenDoor();
    }
}

// ---- Door passages

void MapController::PlayerTriggerDoor(Door& door) {
    if (!currentRoom || !LivingPlayer())
        return;
    // Drawn first, because the path needs the room being left and the door it was entered by, and
    // both are overwritten next.
    DrawPath(door);
    prevDoor = Engine::Handle<Door>(&door);
    Engine::Transform* farTrigger = door.OppositeTrigger();
    // The far trigger decides the room, not the door itself, which may stand on an edge that two
    // rooms share.
    RoomConfig* target = farTrigger ? GetRoomAtPosition(farTrigger->position()) : nullptr;
    currentRoom = target;
    if (!target)
        return;
    // Stays set until PlayerPassingDoor ends; otherwise Tick would judge the new room while the
    // old room's drop is still loaded.
    isTransitioning = true;
    ActivateEnemyInRoom(*target);
    ActivateLaserTrapInRoom(*target);
    SetCamera();
    if (DrawMiniMapItem* items = drawMiniMapItem.Get())
        items->DrawPlayer(*target);
    if (DrawMapPath* path = drawMapPath.Get())
        path->AddPoint(target->center);
    StartCoroutine(PlayerPassingDoor(Engine::Handle<Engine::Transform>(farTrigger)));
}

void MapController::ActivateEnemyInRoom(const RoomConfig& room) const {
    const float mulAtk = level ? level->mulATK : 1.0f;
    const float mulHp = level ? level->mulHP : 1.0f;
    for (const auto& handle : room.enemies) {
        Enemy* enemy = handle.Get();
        // Dead enemies are skipped, so coming back to a room does not wake them.
        if (!enemy || !enemy->Alive())
            continue;
        enemy->gameObject().SetActive(true);
        enemy->SetupSkill();
        enemy->ResetStats(mulAtk, mulHp);
    }
}

void MapController::ActivateLaserTrapInRoom(const RoomConfig& room) const {
    const float mulAtk = level ? level->mulATK : 1.0f;
    for (const auto& handle : room.laserTraps) {
        if (LaserTrap* trap = handle.Get()) {
            trap->gameObject().SetActive(true);
            trap->SetDamage(mulAtk);
        }
    }
}

void MapController::DrawPath(const Door& door) {
    DrawMapPath* path = drawMapPath.Get();
    if (!path)
        return;
    const Engine::Vector3 through = door.transform().position();
    // The first passage has no earlier door, so its line starts at the room's centre; later ones
    // run from door to door.
    if (const Door* previous = prevDoor.Get()) {
        path->DrawSmartPath(*currentRoom, previous->transform().position(), through);
    } else {
        path->AddPoint(currentRoom->center);
        path->AddPoint(through);
    }
}

Engine::Coroutine MapController::PlayerPassingDoor(Engine::Handle<Engine::Transform> farTrigger) {
    // A local copy keeps the steps after the waits on the room this passage began with.
    RoomConfig* room = currentRoom;
    if (Player* hero = player.Get(); hero && farTrigger)
        hero->DoForceMove(farTrigger->position());
    if (Engine::GameObject* cover = room->coverObject.Get())
        cover->SetActive(false);
    // The doors may close only once he is inside, or their navigation cuts would block his way in.
    // The test also needs him alive, so a death in the doorway holds the passage.
    auto inside = Engine::WaitUntil([this] { return PlayerInCurrentRoom(); });
    co_await inside;
    const bool finalRoom = room->id == maxRoomId;
    if (finalRoom) {
        Raise(showEnterRoomUI);
        if (toggleJoystickEvent)
            toggleJoystickEvent->Raise(false);
        for (const auto& handle : room->enemies) {
            if (Enemy* enemy = handle.Get(); enemy && enemy->Alive())
                enemy->DoInvisible(kFinalRoomEntrance);
        }
        if (Player* hero = player.Get())
            hero->DoInvisible(kFinalRoomEntrance);
        // The same constant goes to DoInvisible above, so the wait and that effect are given equal
        // time.
        co_await Engine::WaitForSeconds(kFinalRoomEntrance);
    }
    co_await Engine::WaitForSeconds(kRoomEntranceSettle);
    // Comes before the rooms behind are deactivated: a shared door deactivated first would ignore
    // CloseDoor(true) and shut without its sound.
    EnterRoom(*room);
    for (const RoomConfig& behind : roomConfigs) {
        // Ids follow the order of play: on entering room 3, the doors of rooms 1 and 2 are
        // deactivated, including those they share with room 3, which keeps only its doors leading
        // on.
        if (behind.id < room->id)
            DeactivateRoom(behind);
    }
    if (finalRoom && toggleJoystickEvent)
        toggleJoystickEvent->Raise(true);
    isTransitioning = false;
}

void MapController::EnterRoom(const RoomConfig& room) {
    for (const auto& handle : room.doors) {
        if (Door* door = handle.Get())
            door->CloseDoor(true);
    }
    if (selectedSkillType && level)
        selectedSkillType->ClearAndAddRange(level->GetSkillTypes(room.id));
    enemyDrop = level ? level->GetDropItem(room.id) : nullptr;
    dropGiven_ = false;
    popupInRoomClosed = false;
}

void MapController::DeactivateRoom(const RoomConfig& room) {
    for (const auto& handle : room.doors) {
        if (Door* door = handle.Get())
            door->Deactivate();
    }
}

// Rooms that touch both contain their common edge, and the earlier one in the list wins: if one
// ends and the next starts at x = 10, a point at x = 10 belongs to the first.
RoomConfig* MapController::GetRoomAtPosition(const Engine::Vector3& position) {
    for (RoomConfig& room : roomConfigs) {
        if (room.Contains(position))
            return &room;
    }
    return nullptr;
}

bool MapController::PlayerInCurrentRoom() const {
    const Player* hero = LivingPlayer();
    return hero && currentRoom && currentRoom->Contains(hero->transform().position());
}

// ---- Listeners

void MapController::OnPlayerChanged(Engine::Handle<Player> hero) {
    player = hero;
}

void MapController::OnPopupInRoomClosed() {
    popupInRoomClosed = true;
}

// ---- The end of the run

void MapController::OnWinLevel() {
    if (!level)
        return;
    level->SetWon(true);
    // The last stage has no Next, so the saved id stays as it is.
    if (level->Next && currentLevelId)
        currentLevelId->SetValue(level->Next->id);
    // ListRewards replaces the whole list, so it comes before the bonus gold is added, and the
    // popup is raised only when the list is complete.
    ListRewards(level->TakeWinReward());
    GetBonusGoldInLevel(level->winReward);
    Raise(showWinPopupEvent);
    if (vibrate && vibrate->Value())
        Engine::Haptics::Play(Engine::HapticPreset::Success);
}

void MapController::OnLoseLevel() {
    if (!level)
        return;
    // Same order as for a win, but the won flag and the saved stage id are left alone.
    ListRewards(level->TakeLoseReward());
    GetBonusGoldInLevel(level->loseReward);
    Raise(showLosePopupEvent);
}

void MapController::ListRewards(const std::vector<RewardData>& granted) {
    if (rewardCollection)
        rewardCollection->ClearAndAddRange(granted);
}

void MapController::GetBonusGoldInLevel(RewardConfig* reward) {
    if (!goldBonusInLevel || !reward)
        return;
    // The variable holds the run's total. With 120 collected and 80 granted at an earlier end, 40
    // is due; a repeat without new gold gives 0 and returns.
    const float earned = goldBonusInLevel->Value() - grantedBonusGold_;
    if (earned == 0.0f)
        return;
    grantedBonusGold_ = goldBonusInLevel->Value();
    const RewardData gold{.Type = RewardType::Gold, .Value = earned};
    reward->Take({gold});
    if (rewardCollection)
        rewardCollection->Add(gold);
}

void MapController::Reflect(Engine::Registry& registry) {
    // cleared and coverObject are not registered: they are run-time state that Initialize sets up
    // again.
    registry.Record<RoomConfig>("Torvask::RoomConfig")
        .Field("id", &RoomConfig::id)
        .Field("enemies", &RoomConfig::enemies)
        .Field("doors", &RoomConfig::doors)
        .Field("laserTraps", &RoomConfig::laserTraps)
        .Field("center", &RoomConfig::center)
        .Field("minX", &RoomConfig::minX)
        .Field("maxX", &RoomConfig::maxX)
        .Field("minZ", &RoomConfig::minZ)
        .Field("maxZ", &RoomConfig::maxZ)
        .Field("offsetCamY", &RoomConfig::offsetCamY);
    registry.Class<MapController, Kelvane::Core::BaseMono>("Torvask::MapController")
        .Field("roomConfigs", &MapController::roomConfigs)
        .Field("selectedSkillType", &MapController::selectedSkillType)
        .Field("rewardCollection", &MapController::rewardCollection)
        .Field("doors", &MapController::doors)
        .Field("showWinPopupEvent", &MapController::showWinPopupEvent)
        .Field("showLosePopupEvent", &MapController::showLosePopupEvent)
        .Field("toggleJoystickEvent", &MapController::toggleJoystickEvent)
        .Field("roomCoverMaterial", &MapController::roomCoverMaterial)
        .Field("showSelectSkillPopup", &MapController::showSelectSkillPopup)
        .Field("showEnterRoomUI", &MapController::showEnterRoomUI)
        .Field("vibrate", &MapController::vibrate)
        .Field("drawMapPath", &MapController::drawMapPath)
        .Field("drawMiniMapItem", &MapController::drawMiniMapItem)
        .Field("drawMinimapWall", &MapController::drawMinimapWall)
        .Field("currentLevelId", &MapController::currentLevelId)
        .Field("goldBonusInLevel", &MapController::goldBonusInLevel)
        .Method("OnPlayerChanged", &MapController::OnPlayerChanged)
        .Method("OnPopupInRoomClosed", &MapController::OnPopupInRoomClosed)
        .Method("OnLoseLevel", &MapController::OnLoseLevel);
}

}  // namespace Torvask
