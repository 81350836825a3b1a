#pragma once

#include <vector>

#include "combat/characters/Character.h"
#include "combat/progression/HeroStats.h"
#include "engine/core/Coroutine.h"
#include "engine/core/Handle.h"
#include "engine/platform/Haptics.h"
#include "framework/variables/BaseVariable.h"
#include "framework/variables/VariableListeners.h"

namespace Engine {
class AudioClip;
class Registry;
}  // namespace Engine
namespace Kelvane::Events {
class Event;
}
namespace Kelvane::Variables {
class BooleanVariable;
class InputHandlerDataVariable;
class IntegerVariable;
class TransformVariable;
}  // namespace Kelvane::Variables

namespace Torvask {

class Artifacts;
class ClassVariable;
class DropItem;
class ILevels;
class EvolveManager;
class Player;
class PlayerStat;
class SideWeaponSkill;
class SkillCollection;
class SkillTypeCollection;
class StatModifier;
class WeaponSkill;

// The variable holding the current hero, set whenever it is enabled; enemies, skills, rewards and the interface reach
// the hero through it.
class PlayerVariable : public Kelvane::Variables::BaseVariable<Engine::Handle<Player>> {};
using PlayerEventResponse = Engine::CallbackList<Engine::Handle<Player>>;
class PlayerVariableListener
    : public Kelvane::Variables::BaseVariableListener<Engine::Handle<Player>, PlayerVariable, PlayerEventResponse> {};

// The hero: every stat is the combat value of its stat set. It walks by the joystick through its agent, carries
// the equipped main weapons in slots around itself, dies and comes back by itself while revives are left (3 s
// invincible), and ends the run with a win or a loss, after which it neither moves nor takes damage.
class Player : public Character {
public:
    PlayerStat* stat = nullptr;
    // What the player owns between runs, applied to the stat set at every run start.
    EvolveManager* evolveManager = nullptr;
    Artifacts* artifacts = nullptr;
    ClassVariable* selectedClass = nullptr;
    // Added to the revive stat's combat layer at each revive, taking one away.
    StatModifier* reviveMinusOne = nullptr;
    std::vector<WeaponSkill*> weapons;
    std::vector<SideWeaponSkill*> sideWeapons;
    Kelvane::Variables::InputHandlerDataVariable* input = nullptr;
    PlayerVariable* player = nullptr;
    Kelvane::Variables::TransformVariable* cameraTarget = nullptr;
    Kelvane::Variables::BooleanVariable* vibrate = nullptr;
    Kelvane::Variables::IntegerVariable* newSkillCount = nullptr;
    Kelvane::Variables::IntegerVariable* newWeaponBlueprintCount = nullptr;
    // The stage list: a map picked up marks the current stage's map found.
    ILevels* levels = nullptr;
    // What the next skill offer draws from: a weapon chest or a capsule picked up sets them.
    SkillTypeCollection* selectedSkillType = nullptr;
    SkillCollection* selectedSkill = nullptr;
    Kelvane::Events::Event* loseEvent = nullptr;
    Kelvane::Events::Event* showNewSkillPopup = nullptr;
    Kelvane::Events::Event* showWeaponBlueprintPopup = nullptr;
    Kelvane::Events::Event* showSelectSkillPopup = nullptr;
    Kelvane::Events::Event* showMiniMapPopup = nullptr;
    Engine::AudioClip* winAudio = nullptr;
    Engine::AudioClip* lootItemAudio = nullptr;

    // Run-time state.
    bool Win = false;
    bool endGame = false;

    // ---- Stats from the stat set (the Character setters do not change what these read)
    float Hp() const override;
    void SetHp(float value) override;
    float HpRatio() const { return Hp() / MaxHp(); }
    float MaxHp() const override;
    float MoveSpeed() const override;
    float Damage() const override;
    float Defence() const override;
    float CriticalRate() const override;
    float CriticalDamage() const override;
    float Regen() const override;
    float Block() const override;
    float LifeSteal() const override;
    float GoldBonus() const;
    // The revive stat rounded, halves to even.
    int Revive() const override;
    float KatanaLonger() const override;
    float KatanaDoubleDamage() const override;
    float KatanaBleed() const override;
    float PistolGhostTrigger() const override;
    float PistolRichochet() const override;
    float PistolHeadshot() const override;
    float SmgSpeedSpray() const override;
    float SmgExplode() const override;
    float SmgSlowshot() const override;
    float ShotgunPalletStorm() const override;
    float ShotgunRepel() const override;
    float ShotgunBurn() const override;
    float RocketLauncherBlastRadius() const override;
    float RocketLauncherShockWave() const override;
    float RocketLauncherInferno() const override;
    float GoldBonusPerKill() const override;
    float GoldBonusPerClearedRoom() const override;

    // ---- Lifecycle and the run
    void BindVariable() override;
    void DoEnable() override;
    void DoDisable() override;
    // Back to the local origin, the skeleton shown, set up as a character, nothing won or held yet.
    void Initialize() override;
    // Alive; the stat set rebuilt from the evolve steps, the artifacts and the selected class (RebuildHeroStats),
    // the class's level-up bonuses counted from the run's first level; health full. The multipliers are not used.
    void ResetStats(float mulAtk, float mulHp) override;
    void InitStateMachine() override;
    // Initialize, then Activate, every main weapon and then every side weapon, in order.
    void SetupSkills();
    void OnMaxHpChanged(float before, float after);
    void OnClearedRoom();
    void HealFood();
    void RegenAmount(float value);
    void OnWin();
    void OnLose();
    // Walks to the point and goes back to Idle there (door passage).
    void DoForceMove(const Engine::Vector3& targetPosition);
    // What a collected drop item does: a skill or a blueprint opens its popup and counts; a weapon chest offers
    // weapons; the map is marked found and shown; a capsule offers its own skills. Every kind plays the selection
    // haptic and the loot sound.
    void Pickup(DropItem& item);

    // ---- Movement
    void Move();
    void Move(Engine::Vector3 dir, float speed);
    void Move(Engine::Transform* target);
    void MoveKnockBack() override;
    // Direction := the joystick's value on the ground plane.
    void UpdateDirection();
    void UpdateDirection(const Engine::Vector3& dir) { Direction = dir; }
    void ResetPath();

    // ---- Hits and death
    IDamageTaker* GetNearestEnemy(std::span<IDamageTaker* const> except, const Engine::Vector3& pos, float maxRadius,
                                  bool wallHack) override;
    void TakeDamage(DamageData hit) override;
    void OnTakeDamage() override;
    void DoDie() override;
    void OnDead() override;
    void TriggerOnDeadEvent() override;
    void DoRevive() override;

    // Slots from 1: one weapon at the cast origin, two a unit to its left and right, more on a unit circle.
    Engine::Vector3 GetWeaponPostion(int index) const override;

    // The forced move of the door passage (a timed sequence on the player).
    Engine::Coroutine ForceMoveTo(Engine::Vector3 target);
    bool InForceMove() const;

    static void Reflect(Engine::Registry& registry);

private:
    void Vibrate(Engine::HapticPreset preset) const;

    CombatLevelUps levelUps_;
};

}  // namespace Torvask
