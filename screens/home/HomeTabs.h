#pragma once

#include "engine/core/Handle.h"
#include "framework/ui/popups/BasePopup.h"
#include "framework/ui/tabs/BaseTab.h"
#include "framework/ui/tabs/BaseTabButton.h"
#include "framework/ui/tabs/BaseTabController.h"

namespace Engine {
class GameObject;
class LayoutElement;
class Registry;
class Transform;
}  // namespace Engine

namespace Torvask::UI {

// A page of the home tab bar. The shop page is a plain one; the others are the game's tabs.
class Tab : public Kelvane::UI::Tabs::BaseTab {
public:
    static void Reflect(Engine::Registry& registry);
};

// The home tab bar's controller: the scene opens on tab 1 (the fight tab).
class TabController : public Kelvane::UI::Tabs::BaseTabController {
public:
    static constexpr int kFirstTab = 1;

    void Initialize() override;

    static void Reflect(Engine::Registry& registry);
};

// A button of the home tab bar: selected, its cell widens and its icon grows and rises; each change tweens from where
// the look stands, stopping the tweens still running.
class TabButton : public Kelvane::UI::Tabs::BaseTabButton {
public:
    float duration = 0.2f;
    float normalScale = 1.0f;
    float selectedScale = 1.5f;
    float normalY = 0.0f;
    float selectedY = 35.0f;
    Engine::Handle<Engine::Transform> icon;
    float normalFlexibleWidth = 1.0f;
    float selectedFlexibleWidth = 1.93f;
    Engine::Handle<Engine::LayoutElement> layoutElement;
    Engine::Handle<Engine::GameObject> big;
    Engine::Handle<Engine::GameObject> small;

    void Setup() override;
    void OnSelected() override;
    void OnDeselected() override;
    void CleanUp() override;

    static void Reflect(Engine::Registry& registry);

private:
    void ShowLook(bool selectedLook, float flexibleWidth, float scale, float y);
};

// The popups of the home scene whose content is wholly authored: the tab bar with its pages, a plain home popup, the
// missions and the settings.
class TabPopup : public Kelvane::UI::Popups::BasePopup {};
class HomePopup : public Kelvane::UI::Popups::BasePopup {};
class MissionPopup : public Kelvane::UI::Popups::BasePopup {};
class SettingsPopup : public Kelvane::UI::Popups::BasePopup {};

void ReflectHomeTabs(Engine::Registry& registry);

}  // namespace Torvask::UI
