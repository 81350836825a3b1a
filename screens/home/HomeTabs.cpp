/*
 * Opens the home scene on its first tab and animates the tab bar's buttons between a normal and a
 * selected look. Selecting and deselecting both go through ShowLook, which swaps two objects at
 * once and moves width, scale and height over the same duration. The tweens are all bound to the
 * button, so one Kill stops them together, both before a new look starts and at clean-up.
 */
#include "screens/home/HomeTabs.h"

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/reflect/Registry.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/LayoutElement.h"

namespace Torvask::UI {

void Tab::Reflect(Engine::Registry& registry) {
    registry.Class<Tab, Kelvane::UI::Tabs::BaseTab>("Torvask::UI::Tab");
}

void TabController::Initialize() {
    BaseTabController::Initialize();
    // Show comes after the base has initialized, since it works on what the base has prepared.
    Show(kFirstTab);
}

void TabController::Reflect(Engine::Registry& registry) {
    registry.Class<TabController, Kelvane::UI::Tabs::BaseTabController>("Torvask::UI::TabController");
}

void TabButton::Setup() {
    BaseTabButton::Setup();
    // Only the two objects are switched here; width, scale and position keep their authored values
    // until the button is first selected or deselected.
    if (Engine::GameObject* object = big.Get())
        object->SetActive(false);
    if (Engine::GameObject* object = small.Get())
        object->SetActive(true);
}

void TabButton::OnSelected() {
    ShowLook(true, selectedFlexibleWidth, selectedScale, selectedY);
}

void TabButton::OnDeselected() {
    ShowLook(false, normalFlexibleWidth, normalScale, normalY);
}

void TabButton::ShowLook(bool selectedLook, float flexibleWidth, float scale, float y) {
    // Tweens of the previous look may still be running. Left alive, they would write to the same
    // width, scale and position as the new ones and pull them towards the old targets.
    Engine::Tweens::Kill(this);
    if (Engine::GameObject* object = big.Get())
        object->SetActive(selectedLook);
    if (Engine::GameObject* object = small.Get())
        object->SetActive(!selectedLook);
    if (Engine::LayoutElement* cell = layoutElement.Get()) {
        // The cell's flexible height stays as it is.
        Engine::Tweens::To<float>(
            *this, [cell] { return cell->flexibleWidth(); },
            [cell](const float& width) { cell->SetFlexibleWidth(width); }, flexibleWidth, duration);
    }
    if (Engine::Transform* look = icon.Get()) {
        // The scale is read from x alone and written to all three axes, so the icon stays uniform.
        // Because the start is the current value, a change of mind does not jump: if growth from 1
        // to 1.2 is cut off at 1.1, the way back begins at 1.1.
        Engine::Tweens::To<float>(
            *this, [look] { return look->localScale().x; },
            [look](const float& s) {
                look->SetLocalScale({s, s, s});
            },
            scale, duration);
        Engine::Tweens::To<float>(
            *this, [look] { return look->localPosition().y; },
            [look](const float& at) {
                // The position is read afresh at each step and only y is replaced, so changes made
                // to x or z meanwhile are kept.
                Engine::Vector3 position = look->localPosition();
                position.y = at;
                look->SetLocalPosition(position);
            },
            y, duration);
    }
}

void TabButton::CleanUp() {
    BaseTabButton::CleanUp();
    // The tween callbacks hold plain pointers to the layout element and the icon, so they must not
    // run on once the button is cleaned up.
    Engine::Tweens::Kill(this);
}

void TabButton::Reflect(Engine::Registry& registry) {
    registry.Class<TabButton, Kelvane::UI::Tabs::BaseTabButton>("Torvask::UI::TabButton")
        .Field("duration", &TabButton::duration)
        .Field("normalScale", &TabButton::normalScale)
        .Field("selectedScale", &TabButton::selectedScale)
        .Field("normalY", &TabButton::normalY)
        .Field("selectedY", &TabButton::selectedY)
        .Field("icon", &TabButton::icon)
        .Field("normalFlexibleWidth", &TabButton::normalFlexibleWidth)
        .Field("selectedFlexibleWidth", &TabButton::selectedFlexibleWidth)
        .Field("layoutElement", &TabButton::layoutElement)
        .Field("big", &TabButton::big)
        .Field("small", &TabButton::small);
}

void ReflectHomeTabs(Engine::Registry& registry) {
    Tab::Reflect(registry);
    TabController::Reflect(registry);
    TabButton::Reflect(registry);
    using Kelvane::UI::Popups::BasePopup;
    // These four register just a name and their base, with no fields or methods.
    registry.Class<TabPopup, BasePopup>("Torvask::UI::TabPopup");
    registry.Class<HomePopup, BasePopup>("Torvask::UI::HomePopup");
    registry.Class<MissionPopup, BasePopup>("Torvask::UI::MissionPopup");
    registry.Class<SettingsPopup, BasePopup>("Torvask::UI::SettingsPopup");
}

}  // namespace Torvask::UI
