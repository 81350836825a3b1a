/*
 * Joins the hero's stats, input, agent and state machine into the character the player controls.
 * Combat values are read from the stat asset, and while the hero is enabled a change of maximum
 * health rescales current health. endGame is the switch for the run: set by a win or a loss, it
 * makes the Move calls, damage, death and regeneration do nothing until a revive or Initialize
 * clears it. DoDie leads into the dead state, while OnDead raises the death event and, with no
 * revive left, the lose event too.
 */
#include "combat/characters/Player.h"

#include <cmath>

#include "combat/characters/CharacterAgentController.h"
#include "combat/characters/PlayerStates.h"
#include "combat/drops/DropItem.h"
#include "combat/drops/ILevels.h"
#include "combat/progression/Artifacts.h"
#include "combat/progression/EvolveManager.h"
#include "combat/progression/ProgressionVariables.h"
#include "combat/skills/SkillCollections.h"
#include "combat/stats/PlayerStat.h"
#include "combat/stats/Stat.h"
#include "combat/stats/StatModifier.h"
#include "combat/weapons/SideWeaponSkill.h"
#include "combat/weapons/WeaponSkill.h"
#include "engine/anim/SkeletalAnimation.h"
#include "engine/audio/AudioClip.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/math/Mathf.h"
#include "engine/math/Quaternion.h"
#include "engine/reflect/Registry.h"
#include "engine/tween/Tweens.h"
#include "framework/events/Channels.h"
#include "framework/events/PlayAudioEvent.h"
#include "framework/input/InputHandlerDataVariable.h"
#include "framework/variables/Variables.h"

