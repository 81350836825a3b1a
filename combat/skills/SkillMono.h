#pragma once

#include "framework/core/BaseMono.h"

namespace Engine {
class Registry;
}

namespace Torvask {

class Skill;

// The pooled ticking object of an active skill: every tick it runs the skill's frame update. Timed sequences of the
// skill run on it, so they stop with it.
class SkillMono : public Kelvane::Core::BaseMono {
public:
    Skill* GetSkill() const { return skill_; }
    void SetSkill(Skill* skill) { skill_ = skill; }

    void Tick() override;

    static void Reflect(Engine::Registry& registry);

private:
    Skill* skill_ = nullptr;
};

}  // namespace Torvask
