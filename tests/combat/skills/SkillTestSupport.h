/*
 * Gives skill tests a cooldown skill that records its own cycle and a factory for skills that are
 * ready to activate.
 */
#pragma once

#include <string>
#include <vector>

#include "combat/skills/CooldownSkill.h"
#include "combat/skills/Skill.h"
#include "combat/skills/SkillMono.h"
#include "engine/core/Time.h"
#include "tests/combat/support/CombatTest.h"

namespace Torvask::Testing {

// A cooldown skill whose use lasts `useDuration` seconds of game time; notes when each use starts and ends.
class TestCooldownSkill : public CooldownSkill {
public:
    float useDuration = 0.5f;
    std::vector<float> uses, stops;
    int updates = 0;

    void DoUse() override {
        CooldownSkill::DoUse();
        // Stamped in game time, so a paused game does not lengthen the recorded use.
        uses.push_back(Engine::Time::time());
        started_ = Engine::Time::time();
    }
    void StopUse() override {
        CooldownSkill::StopUse();
        stops.push_back(Engine::Time::time());
    }
    void DoUpdate() override {
        ++updates;
        CooldownSkill::DoUpdate();
        // Checked after the base update, so a use that starts in this very update has run for zero
        // seconds and ends in a later one.
        if (Using && Engine::Time::time() - started_ >= useDuration)
            DoStopUse();
    }

private:
    float started_ = 0;
};

class SkillTest : public CombatTest {
protected:
    template <class T = Skill>
    T* NewSkill(const std::string& name, SkillType type = SkillType::Stat, int maxLevel = 1) {
        T* skill = Keep<T>(name);
        // The name doubles as the id, so skills in one test need different names.
        skill->id = name;
        skill->type = type;
        skill->maxLevel = maxLevel;
        skill->pools = pools;
        skill->skillMonoPrefab = Engine::Content::FindPrefab("skills/SkillMono")->GetComponent<SkillMono>();
        // Runs before the caller gets the skill, so fields a test sets afterwards are not seen by
        // this call.
        skill->Initialize();
        return skill;
    }
};

}  // namespace Torvask::Testing
