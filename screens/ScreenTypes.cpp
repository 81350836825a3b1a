/*
 * Collects the registration of the game's screens, popups, HUD parts and home widgets in one
 * function. Each call hands the same registry to a type's static Reflect or to a free Reflect
 * function, which describes what content may use. The developer tools are treated in two steps:
 * their names are declared in every build, but their headers and Reflect calls are compiled only
 * with TORVASK_DEVELOPER_TOOLS.
 */
#include "screens/ScreenTypes.h"

#include "engine/reflect/Registry.h"

#include "screens/chapters/ChapterReward.h"
#include "screens/chapters/ChapterSelectButton.h"
#include "screens/chapters/SelectChapterPopup.h"
#include "screens/common/Star.h"
#include "screens/home/ArtifactScreens.h"
#include "screens/home/DailyRewardScreens.h"
#include "screens/home/EvolveScreens.h"
#include "screens/home/FightTab.h"
#include "screens/home/HeroScreens.h"
#include "screens/home/HomeLauncher.h"
#include "screens/home/HomePopupController.h"
#include "screens/home/HomeTabs.h"
#include "screens/home/MissionScreens.h"
#include "screens/home/RewardPopup.h"
#include "screens/home/SettingItem.h"
#include "screens/home/ShopScreens.h"
#include "screens/home/TabBadges.h"
#include "screens/home/TopBarWidgets.h"
#include "screens/home/WeaponScreens.h"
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
#include "screens/run/SpinItem.h"
#include "screens/run/SpinPopup.h"
#include "screens/run/WinPopup.h"
#include "screens/run/hud/ArenaHud.h"
#include "screens/run/hud/EnemyHpBar.h"
#include "screens/run/hud/FlashFx.h"
#include "screens/run/hud/KillCounter.h"
#include "screens/run/hud/PlayerStatBar.h"
#include "screens/run/hud/SkillSlots.h"
#include "screens/run/hud/UltimateBtn.h"
#ifdef TORVASK_DEVELOPER_TOOLS
#include "screens/developer/CheatTool.h"
#include "screens/developer/DebugGamePlayPopup.h"
#include "screens/developer/DebugHomePopup.h"
#endif

namespace Torvask::UI {

void RegisterTypes(Engine::Registry& registry) {
    // Defining a Reflect function registers nothing by itself. A new screen type needs its header
    // included above and its own call in this list, or a call inside one of the grouped functions
    // used below.
    Star::Reflect(registry);
    GamePopupController::Reflect(registry);
    GameplayPopup::Reflect(registry);
    PlayerStatBar::Reflect(registry);
    EnemyHpBar::Reflect(registry);
    KillCounter::Reflect(registry);
    // LevelIndex has no include of its own name, and neither have SkillSlot, TimerUI, ExpBar or
    // BossIncoming; they arrive through the other headers. An include that seems to match no call
    // may therefore still be needed.
    LevelIndex::Reflect(registry);
    SkillSlot::Reflect(registry);
    SkillSlots::Reflect(registry);
    UltimateBtn::Reflect(registry);
    FlashFx::Reflect(registry);
    TimerUI::Reflect(registry);
    ExpBar::Reflect(registry);
    BossIncoming::Reflect(registry);
    // The chest widget goes in ahead of ChapterReward, whose three chest fields refer to it.
    ChestChapterReward::Reflect(registry);
    ChapterReward::Reflect(registry);
    ChapterSelectButton::Reflect(registry);
    SelectChapterPopup::Reflect(registry);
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
    HomeLauncher::Reflect(registry);
    HomePopupController::Reflect(registry);
    // A free function, not a static member of one type; the shop, weapon, artifact, evolve, hero,
    // mission and daily reward screens are called in the same way.
    ReflectHomeTabs(registry);
    EvolveTabButtonNoti::Reflect(registry);
    ArtifactTabButtonNoti::Reflect(registry);
    WeaponTabButtonNoti::Reflect(registry);
    FightTabButtonNoti::Reflect(registry);
    ShopTabButtonNoti::Reflect(registry);
    ReflectShopScreens(registry);
    FightTab::Reflect(registry);
    ReflectWeaponScreens(registry);
    ReflectArtifactScreens(registry);
    ReflectEvolveScreens(registry);
    ReflectHeroScreens(registry);
    RewardPopup::Reflect(registry);
    ReflectMissionScreens(registry);
    ReflectDailyRewardScreens(registry);
    SettingItem::Reflect(registry);
    CurrencyBar::Reflect(registry);
    AdventureExpBar::Reflect(registry);
    LevelUpGiftBox::Reflect(registry);
    SpinItem::Reflect(registry);
    SpinPopup::Reflect(registry);

    // The developer tools exist only in development builds; every build knows their names, so that content using
    // them outside developer-only content is refused as such.
    for (const char* name :
         {"Kelvane::DebugUtils::CheatTool", "Torvask::DebugGamePlayPopup", "Torvask::UI::DebugHomePopup"})
        registry.DeclareDeveloperType(name);
#ifdef TORVASK_DEVELOPER_TOOLS
    // These calls need the same condition as the developer includes at the top, since the types
    // are not declared without them. A new tool needs three entries: its include, its name in the
    // list above, which is compiled in every build, and its Reflect call here.
    Kelvane::DebugUtils::CheatTool::Reflect(registry);
    DebugGamePlayPopup::Reflect(registry);
    DebugHomePopup::Reflect(registry);
#endif
}

}  // namespace Torvask::UI
