/*
 * Treats an ordered list of skills as the levels of one ability. The group stores no level of its
 * own: every question about progress is answered by scanning the Activated flags of its skills, so
 * the answer follows their state at once.
 */
#include "combat/skills/SkillGroup.h"

#include "engine/reflect/Registry.h"

namespace Torvask {

void SkillGroup::Initialize() {
    BaseSO::Initialize();
    for (Skill* skill : skills) {
        if (!skill)
            continue;
        // The back link is set before the skill's own Initialize runs.
        skill->Group = this;
        skill->Initialize();
    }
}

bool SkillGroup::CanActivate() const {
    return !conditionalActivateSkill || conditionalActivateSkill->Activated;
}

bool SkillGroup::Activated() const {
    return GetActivated() != nullptr;
}

Skill* SkillGroup::GetActivated() const {
    for (Skill* skill : skills) {
        if (skill && skill->Activated)
            return skill;
    }
    return nullptr;
}

// With three skills and the second active, i is 1 and the third is returned; with the third
// active, 3 < 3 fails and the result is null.
Skill* SkillGroup::GetNextLevel() const {
    for (size_t i = 0; i < skills.size(); ++i) {
        if (skills[i] && skills[i]->Activated)
            return i + 1 < skills.size() ? skills[i + 1] : nullptr;
    }
    return skills.empty() ? nullptr : skills.front();
}

bool SkillGroup::Maxed() const {
    if (limitType == SkillLimitType::Unlimited)
        return false;
    // The emptiness test must come first, because back() on an empty vector is undefined.
    return !skills.empty() && skills.back() && skills.back()->Activated;
}

void SkillGroup::Reflect(Engine::Registry& registry) {
    registry.Class<SkillGroup, Kelvane::Core::BaseSO>("Torvask::SkillGroup")
        .Field("limitType", &SkillGroup::limitType)
        .Field("playerAvailable", &SkillGroup::playerAvailable)
        .Field("skills", &SkillGroup::skills)
        .Field("conditionalActivateSkill", &SkillGroup::conditionalActivateSkill)
        .Check("skills", [](const SkillGroup& group, std::string& reason) {
            reason = "a skill group needs at least one skill";
            return !group.skills.empty();
        });
}

}  // namespace Torvask
