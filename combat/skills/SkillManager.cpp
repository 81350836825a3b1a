/*
 * Builds skill offers and reward pools by filtering the authored lists on the current state of
 * each skill or weapon. GetRandomSkill does the real work: it takes the stage from
 * GetCurrentStage, narrows the skills to candidates, draws one for each type and then fills the
 * remaining places. The other queries are single passes that keep list order and skip null slots.
 * The results point at the shared assets, so a list built earlier does not follow later changes of
 * state.
 */
#include "combat/skills/SkillManager.h"

#include <algorithm>

#include "combat/characters/Chance.h"
#include "combat/skills/SkillCollections.h"
#include "combat/weapons/WeaponSkill.h"
#include "engine/math/Random.h"
#include "engine/reflect/Registry.h"
#include "engine/text/Parse.h"
#include "engine/text/Strings.h"
#include "framework/variables/Variables.h"

namespace Torvask {

void SkillManager::Initialize() {
    BaseSO::Initialize();
    for (Skill* skill : skills) {
        if (skill)
            skill->Initialize();
    }
}

// "Forest_3" splits into "Forest" and "3" and gives 3; "Forest" alone has a single part and gives
// 1. Further parts after the second are ignored.
int SkillManager::GetCurrentStage() const {
    if (!currentLevel)
        return 1;
    const std::string value = currentLevel->Value();
    if (value.empty())
        return 1;
    const std::vector<std::string> parts = Engine::Strings::Split(value, '_');
    if (parts.size() < 2)
        return 1;
    int stage = 1;
    // The fallback is returned as a literal, so whatever a failed parse leaves in stage does not
    // matter.
    return Engine::Strings::TryParseInt(parts[1], stage) ? stage : 1;
}

namespace {

// Moves one entry across, so the same entry cannot be drawn again. The index must be in range, and
// the copy is made before the erase shifts the later entries down.
void TakeAt(std::vector<Skill*>& from, size_t index, std::vector<Skill*>& into) {
    into.push_back(from[index]);
    from.erase(from.begin() + static_cast<std::ptrdiff_t>(index));
}

int WeightOf(const Skill& skill) {
    return skill.Activated && skill.limitType == SkillLimitType::Limited ? 5 : 1;
}

}  // namespace

std::vector<Skill*> SkillManager::GetRandomSkill(int count) const {
    std::vector<Skill*> result;
    if (count <= 0)
        return result;
    const int stage = GetCurrentStage();

    // Without a type selection the fixed list decides alone: stageCondition and the weights play
    // no part in this branch.
    if (!selectedSkillType || selectedSkillType->Count() == 0) {
        if (!selectedSkill)
            return result;
        for (Skill* skill : selectedSkill->list) {
            if (static_cast<int>(result.size()) == count)
                break;
            if (skill && skill->CanActivate())
                result.push_back(skill);
        }
        return result;
    }

    std::vector<Skill*> candidates;
    for (Skill* skill : skills) {
        if (skill && selectedSkillType->Contains(skill->type) && skill->CanActivate() && skill->stageCondition <= stage)
            candidates.push_back(skill);
    }
    // When the candidates do not exceed the count, all are returned in list order and nothing is
    // drawn. Past this point there are more candidates than places.
    if (count >= static_cast<int>(candidates.size()))
        return candidates;

    // Types are gathered from the candidates, not from the selection, so each one listed has at
    // least one candidate and a total weight of at least 1.
    std::vector<SkillType> types;
    for (const Skill* skill : candidates) {
        if (std::find(types.begin(), types.end(), skill->type) == types.end())
            types.push_back(skill->type);
    }
    // Each type gets a rolled key and the lowest keys stay. The number of skills in a type does
    // not affect its chance: one with a single candidate competes equally with one that has ten.
    if (static_cast<int>(types.size()) > count) {
        std::vector<std::pair<float, SkillType>> keyed;
        for (SkillType type : types)
            keyed.emplace_back(Roll(), type);
        std::stable_sort(keyed.begin(), keyed.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
        types.clear();
        for (int i = 0; i < count; ++i)
            types.push_back(keyed[static_cast<size_t>(i)].second);
    }

    for (SkillType type : types) {
        int total = 0;
        for (const Skill* skill : candidates) {
            if (skill->type == type)
                total += WeightOf(*skill);
        }
        // Weights 5, 1 and 1 make a total of 7. A draw of 0 to 4 falls below zero on the first
        // skill; a draw of 5 reaches 0 there, which is not enough, then -1 on the second, which is
        // taken.
        int drawn = Engine::Random::Range(0, total);
        for (size_t i = 0; i < candidates.size(); ++i) {
            if (candidates[i]->type != type)
                continue;
            drawn -= WeightOf(*candidates[i]);
            if (drawn < 0) {
                TakeAt(candidates, i, result);
                // Exactly one pick for each type; TakeAt has also just shifted the entries this
                // loop is indexing.
                break;
            }
        }
    }

    // The rest is filled without weights, from what the type picks left over. The emptiness test
    // keeps Range from being asked for an index into nothing.
    while (static_cast<int>(result.size()) < count && !candidates.empty())
        TakeAt(candidates, static_cast<size_t>(Engine::Random::Range(0, static_cast<int>(candidates.size()))), result);
    return result;
}

std::vector<Skill*> SkillManager::GetNextActivatedSkill() const {
    std::vector<Skill*> result;
    for (Skill* skill : skills) {
        if (skill && skill->CanActivate())
            result.push_back(skill);
    }
    return result;
}

std::vector<Skill*> SkillManager::GetAvailableSkills() const {
    std::vector<Skill*> result;
    for (Skill* skill : skills) {
        // The cast also leaves out classes derived from WeaponSkill.
        if (skill && !skill->Unlocked() && !dynamic_cast<WeaponSkill*>(skill))
            result.push_back(skill);
    }
    return result;
}

std::vector<WeaponSkill*> SkillManager::GetLockedWeaponSkills() const {
    std::vector<WeaponSkill*> result;
    for (WeaponSkill* weapon : weapons) {
        if (weapon && !weapon->Unlocked())
            result.push_back(weapon);
    }
    return result;
}

std::vector<WeaponSkill*> SkillManager::GetAvailableWeaponCard() const {
    std::vector<WeaponSkill*> result;
    for (WeaponSkill* weapon : weapons) {
        if (!weapon || weapon->IsMaxed())
            continue;
        // A weapon with 7 cards and a cost of 10 is added three times, for 7, 8 and 9, so a
        // uniform draw from the pool favours weapons that miss more cards.
        for (int card = weapon->Card(); card < weapon->CardCost(); ++card)
            result.push_back(weapon);
    }
    return result;
}

bool SkillManager::ShouldShowUpgradeWeaponNoti() const {
    return std::any_of(weapons.begin(), weapons.end(),
                       [](const WeaponSkill* weapon) { return weapon && weapon->CanUpgrade(); });
}

bool SkillManager::ShouldShowNewSkillNoti() const {
    return std::any_of(skills.begin(), skills.end(), [](const Skill* skill) { return skill && skill->IsNew(); });
}

void SkillManager::SetAllUnnew() {
    for (Skill* skill : skills) {
        if (skill)
            skill->SetIsNew(false);
    }
    for (WeaponSkill* weapon : weapons) {
        if (weapon)
            weapon->SetIsNew(false);
    }
}

void SkillManager::Reflect(Engine::Registry& registry) {
    registry.Class<SkillManager, Kelvane::Core::BaseSO>("Torvask::SkillManager")
        .Field("skills", &SkillManager::skills)
        .Field("sideWeaponSkills", &SkillManager::sideWeaponSkills)
        .Field("weapons", &SkillManager::weapons)
        .Field("selectedSkillType", &SkillManager::selectedSkillType)
        .Field("selectedSkill", &SkillManager::selectedSkill)
        .Field("currentLevel", &SkillManager::currentLevel);
}

}  // namespace Torvask
