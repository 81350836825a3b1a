#pragma once

#include <vector>

#include "combat/skills/Skill.h"
#include "framework/core/BaseSO.h"

namespace Torvask {

// The skills that are the levels of one ability, first to last.
class SkillGroup : public Kelvane::Core::BaseSO {
public:
    SkillLimitType limitType = SkillLimitType::Limited;
    bool playerAvailable = true;
    std::vector<Skill*> skills;
    Skill* conditionalActivateSkill = nullptr;

    // Every skill joins the group and is initialised, in order.
    void Initialize() override;
    bool CanActivate() const;
    // Any skill of the group is active.
    bool Activated() const;
    // The first active skill, or null.
    Skill* GetActivated() const;
    // The first skill when none is active; else the one after the first active one (null after the last).
    Skill* GetNextLevel() const;
    // A Limited group whose last skill is active.
    bool Maxed() const;

    static void Reflect(Engine::Registry& registry);
};

}  // namespace Torvask