namespace Torvask {

namespace {
// A stat slot left empty reads as 0, which for Revive means no revive left.
float Combat(const Stat* stat) {
    return stat ? stat->CombatValue : 0.0f;
}
}  // namespace

// ---- Stats

float Player::Hp() const {
    return stat->hp->Value();
}
void Player::SetHp(float value) {
    stat->hp->SetValue(value);
}
float Player::MaxHp() const {
    return Combat(stat->maxHp);
}
float Player::MoveSpeed() const {
    return Combat(stat->moveSpeed);
}
float Player::Damage() const {
    return Combat(stat->damage);
}
float Player::Defence() const {
    return Combat(stat->defence);
}
float Player::CriticalRate() const {
    return Combat(stat->criticalRate);
}
float Player::CriticalDamage() const {
    return Combat(stat->criticalDamage);
}
float Player::Regen() const {
    return Combat(stat->regen);
}
float Player::Block() const {
    return Combat(stat->block);
}
float Player::LifeSteal() const {
    return Combat(stat->lifeSteal);
}
float Player::GoldBonus() const {
    return Combat(stat->goldBonus);
}
int Player::Revive() const {
    // Rounded to the nearest whole number, so 0.9 still counts as one revive.
    return Engine::Mathf::RoundToInt(Combat(stat->revive));
}
float Player::KatanaLonger() const {
    return Combat(stat->katanaLonger);
}
float Player::KatanaDoubleDamage() const {
    return Combat(stat->katanaDoubleDamage);
}
float Player::KatanaBleed() const {
    return Combat(stat->katanaBleed);
}
float Player::PistolGhostTrigger() const {
    return Combat(stat->pistolGhostTrigger);
}
float Player::PistolRichochet() const {
    return Combat(stat->pistolRichochet);
}
float Player::PistolHeadshot() const {
    return Combat(stat->pistolHeadshot);
}
float Player::SmgSpeedSpray() const {
    return Combat(stat->smgSpeedSpray);
}
float Player::SmgExplode() const {
    return Combat(stat->smgExplode);
}
float Player::SmgSlowshot() const {
    return Combat(stat->smgSlowshot);
}
float Player::ShotgunPalletStorm() const {
    return Combat(stat->shotgunPalletStorm);
}
float Player::ShotgunRepel() const {
    return Combat(stat->shotgunRepel);
}
float Player::ShotgunBurn() const {
    return Combat(stat->shotgunBurn);
}
float Player::RocketLauncherBlastRadius() const {
    return Combat(stat->rocketLauncherBlastRadius);
}
float Player::RocketLauncherShockWave() const {
    return Combat(stat->rocketLauncherShockWave);
}
float Player::RocketLauncherInferno() const {
    return Combat(stat->rocketLauncherInferno);
}
float Player::GoldBonusPerKill() const {
    return Combat(stat->goldBonusPerKill);
}
float Player::GoldBonusPerClearedRoom() const {
    return Combat(stat->goldBonusPerClearedRoom);
}

// ---- Lifecycle and the run

void Player::BindVariable() {
    Character::BindVariable();
    if (player)
        player->SetValue(Engine::Handle<Player>(this));
    if (cameraTarget)
        cameraTarget->SetValue(Engine::Handle<Engine::Transform>(&transform()));
}

// Add and Listen here are undone in DoDisable; a listener left behind would go on rescaling health
// for a disabled hero.
void Player::DoEnable() {
    Character::DoEnable();
    stat->maxHp->OnChanged.Add(this, &Player::OnMaxHpChanged);
    levelUps_.Listen(stat->level);
}

void Player::DoDisable() {
    Character::DoDisable();
    stat->maxHp->OnChanged.Remove(this, &Player::OnMaxHpChanged);
    levelUps_.StopListening();
}

// With 50 of 100 health, a maximum raised to 150 gives 50 / 100 * 150 = 75.
void Player::OnMaxHpChanged(float before, float after) {
    // Health keeps its share of the maximum; from a maximum of 0 there is no share to keep.
    if (before != 0)
        SetHp(Hp() / before * after);
}

void Player::Initialize() {
    transform().SetLocalPosition(Engine::Vector3::zero());
    transform().SetLocalRotation(Engine::Quaternion::identity());
    transform().SetLocalScale(Engine::Vector3::one());
    if (Engine::SkeletalAnimation* skeleton = animator.Get())
        skeleton->gameObject().SetActive(true);
    Character::Initialize();
    // Clearing endGame lets Move, TakeDamage and DoDie work again after a run that ended.
    endGame = false;
    Win = false;
    SetWeaponCount(0);
    if (newSkillCount)
        newSkillCount->SetValue(0);
    if (newWeaponBlueprintCount)
        newWeaponBlueprintCount->SetValue(0);
}

// The two multipliers are ignored: the hero's stats are rebuilt from evolve, artifact and class
// data, and the class may be null. Health is filled last, because MaxHp must read the rebuilt
// value and a change of the maximum can itself rescale health through OnMaxHpChanged.
void Player::ResetStats(float /*mulAtk*/, float /*mulHp*/) {
    SetAlive(true);
    Class* heroClass = selectedClass ? selectedClass->Value() : nullptr;
    RebuildHeroStats(*stat, evolveManager, artifacts, heroClass);
    levelUps_.Reset(heroClass, stat->level->Value());
    SetHp(MaxHp());
}

// ChangeState picks a state by its type, so a new hero state has to be added here before Build.
void Player::InitStateMachine() {
    stateMachine.Add<PlayerIdleState>(*this);
    stateMachine.Add<PlayerMoveState>(*this);
    stateMachine.Add<PlayerDeadState>(*this);
    stateMachine.Add<PlayerKnockBackState>(*this);
    stateMachine.Add<PlayerStunState>(*this);
    stateMachine.Add<PlayerForceMoveState>(*this);
    stateMachine.Add<PlayerFreezeState>(*this);
    stateMachine.Build();
    stateMachine.ChangeState<PlayerIdleState>();
}

void Player::SetupSkills() {
    for (WeaponSkill* weapon : weapons) {
        if (!weapon)
            continue;
        weapon->Initialize();
        weapon->Activate(this);
    }
    for (SideWeaponSkill* sideWeapon : sideWeapons) {
        if (!sideWeapon)
            continue;
        sideWeapon->Initialize();
        sideWeapon->Activate(this);
    }
}

void Player::OnClearedRoom() {
    if (gold)
        gold->SetValue(gold->Value() + GoldBonusPerClearedRoom());
}

void Player::HealFood() {
    // Meat 20 with a bonus of 1.5 heals 30; if either stat is missing or 0, the amount is 0.
    Heal(Combat(stat->meat) * Combat(stat->meatBonus), true, false);
}

// The value is a share of the maximum, not points: 0.05 with a maximum of 200 heals 10.
void Player::RegenAmount(float value) {
    if (value > 0 && !endGame)
        Heal(MaxHp() * value, false, true);
}

void Player::OnWin() {
    // Raised while the hero hasn't yet been marked as not alive, since SetAlive(false) comes
    // after. A win then shuts down movement the way a loss does, without going through DoDie.
    TriggerOnWinEvent();
    SetAlive(false);
    endGame = true;
    Win = true;
    if (CharacterAgentController* agent = agentController.Get()) {
        agent->Stop();
        agent->SetAgentActive(false);
    }
    PlayAnim(danceAnim, true, 1.5f, false);
    if (winAudio && playAudioEvent)
        playAudioEvent->Raise(winAudio);
}

void Player::OnLose() {
    if (CharacterAgentController* agent = agentController.Get()) {
        agent->Stop();
        agent->SetAgentActive(false);
    }
    SetAlive(false);
    endGame = true;
}

void Player::DoForceMove(const Engine::Vector3& targetPosition) {
    stateMachine.ChangeState<PlayerForceMoveState>(targetPosition);
}

// The target is taken by value, because the coroutine goes on after the caller has moved on and a
// reference could dangle by then. The hero turns toward it once, at the start of the walk.
Engine::Coroutine Player::ForceMoveTo(Engine::Vector3 target) {
    PlayAnim(walkAnim, true, 1.0f, false);
    if (CharacterAgentController* agent = agentController.Get())
        agent->MovePosition(target, MoveSpeed(), 0.01f);
    Direction = (target - Position()).normalized();
    Rotate();
    auto arrived = Engine::WaitUntil([this] {
        // Looked up anew on each check, so an agent that is gone during the walk ends the wait and
        // the hero returns to Idle.
        const CharacterAgentController* agent = agentController.Get();
        return !agent || agent->IsReachDestination(0.3f);
    });
    co_await arrived;
    stateMachine.ChangeState<PlayerIdleState>();
}

bool Player::InForceMove() const {
    return dynamic_cast<const PlayerForceMoveState*>(stateMachine.CurrentState()) != nullptr;
}

// ---- Movement

void Player::UpdateDirection() {
    const auto record = input ? input->Value() : nullptr;
    const Engine::Vector2 stick = record ? record->Direction : Engine::Vector2();
    // The stick's y becomes the world's z: (0.5, 1) gives (0.5, 0, 1). Without an input record the
    // direction is zero.
    Direction = Engine::Vector3(stick.x, 0.0f, stick.y);
}

// Slow is a factor, not an amount taken off: 0.6 turns a speed of 5 into 3.
void Player::Move() {
    Move(Direction, MoveSpeed() * (IsSlow() ? Slow : 1.0f));
}

// Normalizing drops how far the stick is pushed, so a light push moves as fast as a full one. The
// kill buff is a share on top: speed 5 with a buff of 0.2 gives 6 units a second, or 0.12 in a
// frame of 0.02 seconds.
void Player::Move(Engine::Vector3 dir, float speed) {
    if (endGame)
        return;
    const float buff = IsSpeedBuffOnKill() ? SpeedBuffOnKill : 0.0f;
    if (CharacterAgentController* agent = agentController.Get())
        agent->Move(dir.normalized(), speed * (1.0f + buff) * Engine::Time::deltaTime());
}

void Player::Move(Engine::Transform* target) {
    if (endGame)
        return;
    const float buff = IsSpeedBuffOnKill() ? SpeedBuffOnKill : 0.0f;
    if (CharacterAgentController* agent = agentController.Get())
        agent->MovePosition(target, MoveSpeed() * (1.0f + buff), 0.01f);
}

void Player::MoveKnockBack() {
    // Uses a fixed speed of 3 in place of MoveSpeed; going through Move also means no push once
    // the run has ended.
    Move(KnockBackDir, 3.0f);
}

void Player::ResetPath() {
    if (CharacterAgentController* agent = agentController.Get())
        agent->Stop();
}

// ---- Hits and death

IDamageTaker* Player::GetNearestEnemy(std::span<IDamageTaker* const> except, const Engine::Vector3& pos,
                                      float maxRadius, bool wallHack) {
    // During a forced walk the hero has no targets, so whatever asks here for the nearest enemy
    // gets none.
    return InForceMove() ? nullptr : Character::GetNearestEnemy(except, pos, maxRadius, wallHack);
}

// ---- Pickups

namespace {
void Raise(Kelvane::Events::Event* event) {
    if (event)
        event->Raise();
}
void Count(Kelvane::Variables::IntegerVariable* counter) {
    if (counter)
        counter->SetValue(counter->Value() + 1);
}
}  // namespace

void Player::Pickup(DropItem& item) {
    switch (item.type) {
        case DropItemType::Skill:
            // The popup event goes out before the counter rises, so a handler run inside Raise
            // still reads the old count.
            Raise(showNewSkillPopup);
            Count(newSkillCount);
            break;
        case DropItemType::WeaponBlueprint:
            Raise(showWeaponBlueprintPopup);
            Count(newWeaponBlueprintCount);
            break;
        case DropItemType::WeaponChest:
            // Filled before the popup event goes out, so that its handlers find the chest's two
            // skill types.
            if (selectedSkillType)
                selectedSkillType->ClearAndAddRange(std::vector{SkillType::Weapon, SkillType::WeaponResource});
            Raise(showSelectSkillPopup);
            break;
        case DropItemType::Map:
            if (levels)
                levels->MarkCurrentMapFound();
            Raise(showMiniMapPopup);
            break;
        case DropItemType::Capsule:
            if (const auto* capsule = dynamic_cast<const CapsuleDropItem*>(&item);
                capsule && !capsule->skills.empty() && selectedSkillType && selectedSkill) {
                selectedSkillType->Clear();
                selectedSkill->Clear();
                for (Skill* skill : capsule->skills) {
                    if (skill)
                        selectedSkill->Add(skill);
                }
                // Counts what was added, not what the capsule held: a capsule with two null
                // entries leaves the list empty and raises no popup.
                if (selectedSkill->Count() > 0)
                    Raise(showSelectSkillPopup);
            }
            break;
        default:
            break;
    }
    Vibrate(Engine::HapticPreset::Selection);
    if (lootItemAudio && playAudioEvent)
        playAudioEvent->Raise(lootItemAudio);
}

void Player::Vibrate(Engine::HapticPreset preset) const {
    if (vibrate && vibrate->Value())
        Engine::Haptics::Play(preset);
}

void Player::TakeDamage(DamageData hit) {
    if (!endGame)
        Character::TakeDamage(hit);
}

void Player::OnTakeDamage() {
    if (!endGame)
        Vibrate(Engine::HapticPreset::Selection);
}

void Player::DoDie() {
    if (endGame)
        return;
    Character::DoDie();
    stateMachine.ChangeState<PlayerDeadState>();
}

void Player::OnDead() {
    // Tweens are stopped before ResetVisual; one still running could write over the reset values
    // in the next frames.
    if (Engine::Transform* drawn = visual.Get())
        Engine::Tweens::Kill(drawn);
    ResetVisual();
    TriggerOnDeadEvent();
    Vibrate(Engine::HapticPreset::Success);
}

// The base event goes out on each death, the lose event just on one without a revive. With
// Revive() at 1 the run stays open for DoRevive.
void Player::TriggerOnDeadEvent() {
    Character::TriggerOnDeadEvent();
    if (Revive() <= 0 && loseEvent)
        loseEvent->Raise();
}

void Player::DoRevive() {
    if (Revive() <= 0)
        return;
    endGame = false;
    // The revive is paid with a modifier on the combat value, which is what Revive() reads at the
    // next death.
    if (reviveMinusOne)
        stat->revive->AddCombat(reviveMinusOne);
    ResetStatus();
    SetAlive(true);
    SetHp(MaxHp());
    // Set after ResetStatus, so that the reset can't touch the protection given here.
    InvincibleDuration = 3.0f;
    if (CharacterAgentController* agent = agentController.Get())
        agent->SetAgentActive(true);
    SetReviveFxEnable(true);
    TriggerOnReviveEvent();
}

// Slots are placed along world axes around the cast origin, so they don't turn with the hero. A
// single weapon sits at the origin itself, two go left and right. From three on they share a
// circle of radius 1: with four, index 1 is at 90 degrees, offset (0, 0, 1), and index 4 at 360
// degrees, offset (1, 0, 0).
Engine::Vector3 Player::GetWeaponPostion(int index) const {
    const int count = WeaponCount();
    const Engine::Vector3 origin = CastOrigin();
    if (count <= 1)
        return origin;
    if (count == 2)
        return origin + (index == 1 ? Engine::Vector3::left() : Engine::Vector3::right());
    const float angle = 360.0f / static_cast<float>(count) * static_cast<float>(index) * Engine::Mathf::Deg2Rad;
    return origin + Engine::Vector3(std::cos(angle), 0.0f, std::sin(angle));
}

// ---- Registration

void Player::Reflect(Engine::Registry& registry) {
    // OnWin, OnLose and DoRevive are registered as methods, so they can be reached by name through
    // the registry as well as called from code.
    registry.Class<Player, Character>("Torvask::Player")
        .Field("stat", &Player::stat)
        .Field("evolveManager", &Player::evolveManager)
        .Field("artifacts", &Player::artifacts)
        .Field("selectedClass", &Player::selectedClass)
        .Field("reviveMinusOne", &Player::reviveMinusOne)
        .Field("weapons", &Player::weapons)
        .Field("sideWeapons", &Player::sideWeapons)
        .Field("input", &Player::input)
        .Field("player", &Player::player)
        .Field("cameraTarget", &Player::cameraTarget)
        .Field("vibrate", &Player::vibrate)
        .Field("newSkillCount", &Player::newSkillCount)
        .Field("newWeaponBlueprintCount", &Player::newWeaponBlueprintCount)
        .Field("levels", &Player::levels)
        .Field("selectedSkillType", &Player::selectedSkillType)
        .Field("selectedSkill", &Player::selectedSkill)
        .Field("loseEvent", &Player::loseEvent)
        .Field("showNewSkillPopup", &Player::showNewSkillPopup)
        .Field("showWeaponBlueprintPopup", &Player::showWeaponBlueprintPopup)
        .Field("showSelectSkillPopup", &Player::showSelectSkillPopup)
        .Field("showMiniMapPopup", &Player::showMiniMapPopup)
        .Field("winAudio", &Player::winAudio)
        .Field("lootItemAudio", &Player::lootItemAudio)
        .Method("OnWin", &Player::OnWin)
        .Method("OnLose", &Player::OnLose)
        .Method("DoRevive", &Player::DoRevive);
    registry.Class<PlayerVariable, Kelvane::Core::BaseSO>("Torvask::PlayerVariable")
        .Field("isRaiseEvent", &PlayerVariable::isRaiseEvent);
    registry.Class<PlayerVariableListener, Kelvane::Core::BaseMono>("Torvask::PlayerVariableListener")
        .Field("event", &PlayerVariableListener::event)
        .Field("response", &PlayerVariableListener::response)
        .Field("setOnEnable", &PlayerVariableListener::setOnEnable);
}

}  // namespace Torvask
