/*
 * Fills a row of slots from a skill collection whenever the row is enabled. SkillSlots pairs slots
 * with groups by index, and each SkillSlot shows its group's activated skill or falls back to the
 * empty look. Nothing here listens for changes, so a skill gained while the row stays enabled
 * appears at the next enable.
 */
#include "screens/run/hud/SkillSlots.h"

#include <utility>

#include "combat/skills/Skill.h"
#include "combat/skills/SkillCollections.h"
#include "combat/skills/SkillGroup.h"
#include "engine/core/GameObject.h"
#include "engine/reflect/Registry.h"
#include "engine/render/Sprite.h"
#include "engine/ui/Image.h"
#include "screens/common/Star.h"

namespace Torvask::UI {

void SkillSlot::Setup(SkillGroup* group) {
    if (group) {
        // Only an activated skill replaces the one held. With no group, or a group with none
        // activated, the slot keeps its current skill and empties only if that is unset.
        if (Skill* activated = group->GetActivated())
            skill = activated;
    }
    if (!skill) {
        Deactivate();
        return;
    }
    if (Engine::Image* image = icon.Get()) {
        // Deactivate may have hidden the icon earlier, so it is switched on again here.
        image->gameObject().SetActive(true);
        image->SetSprite(skill->icon);
    }
}

void SkillSlot::Deactivate() {
    // The background returns to the plain sprite.
    if (Engine::Image* image = bg.Get())
        image->SetSprite(bgSprite);
    if (Engine::Image* image = icon.Get())
        image->gameObject().SetActive(false);
    for (const auto& star : stars) {
        if (star)
            star->gameObject().SetActive(false);
    }
}

void SkillSlot::Reflect(Engine::Registry& registry) {
    registry.Class<SkillSlot, Kelvane::Core::BaseMono>("Torvask::UI::SkillSlot")
        .Field("bgSprite", &SkillSlot::bgSprite)
        .Field("bgSpriteEvolved", &SkillSlot::bgSpriteEvolved)
        .Field("bg", &SkillSlot::bg)
        .Field("icon", &SkillSlot::icon)
        .Field("stars", &SkillSlot::stars);
}

void SkillSlots::DoEnable() {
    BaseMono::DoEnable();
    // A named empty list gives the reference below something that outlives the loop when no
    // collection is set.
    const std::vector<SkillGroup*> none;
    const std::vector<SkillGroup*>& groups = collection ? std::as_const(*collection).List() : none;
    for (size_t i = 0; i < slots.size(); ++i) {
        if (SkillSlot* slot = slots[i].Get())
            slot->Setup(i < groups.size() ? groups[i] : nullptr);
    }
}

void SkillSlots::Reflect(Engine::Registry& registry) {
    registry.Class<SkillSlots, Kelvane::Core::BaseMono>("Torvask::UI::SkillSlots")
        .Field("collection", &SkillSlots::collection)
        .Field("slots", &SkillSlots::slots);
}

}  // namespace Torvask::UI
