/*
 * Hands one registry to the combat types so that each can add its own description, starting with
 * stats and going on through characters, skills, progression and weapons to drops. Control runs
 * straight down a single function, with no branch and no state kept here; the registry passed in
 * is what the calls share. Most types describe themselves through a static Reflect, while a few
 * groups go through a free function. A type joins the registry by this route when its call stands
 * in the list.
 */
#include "combat/CombatTypes.h"

#include "combat/characters/Character.h"
#include "combat/characters/CharacterAgentController.h"
#include "combat/characters/CheatRevivePlayer.h"
#include "combat/characters/DamageTakerCollection.h"
#include "combat/characters/DamageText.h"
#include "combat/characters/DamageTextSO.h"
#include "combat/characters/Enemy.h"
#include "combat/characters/EnemyFieldOfView.h"
#include "combat/characters/EnemyStat.h"
#include "combat/characters/HpBar.h"
#include "combat/characters/Player.h"
#include "combat/drops/DropItem.h"
#include "combat/drops/DropItemManager.h"
#include "combat/drops/EnemyDrop.h"
#include "combat/drops/ILevels.h"
#include "combat/drops/Magnet.h"
#include "combat/progression/Artifact.h"
#include "combat/progression/Artifacts.h"
#include "combat/progression/Class.h"
#include "combat/progression/ClassManager.h"
#include "combat/progression/Evolve.h"
#include "combat/progression/EvolveManager.h"
#include "combat/progression/ProgressionVariables.h"
#include "combat/skills/BonusResourceSkill.h"
#include "combat/skills/CooldownSkill.h"
#include "combat/skills/InvisibleThreatSkill.h"
#include "combat/skills/MagnetMaxSkill.h"
#include "combat/skills/RegenSkill.h"
#include "combat/skills/SideWeaponAmountBoostSkill.h"
#include "combat/skills/SkillCollections.h"
#include "combat/skills/SkillGroup.h"
#include "combat/skills/SkillManager.h"
#include "combat/skills/SkillMono.h"
#include "combat/skills/StatModifySkill.h"
#include "combat/stats/PlayerStat.h"
#include "combat/stats/Stat.h"
#include "combat/stats/StatModifier.h"
#include "combat/stats/StringFormat.h"
#include "combat/stats/Talent.h"
#include "combat/weapons/Bullet.h"
#include "combat/weapons/Drone.h"
#include "combat/weapons/DroneSideWeaponSkill.h"
#include "combat/weapons/EnemyAction.h"
#include "combat/weapons/EnemyGunActions.h"
#include "combat/weapons/EnemyMeleeActions.h"
#include "combat/weapons/EnemyThrowActions.h"
#include "combat/weapons/FieldHazards.h"
#include "combat/weapons/FireZone.h"
#include "combat/weapons/FlameBullet.h"
#include "combat/weapons/FollowMissile.h"
#include "combat/weapons/GiantSideWeaponSkill.h"
#include "combat/weapons/Grenade.h"
#include "combat/weapons/GrenadeSideWeaponSkill.h"
#include "combat/weapons/HookGroup.h"
#include "combat/weapons/KatanaWeaponSkill.h"
#include "combat/weapons/MeleeWeapon.h"
#include "combat/weapons/MissileSideWeaponSkill.h"
#include "combat/weapons/MuzzleGroup.h"
#include "combat/weapons/NoiseEmitter.h"
#include "combat/weapons/PistolWeaponSkill.h"
#include "combat/weapons/Rocket.h"
#include "combat/weapons/RocketLauncherWeaponSkill.h"
#include "combat/weapons/ShotgunWeaponSkill.h"
#include "combat/weapons/SideWeaponButton.h"
#include "combat/weapons/SideWeaponSkill.h"
#include "combat/weapons/SmgWeaponSkill.h"
#include "combat/weapons/WeaponBase.h"
#include "combat/weapons/WeaponSkill.h"
#include "combat/weapons/WeaponStats.h"

