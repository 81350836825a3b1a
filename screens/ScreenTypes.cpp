#include "screens/ScreenTypes.h"

#include "screens/common/Star.h"
#include "screens/run/GamePopupController.h"
#include "screens/run/GameplayPopup.h"
#include "screens/run/GetNewSkillPopup.h"
#include "screens/run/LosePopup.h"
#include "screens/run/MapPopup.h"
#include "screens/run/NewSkillPopup.h"
#include "screens/run/PauseGamePopup.h"
#include "screens/run/RewardItem.h"
#include "screens/run/RunEndPopup.h"
#include "screens/run/SelectSkillItem.h"
#include "screens/run/SelectSkillPopup.h"
#include "screens/run/WinPopup.h"
#include "screens/run/hud/EnemyHpBar.h"
#include "screens/run/hud/FlashFx.h"
#include "screens/run/hud/KillCounter.h"
#include "screens/run/hud/PlayerStatBar.h"
#include "screens/run/hud/SkillSlots.h"
#include "screens/run/hud/UltimateBtn.h"

namespace Torvask::UI {

void RegisterTypes(Engine::Registry& registry) {
    Star::Reflect(registry);
    GamePopupController::Reflect(registry);
    GameplayPopup::Reflect(registry);
    PlayerStatBar::Reflect(registry);
    EnemyHpBar::Reflect(registry);
    KillCounter::Reflect(registry);
    LevelIndex::Reflect(registry);
    SkillSlot::Reflect(registry);
    SkillSlots::Reflect(registry);
    UltimateBtn::Reflect(registry);
    FlashFx::Reflect(registry);
    SelectSkillItem::Reflect(registry);
    SelectSkillPopup::Reflect(registry);
    PauseGamePopup::Reflect(registry);
    RewardItem::Reflect(registry);
    RunEndPopup::Reflect(registry);
    WinPopup::Reflect(registry);
    LosePopup::Reflect(registry);
    MapPopup::Reflect(registry);
    MapFoundPopup::Reflect(registry);
    NewSkillPopup::Reflect(registry);
    WeaponBlueprintPopup::Reflect(registry);
    RewardRevealPopup::Reflect(registry);
}

}  // namespace Torvask::UI
