#pragma once

#include "framework/ui/popups/BasePopupController.h"

namespace Engine {
class Registry;
}

namespace Torvask::UI {

// The popups of the home scene: the tab bar first and at the bottom, without animation; the others over it. Each
// show operation is the authored response to an event or a button.
class HomePopupController : public Kelvane::UI::Popups::BasePopupController {
public:
    void Initialize() override;

#ifdef TORVASK_DEVELOPER_TOOLS
    // The developer panel, over what shows.
    void ShowDebugHomePopup();
#endif
    void ShowRewardPopup();
    void ShowSelectClassPopup();
    void ShowSettingsPopup();
    void ShowMissionPopup();
    void ShowAchievementPopup();
    void ShowDailyRewardPopup();
    void ShowOfflinePopup();
    void ShowUpgradeWeaponPopup();
    void ShowArtifactPopup();
    void ShowGetHeroPiecePopup();
    void ShowUnlockHeroPopup();
    void ShowSelectChapterPopup();

    static void Reflect(Engine::Registry& registry);
};

}  // namespace Torvask::UI
