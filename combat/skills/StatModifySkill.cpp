/*
 * Scales clones of the authored modifiers by the skill's level, leaving the authored ones
 * untouched. The first Activate makes the clones and later ones rescale them; Initialize,
 * Deactivate and OnCasterCleanUp all end in DropCopies.
 */
#include "combat/skills/StatModifySkill.h"

#include "combat/stats/StatModifier.h"
#include "engine/content/Asset.h"
#include "engine/reflect/Registry.h"

namespace Torvask {

namespace {
// At level 3 an Add of 5 gives 15, while a MultAdaptive of 1.5 gives 0.5 × 3 + 1 = 2.5, so only
// the part above 1 grows.
float Scaled(const StatModifier& authored, int level) {
    const float times = static_cast<float>(level);
    if (authored.modifyOperator == StatModifyOperator::MultAdaptive)
        return (authored.modifyValue - 1.0f) * times + 1.0f;
    return authored.modifyValue * times;
}
}  // namespace

void StatModifySkill::Initialize() {
    Skill::Initialize();
    DropCopies();
}

void StatModifySkill::Activate(ISkillCaster* caster) {
    Skill::Activate(caster);
    if (copies_.empty()) {
        // A null slot stays null, so copies_[i] always matches modifiers[i]. The unscaled value
        // equals Scaled at level 1.
        for (const StatModifier* authored : modifiers)
            copies_.push_back(authored ? Engine::CloneAsset(*authored) : nullptr);
    } else {
        for (size_t i = 0; i < copies_.size(); ++i) {
            if (!copies_[i])
                continue;
            // Taken out before its value changes; the loop below puts it back.
            copies_[i]->DeactivateTemp();
            copies_[i]->modifyValue = Scaled(*modifiers[i], CurrentLevel);
        }
    }
    for (StatModifier* copy : copies_) {
        if (copy)
            copy->ActivateTemp();
    }
}

void StatModifySkill::Deactivate() {
    Skill::Deactivate();
    DropCopies();
}

void StatModifySkill::OnCasterCleanUp() {
    Skill::OnCasterCleanUp();
    DropCopies();
}

void StatModifySkill::DropCopies() {
    for (StatModifier* copy : copies_) {
        if (!copy)
            continue;
        // Layers hold plain pointers, so a copy must leave before it is released.
        copy->DeactivateTemp();
        Engine::ReleaseClone(copy);
    }
    copies_.clear();
}

void StatModifySkill::Reflect(Engine::Registry& registry) {
    registry.Class<StatModifySkill, Skill>("Torvask::StatModifySkill").Field("modifiers", &StatModifySkill::modifiers);
}

}  // namespace Torvask
