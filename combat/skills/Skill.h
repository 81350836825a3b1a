#pragma once

#include <climits>
#include <string>

#include "engine/core/Handle.h"
#include "framework/core/BaseSO.h"

namespace Engine {
class Registry;
class Sprite;
}  // namespace Engine

namespace Torvask {

class ISkillCaster;
class SkillGroup;
class SkillMono;

enum class SkillType { Stat = 0, Resource = 1, SideWeapon = 2, SideWeaponResource = 3, Weapon = 4, WeaponResource = 5 };
enum class SkillLimitType { Limited = 0, Unlimited = 1 };

// An ability of a run, activated on a caster. Activating it again raises its in-run level; while active a pooled
// SkillMono ticks it. It follows its caster: a win or a death deactivates it, a revive activates it again at level 1,
// the caster's return to the pool forgets it. The asset holds the run-time state; whether it is unlocked for good and
// new to the player is saved under its id.
class Skill : public Kelvane::Core::BaseSO {
public:
    std::string title;
    std::string desc;
    Engine::Sprite* icon = nullptr;
    SkillType type = SkillType::Stat;
    SkillLimitType limitType = SkillLimitType::Limited;
    int maxLevel = 1;
    bool unlockedByDefault = true;
    // Must be active on the caster before this one can be taken.
    Skill* conditionalActivateSkill = nullptr;
    // The lowest stage number at which the offer shows it.
    int stageCondition = 1;
    SkillMono* skillMonoPrefab = nullptr;

    // Run-time state.
    SkillGroup* Group = nullptr;
    bool Activated = false;
    int CurrentLevel = 0;
    ISkillCaster* Caster() const { return caster_.Get(); }
    SkillMono* Mono() const { return skillMono_.Get(); }

    bool Unlocked() const;
    void SetUnlocked(bool unlocked);
    bool IsNew() const;
    void SetIsNew(bool isNew);
    int MaxLevel() const { return limitType == SkillLimitType::Unlimited ? INT_MAX : maxLevel; }
    // The condition skill (if any) is active, the skill is unlocked, and a Limited one is below its cap.
    virtual bool CanActivate() const;

    void Initialize() override;
    // Unlocks for good (marked new) and saves; nothing when already unlocked.
    virtual void Unlock();
    virtual void Activate(ISkillCaster* caster);
    virtual void Deactivate();
    // Every frame while active, from its SkillMono.
    virtual void DoUpdate() {}
    virtual void OnCasterWin();
    virtual void OnCasterDead();
    virtual void OnCasterRevive();
    virtual void OnCasterCleanUp();

    static void Reflect(Engine::Registry& registry);

private:
    void Unsubscribe(ISkillCaster& caster, bool cleanUpToo);
    // Stops the sequences on the ticking object and returns it to the pool.
    void ReleaseMono();

    Engine::Handle<ISkillCaster> caster_;
    Engine::Handle<SkillMono> skillMono_;
};

}  // namespace Torvask