namespace Torvask::Combat {

// The registry is passed on by reference to each call and has to outlive this function's run.
// There is no guard against a second call: it would run every registration again. No result is
// looked at either, so the caller gets no report from here.
void RegisterTypes(Engine::Registry& registry) {
    StringFormat::Reflect(registry);
    StatModifier::Reflect(registry);
    Stat::Reflect(registry);
    PlayerStat::Reflect(registry);
    Talent::Reflect(registry);

    DamageTakerCollection::Reflect(registry);
    DamageText::Reflect(registry);
    DamageTextSO::Reflect(registry);
    HpBar::Reflect(registry);
    CharacterAgentController::Reflect(registry);
    // Character lists the fields that fighters share and names BaseMono as its base. It goes in
    // ahead of Player and Enemy, so the shared description is there before the particular ones;
    // keep a new kind of fighter below this line.
    Character::Reflect(registry);
    Player::Reflect(registry);
    EnemyStat::Reflect(registry);
    Enemy::Reflect(registry);
    EnemyFieldOfView::Reflect(registry);
    CheatRevivePlayer::Reflect(registry);

    // Reflect is static, and a derived class inherits the name. A skill listed here without a
    // Reflect of its own would still compile, but the line would run its base's registration a
    // second time and leave the new class out.
    Skill::Reflect(registry);
    CooldownSkill::Reflect(registry);
    SkillGroup::Reflect(registry);
    SkillMono::Reflect(registry);
    // A free function, not a member of one class; ReflectProgressionVariables and
    // ReflectWeaponStats further down are called in the same way.
    ReflectSkillCollections(registry);
    SkillManager::Reflect(registry);
    RegenSkill::Reflect(registry);
    StatModifySkill::Reflect(registry);
    BonusResourceSkill::Reflect(registry);
    SideWeaponAmountBoostSkill::Reflect(registry);
    InvisibleThreatSkill::Reflect(registry);
    MagnetMaxSkill::Reflect(registry);

    EvolveType::Reflect(registry);
    Evolve::Reflect(registry);
    EvolveManager::Reflect(registry);
    ClassRank::Reflect(registry);
    Class::Reflect(registry);
    ClassManager::Reflect(registry);
    Artifact::Reflect(registry);
    Artifacts::Reflect(registry);
    ReflectProgressionVariables(registry);

    NoiseEmitter::Reflect(registry);
    Bullet::Reflect(registry);
    Rocket::Reflect(registry);
    Grenade::Reflect(registry);
    FireZone::Reflect(registry);
    FlameBullet::Reflect(registry);
    FlameThrowerGunAudio::Reflect(registry);
    // Hook, LightningStrike, StunRock and Mud have no include under their own names: they come in
    // through headers named after a group or a neighbour.
    Hook::Reflect(registry);
    HookGroup::Reflect(registry);
    LightningStrike::Reflect(registry);
    StunRock::Reflect(registry);
    Mud::Reflect(registry);
    FollowMissile::Reflect(registry);
    ReflectWeaponStats(registry);
    // General weapon types precede particular ones: WeaponBase before RangeWeapon and MeleeWeapon,
    // then WeaponSkill before the pistol, katana and other weapon skills.
    WeaponBase::Reflect(registry);
    RangeWeapon::Reflect(registry);
    MeleeWeapon::Reflect(registry);
    MuzzleGroup::Reflect(registry);
    WeaponSkill::Reflect(registry);
    PistolWeaponSkill::Reflect(registry);
    // The two general action types go in here, well ahead of the named enemy actions, which begin
    // at EnemyAKWeaponAction.
    EnemyAction::Reflect(registry);
    EnemyWeaponAction::Reflect(registry);
    KatanaWeaponSkill::Reflect(registry);
    RocketLauncherWeaponSkill::Reflect(registry);
    ShotgunWeaponSkill::Reflect(registry);
    SmgWeaponSkill::Reflect(registry);
    SideWeaponSkill::Reflect(registry);
    Drone::Reflect(registry);
    DroneSideWeaponSkill::Reflect(registry);
    GiantSideWeaponSkill::Reflect(registry);
    GrenadeSideWeaponSkill::Reflect(registry);
    MissileSideWeaponSkill::Reflect(registry);
    SideWeaponButton::Reflect(registry);
    EnemyAKWeaponAction::Reflect(registry);
    EnemyPistolWeaponAction::Reflect(registry);
    EnemyFlameThrowerWeaponAction::Reflect(registry);
    EnemyThrowKnifeAction::Reflect(registry);
    EnemyThrowGrenadeAction::Reflect(registry);
    EnemyRushAction::Reflect(registry);
    EnemyBiteAction::Reflect(registry);
    EnemySuicideAction::Reflect(registry);
    EnemySlashAction::Reflect(registry);
    EnemySummonEnemyAction::Reflect(registry);

    DropItem::Reflect(registry);
    EnemyDrop::Reflect(registry);
    DropItemManager::Reflect(registry);
    Magnet::Reflect(registry);
    ILevels::Reflect(registry);
}

}  // namespace Torvask::Combat
