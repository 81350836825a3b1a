/*
 * Gives each home popup an operation without parameters that names its type and leaves the showing
 * itself to the base controller. Popups that open over the current one pass true with DoNothing,
 * the two full picks (class and chapter) pass false with PauseCurrent, and the tab bar passes
 * false with DoNothing. As no operation hands data on, a popup has to find its subject itself.
 * Reflection registers the operations by name, which lets authored events and buttons reach them.
 */
#include "screens/home/HomePopupController.h"

#include "engine/reflect/Registry.h"
#include "screens/chapters/SelectChapterPopup.h"
#include "screens/home/ArtifactScreens.h"
#include "screens/home/DailyRewardScreens.h"
#include "screens/home/HeroScreens.h"
#include "screens/home/HomeTabs.h"
#include "screens/home/MissionScreens.h"
#include "screens/home/RewardPopup.h"
#include "screens/home/WeaponScreens.h"
#ifdef TORVASK_DEVELOPER_TOOLS
#include "screens/developer/DebugHomePopup.h"
#endif

namespace Torvask::UI {

void HomePopupController::Initialize() {
    BasePopupController::Initialize();
    // The base is initialized first because Show relies on it. The tab bar is the first popup
    // here, so there is no earlier one to pause.
    Show<TabPopup>(false, ShowAction::DoNothing);
}

#ifdef TORVASK_DEVELOPER_TOOLS
void HomePopupController::ShowDebugHomePopup() {
    Show<DebugHomePopup>(true, ShowAction::DoNothing);
}
#endif

void HomePopupController::ShowRewardPopup() {
    Show<RewardPopup>(true, ShowAction::DoNothing);
}

void HomePopupController::ShowSelectClassPopup() {
    // PauseCurrent concerns the popup that is showing when the pick opens, here normally the tab
    // bar; the overlays below leave it as it is.
    Show<SelectClassPopup>(false, ShowAction::PauseCurrent);
}

void HomePopupController::ShowSettingsPopup() {
    Show<SettingsPopup>(true, ShowAction::DoNothing);
}

void HomePopupController::ShowMissionPopup() {
    Show<MissionPopup>(true, ShowAction::DoNothing);
}

void HomePopupController::ShowAchievementPopup() {
    Show<AchievementPopup>(true, ShowAction::DoNothing);
}

void HomePopupController::ShowDailyRewardPopup() {
    Show<DailyRewardPopup>(true, ShowAction::DoNothing);
}

void HomePopupController::ShowOfflinePopup() {
    Show<OfflinePopup>(true, ShowAction::DoNothing);
}

void HomePopupController::ShowUpgradeWeaponPopup() {
    Show<UpgradeWeaponPopup>(true, ShowAction::DoNothing);
}

void HomePopupController::ShowArtifactPopup() {
    Show<ArtifactPopup>(true, ShowAction::DoNothing);
}

void HomePopupController::ShowGetHeroPiecePopup() {
    // The class is not passed along: the popup has its own ClassVariable for it, so that variable
    // must hold the right class before this runs.
    Show<GetHeroPiecePopup>(true, ShowAction::DoNothing);
}

void HomePopupController::ShowUnlockHeroPopup() {
    Show<UnlockHeroPopup>(true, ShowAction::DoNothing);
}

void HomePopupController::ShowSelectChapterPopup() {
    Show<SelectChapterPopup>(false, ShowAction::PauseCurrent);
}

void HomePopupController::Reflect(Engine::Registry& registry) {
    // The registration is kept in a variable so that the conditional method can be added between
    // two statements; a single chain could not be split this cleanly.
    auto type = registry.Class<HomePopupController, Kelvane::UI::Popups::BasePopupController>(
        "Torvask::UI::HomePopupController");
#ifdef TORVASK_DEVELOPER_TOOLS
    type.Method("ShowDebugHomePopup", &HomePopupController::ShowDebugHomePopup);
#endif
    // The strings are separate from the C++ names, so renaming a method here leaves authored data
    // that uses the string intact, while changing a string does not.
    type.Method("ShowRewardPopup", &HomePopupController::ShowRewardPopup)
        .Method("ShowSelectClassPopup", &HomePopupController::ShowSelectClassPopup)
        .Method("ShowSettingsPopup", &HomePopupController::ShowSettingsPopup)
        .Method("ShowMissionPopup", &HomePopupController::ShowMissionPopup)
        .Method("ShowAchievementPopup", &HomePopupController::ShowAchievementPopup)
        .Method("ShowDailyRewardPopup", &HomePopupController::ShowDailyRewardPopup)
        .Method("ShowOfflinePopup", &HomePopupController::ShowOfflinePopup)
        .Method("ShowUpgradeWeaponPopup", &HomePopupController::ShowUpgradeWeaponPopup)
        .Method("ShowArtifactPopup", &HomePopupController::ShowArtifactPopup)
        .Method("ShowGetHeroPiecePopup", &HomePopupController::ShowGetHeroPiecePopup)
        .Method("ShowUnlockHeroPopup", &HomePopupController::ShowUnlockHeroPopup)
        .Method("ShowSelectChapterPopup", &HomePopupController::ShowSelectChapterPopup);
}

}  // namespace Torvask::UI
