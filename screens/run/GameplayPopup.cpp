/*
 * Keeps the run's HUD in step with the hero and the stage. A change of hero schedules a rebuild of
 * the side-weapon buttons, which are created hidden, and Tick then decides each frame which of
 * them show. The two halves share sideWeaponButtons, whose handles let Tick skip buttons that a
 * rebuild has destroyed.
 */
#include "screens/run/GameplayPopup.h"

#include "combat/characters/Player.h"
#include "combat/weapons/SideWeaponButton.h"
#include "combat/weapons/SideWeaponSkill.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/reflect/Registry.h"
#include "framework/ui/popups/BasePopupController.h"
#include "framework/utils/BehaviourExtension.h"
#include "screens/run/PauseGamePopup.h"
#include "stages/levels/Level.h"
#include "stages/levels/Levels.h"

namespace Torvask::UI {

using ShowAction = Kelvane::UI::Popups::BasePopupController::ShowAction;

void GameplayPopup::Tick() {
    BasePopup::Tick();
    for (const auto& handle : sideWeaponButtons) {
        SideWeaponButton* button = handle.Get();
        SideWeaponSkill* skill = button ? button->Skill() : nullptr;
        // Using keeps the button up after the last charge is spent: with Amount 0 and Using true
        // it still shows, and it hides once the use ends.
        if (skill)
            button->gameObject().SetActive(skill->Amount > 0 || skill->Using);
    }
    Engine::GameObject* button = mapButton.Get();
    if (!button || !levels)
        return;
    // Without a current level the map button keeps the state it last had.
    if (const Level* current = levels->CurrentLevel())
        button->SetActive(current->MapUnlocked());
}

void GameplayPopup::OnPauseClicked() {
    if (Controller)
        Controller->Show<PauseGamePopup>(true, ShowAction::PauseCurrent);
}

void GameplayPopup::OnPlayerChanged(Engine::Handle<Player> player) {
    if (!player)
        return;
    // The handle is captured instead of a raw pointer because the hero may be destroyed during the
    // wait. In that case no rebuild happens and the existing buttons stay.
    Kelvane::Utils::BehaviourExtension::Delay(*this, kRebuildDelay, true, [this, player] {
        if (Player* hero = player.Get())
            RebuildSideWeapons(*hero);
    });
}

void GameplayPopup::RebuildSideWeapons(Player& player) {
    Engine::Transform* parent = container.Get();
    if (!parent || !sideWeapon)
        return;
    // Every child goes, so the container must hold nothing but these buttons. Counting down, for
    // example 2, 1, 0 for three children, keeps the remaining indices valid even if a child leaves
    // the list at once.
    for (int i = parent->childCount() - 1; i >= 0; --i)
        Engine::Destroy(&parent->GetChild(i)->gameObject());
    for (SideWeaponSkill* skill : player.sideWeapons) {
        Engine::GameObject* made = Engine::Instantiate(sideWeapon->gameObject(), parent);
        auto* button = made->GetComponent<SideWeaponButton>();
        button->Setup(skill);
        // Hidden until the next Tick has looked at the weapon's charges, so a button without
        // charges doesn't flash up.
        made->SetActive(false);
        sideWeaponButtons.emplace_back(button);
    }
}

void GameplayPopup::Reflect(Engine::Registry& registry) {
    registry.Class<GameplayPopup, Kelvane::UI::Popups::BasePopup>("Torvask::UI::GameplayPopup")
        .Field("levels", &GameplayPopup::levels)
        .Field("container", &GameplayPopup::container)
        .Field("sideWeapon", &GameplayPopup::sideWeapon)
        .Field("mapButton", &GameplayPopup::mapButton)
        .Method("OnPauseClicked", &GameplayPopup::OnPauseClicked)
        .Method("OnPlayerChanged", &GameplayPopup::OnPlayerChanged);
}

}  // namespace Torvask::UI
