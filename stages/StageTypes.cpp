/*
 * Gathers the registration of the stage types in one call: each type describes its own fields and
 * methods in its Reflect function, and RegisterTypes passes the same registry to them one after
 * another. It keeps no state of its own. A new stage type needs its header included above and a
 * call added here, since nothing in this function finds types by itself.
 */
#include "stages/StageTypes.h"

#include "stages/account/AdventureData.h"
#include "stages/arena/Barrel.h"
#include "stages/arena/EndlessGround.h"
#include "stages/arena/Fence.h"
#include "stages/arena/FenceDropper.h"
#include "stages/camera/CameraConfig.h"
#include "stages/camera/CameraFollow.h"
#include "stages/chapter/Chapter.h"
#include "stages/chapter/ChapterPlayController.h"
#include "stages/chapter/ChapterSpawner.h"
#include "stages/chapter/Chapters.h"
#include "stages/effects/LevelSelectButton.h"
#include "stages/effects/SceneEffects.h"
#include "stages/levels/Level.h"
#include "stages/levels/Levels.h"
#include "stages/map/Door.h"
#include "stages/map/DoorPassTrigger.h"
#include "stages/map/MapController.h"
#include "stages/minimap/CameraController.h"
#include "stages/minimap/DrawMapPath.h"
#include "stages/minimap/DrawMiniMapItem.h"
#include "stages/minimap/DrawMinimapWall.h"
#include "stages/props/EnterRoomUI.h"
#include "stages/props/LaserTrap.h"
#include "stages/props/RoomTransitionPoint.h"
#include "stages/props/WoodenBox.h"
#include "stages/rewards/ChestData.h"
#include "stages/rewards/RewardConfig.h"
#include "stages/run/GameLauncher.h"
#include "stages/run/GamePlayController.h"

namespace Torvask::Stages {

void RegisterTypes(Engine::Registry& registry) {
    CameraConfig::Reflect(registry);
    RewardConfig::Reflect(registry);
    ChestData::Reflect(registry);
    AdventureData::Reflect(registry);
    CameraFollow::Reflect(registry);
    LaserTrap::Reflect(registry);
    WoodenBox::Reflect(registry);
    RoomTransitionPoint::Reflect(registry);
    EnterRoomUI::Reflect(registry);
    DrawMinimapWall::Reflect(registry);
    DrawMiniMapItem::Reflect(registry);
    DrawMapPath::Reflect(registry);
    CameraController::Reflect(registry);
    DoorPassTrigger::Reflect(registry);
    Door::Reflect(registry);
    MapController::Reflect(registry);
    Level::Reflect(registry);
    Levels::Reflect(registry);
    GamePlayController::Reflect(registry);
    GameLauncher::Reflect(registry);
    LevelSelectButton::Reflect(registry);
    // SelectLevelUI has no header of its own in the list above; its declaration arrives through
    // one of the included headers. The same holds for Log, FenceDropperItem and
    // ChapterRewardConfig, so removing an include that looks unused can break these calls.
    SelectLevelUI::Reflect(registry);
    EndlessGround::Reflect(registry);
    // Log is a stage type here, not a logging call.
    Log::Reflect(registry);
    Fence::Reflect(registry);
    FenceDropperItem::Reflect(registry);
    FenceDropper::Reflect(registry);
    Barrel::Reflect(registry);
    ChapterRewardConfig::Reflect(registry);
    Chapter::Reflect(registry);
    Chapters::Reflect(registry);
    ChapterSpawner::Reflect(registry);
    ChapterPlayController::Reflect(registry);
    // A free function instead of a type's own Reflect, called with the same registry.
    ReflectSceneEffects(registry);
}

}  // namespace Torvask::Stages
