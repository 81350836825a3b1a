/*
 * Sets gold from a text field and unlocks progress in bulk, each handler acting on its own manager
 * or list and doing nothing when that is not assigned. The weapon and level handlers change their
 * entries first and then save once at the end, while the skill tree is left wholly to
 * EvolveManager.
 */
#include "screens/developer/DebugHomePopup.h"

#include <algorithm>

#include "combat/progression/EvolveManager.h"
#include "combat/skills/SkillManager.h"
#include "combat/weapons/WeaponSkill.h"
#include "engine/reflect/Registry.h"
#include "engine/ui/InputField.h"
#include "framework/storage/GameData.h"
#include "framework/variables/Variables.h"
#include "screens/developer/NumberField.h"
#include "stages/levels/Level.h"
#include "stages/levels/Levels.h"

namespace Torvask::UI {

void DebugHomePopup::BeforeShow(const std::any& data) {
    BasePopup::BeforeShow(data);
    ClearNumberField(goldField);
}

void DebugHomePopup::OnClickGetGold() {
    float number = 0.0f;
    // The number replaces the balance instead of adding to it: typing 500 with 2000 held leaves
    // 500.
    if (gold && ReadNumberField(goldField, number))
        gold->SetValue(number);
}

// A weapon whose upgrades cost 12 cards goes from 5 held to 12, while one with 20 held keeps 20.
void DebugHomePopup::UnlockAllWeaponAndSkill() {
    if (!skillManager)
        return;
    for (WeaponSkill* weapon : skillManager->weapons) {
        if (!weapon)
            continue;
        weapon->Unlock();
        // Cards already held are kept: a count below what the upgrades cost is raised to it, never lowered.
        weapon->SetCard(std::max(weapon->Card(), weapon->CardsToMax()));
        for (Skill* skill : weapon->supportSkill) {
            if (skill)
                skill->Unlock();
        }
        // Raised last, so listeners see the weapon with its unlock, cards and support skills
        // already updated.
        weapon->OnChangedEvent.Invoke();
    }
    Kelvane::DataStorage::GameData::Save();
}

void DebugHomePopup::UnlockAllSkillTree() {
    if (evolveManager)
        evolveManager->UnlockAll();
}

void DebugHomePopup::UnlockAllLevel() {
    if (!levels)
        return;
    // Empty slots are skipped, and levels already won are simply set as won again.
    for (Level* level : levels->levels) {
        if (level)
            level->SetWon(true);
    }
    Kelvane::DataStorage::GameData::Save();
}

void DebugHomePopup::Reflect(Engine::Registry& registry) {
    registry.Class<DebugHomePopup, Kelvane::UI::Popups::BasePopup>("Torvask::UI::DebugHomePopup")
        .Field("goldField", &DebugHomePopup::goldField)
        .Field("gold", &DebugHomePopup::gold)
        .Field("skillManager", &DebugHomePopup::skillManager)
        .Field("evolveManager", &DebugHomePopup::evolveManager)
        .Field("levels", &DebugHomePopup::levels)
        .Method("OnClickGetGold", &DebugHomePopup::OnClickGetGold)
        .Method("UnlockAllWeaponAndSkill", &DebugHomePopup::UnlockAllWeaponAndSkill)
        .Method("UnlockAllSkillTree", &DebugHomePopup::UnlockAllSkillTree)
        .Method("UnlockAllLevel", &DebugHomePopup::UnlockAllLevel);
}

}  // namespace Torvask::UI
