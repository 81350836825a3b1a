#pragma once

#include <vector>

#include "combat/skills/Skill.h"
#include "framework/core/BaseSO.h"

namespace Kelvane::Variables {
class StringVariable;
}

namespace Torvask {

class SkillCollection;
class SkillTypeCollection;
class WeaponSkill;

// The skills a run can offer: resets them when a run starts, draws the skill offer after a room is cleared or a
// chest or capsule is picked up, and tells the weapons tab what is new.
class SkillManager : public Kelvane::Core::BaseSO {
public:
    std::vector<Skill*> skills;
    // Authored, read by nothing.
    std::vector<Skill*> sideWeaponSkills;
    // Every main weapon.
    std::vector<WeaponSkill*> weapons;
    // What the next offer draws from: types (room entry, chests) or a fixed list (capsules).
    SkillTypeCollection* selectedSkillType = nullptr;
    SkillCollection* selectedSkill = nullptr;
    // The current stage id: a name, "_" and the stage number.
    Kelvane::Variables::StringVariable* currentLevel = nullptr;

    // Initialize on every skill, in order.
    void Initialize() override;
    // Up to `count` skills, none twice: one weighted pick for each selected type (an owned Limited skill weighs 5,
    // others 1; when there are more types than `count`, `count` types are drawn), then uniform picks of any type.
    // With no type selected, the fixed list: at most `count` of it, in order, without skills that cannot activate.
    std::vector<Skill*> GetRandomSkill(int count) const;
    // The stage number of currentLevel's second "_" part; 1 when it is missing or not a number.
    int GetCurrentStage() const;
    // The skills that can be activated now, in order.
    std::vector<Skill*> GetNextActivatedSkill() const;
    // The pool of skill rewards: skills not unlocked yet, main weapons left out.
    std::vector<Skill*> GetAvailableSkills() const;
    // The pool of weapon rewards: weapons not unlocked yet.
    std::vector<WeaponSkill*> GetLockedWeaponSkills() const;
    // The pool of blueprint rewards: each weapon as often as cards are still missing for its next upgrade, so every
    // card drawn can be granted; a maxed weapon, or one holding the cards it needs, is absent.
    std::vector<WeaponSkill*> GetAvailableWeaponCard() const;
    const std::vector<WeaponSkill*>& Weapons() const { return weapons; }
    bool ShouldShowUpgradeWeaponNoti() const;
    bool ShouldShowNewSkillNoti() const;
    // Every skill and weapon is no longer new (not saved).
    void SetAllUnnew();

    static void Reflect(Engine::Registry& registry);
};

}  // namespace Torvask
