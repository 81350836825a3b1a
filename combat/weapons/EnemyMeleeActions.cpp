/*
 * Runs the enemy attacks that need closeness or a body: rush attacks, a bladed dash and a summon.
 * The rush base class owns the run and the order of steps, and its subclasses supply only `WindUp`
 * and `Land`. The dash keeps its blades from `Activate` to `Deactivate` and only hides, moves and
 * arms them during a use, so each way out of a dash has to restore them. Coroutines wait between
 * steps and fetch the enemy again afterwards, since it may be gone by then. Spawned objects are
 * held through handles for the same reason.
 */
#include "combat/weapons/EnemyMeleeActions.h"

#include <algorithm>

#include "combat/characters/CharacterAgentController.h"
#include "combat/characters/Enemy.h"
#include "combat/characters/IDamageTaker.h"
#include "combat/characters/Player.h"
#include "combat/skills/SkillMono.h"
#include "combat/weapons/MeleeWeapon.h"
#include "combat/weapons/Projectile.h"
#include "engine/core/DebugDraw.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/math/Quaternion.h"
#include "engine/nav/NavMesh.h"
#include "engine/nav/Navigation.h"
#include "engine/reflect/Registry.h"
#include "engine/render/ParticleSystem.h"
#include "engine/tween/TransformTweens.h"
#include "engine/tween/Tweens.h"
#include "framework/pooling/Pools.h"

namespace Torvask {

// ---- Running at the hero

void EnemyRushAction::DoUse() {
    EnemyAction::DoUse();
    if (SkillMono* mono = Mono())
        mono->StartCoroutine(RunAndStrike());
}

// Time is checked before reach, so an enemy that arrives on the frame its time runs out still
// gives up. With `chaseTime` 2.0, an `elapsed` of 1.99 plus a frame of 0.02 gives 2.01 and ends
// the run, however close the hero is.
EnemyRushAction::Rush EnemyRushAction::RunStep(Enemy& enemy, float& elapsed) {
    elapsed += Engine::Time::deltaTime();
    enemy.MoveToPlayer();
    enemy.UpdatePlayerDirectionAndRotate();
    if (elapsed > chaseTime) {
        // The use is ended here, so on `GaveUp` the caller only has to leave its coroutine.
        DoStopUse();
        return Rush::GaveUp;
    }
    if (!enemy.PlayerInRange(range))
        return Rush::Running;
    // Without this the agent could go on following its last move order during the wind-up.
    if (CharacterAgentController* agent = enemy.agentController.Get())
        agent->Stop();
    return Rush::Reached;
}

Engine::Coroutine EnemyRushAction::RunAndStrike() {
    Enemy* enemy = GetEnemy();
    if (!enemy) {
        DoStopUse();
        co_return;
    }
    enemy->PlayAnim(enemy->runAnim, true, 1.0f, false);
    float elapsed = 0.0f;
    while (true) {
        // The frame wait below may have outlived the enemy, so the pointer from the last round is
        // not trusted.
        if (!(enemy = GetEnemy()))
            co_return;
        const Rush rush = RunStep(*enemy, elapsed);
        if (rush == Rush::GaveUp)
            co_return;
        if (rush == Rush::Reached)
            break;
        co_await Engine::NextFrame();
    }
    // `WindUp` does two jobs in one call: it starts the subclass's animation and returns how long
    // to wait before the strike.
    co_await Engine::WaitForSeconds(WindUp(*enemy));
    if (!(enemy = GetEnemy()))
        co_return;
    const float recovery = Land(*enemy);
    // A strike that killed the enemy (a blast) deactivated this action and stopped this sequence; the step still
    // ends here.
    if (enemy->Alive())
        co_await Engine::WaitForSeconds(recovery);
    DoStopUse();
}

void EnemyRushAction::Strike(Enemy& enemy, float radius) {
    // The hit is built with a zero direction because a blast has no single one. `buffer_` is
    // working space for up to 32 colliders, kept as a member so that strikes reuse it.
    Projectile::Blast(enemy.Position(), radius, enemy.EnemyLayerMask(), EnemyHit(Engine::Vector3::zero()), buffer_);
}

void EnemyRushAction::Reflect(Engine::Registry& registry) {
    registry.Class<EnemyRushAction, EnemyAction>("Torvask::EnemyRushAction")
        .Field("chaseTime", &EnemyRushAction::chaseTime)
        .Field("range", &EnemyRushAction::range);
}

// ---- Bite

float EnemyBiteAction::WindUp(Enemy& enemy) {
    enemy.PlayAnim(attackAnim, false, 1.5f, false);
    // The bite lands a fixed quarter second after the animation starts, so a longer clip lengthens
    // the recovery and not the wind-up.
    return 0.25f;
}

float EnemyBiteAction::Land(Enemy& enemy) {
    PlayActionAudio();
    const CharacterAgentController* agent = enemy.agentController.Get();
    // Without an agent the radius is 0; an agent of radius 0.5 bites within 1.0.
    Strike(enemy, 2.0f * (agent ? agent->Radius() : 0.0f));
    // The rest of the clip is the recovery: a clip of 1.0 s leaves 0.6 s. The clamp keeps clips
    // shorter than 0.4 s from giving a negative wait.
    return std::max(enemy.GetAnimationDuration(attackAnim) - 0.4f, 0.0f);
}

void EnemyBiteAction::Reflect(Engine::Registry& registry) {
    registry.Class<EnemyBiteAction, EnemyRushAction>("Torvask::EnemyBiteAction")
        .Field("attackAnim", &EnemyBiteAction::attackAnim);
}

// ---- Run and explode

float EnemySuicideAction::WindUp(Enemy& enemy) {
    enemy.PlayAnim(chargeAnim, false, 1.0f, false);
    // The blast waits for the whole charge clip, unlike the bite's fixed delay.
    return enemy.GetAnimationDuration(chargeAnim);
}

float EnemySuicideAction::Land(Enemy& enemy) {
    // Dying stops the coroutine that called this, but `Land` is a plain function and still runs to
    // its end, so the sound and the blast follow the death.
    enemy.DoDie();
    PlayActionAudio();
    Strike(enemy, explosionRadius);
    enemy.DeadExplosion(0.0f);
    // There is nothing to recover from: `RunAndStrike` waits only for an enemy that is still
    // alive.
    return 0.0f;
}

void EnemySuicideAction::Reflect(Engine::Registry& registry) {
    registry.Class<EnemySuicideAction, EnemyRushAction>("Torvask::EnemySuicideAction")
        .Field("explosionRadius", &EnemySuicideAction::explosionRadius)
        .Field("chargeAnim", &EnemySuicideAction::chargeAnim);
}

// ---- Dash and slash

namespace {
// Rest places for a pair of blades, half a unit to either side of the weapon point. A machete
// without a sword rests at the centre instead.
const Engine::Vector3 kSwordRest = Engine::Vector3::left() * 0.5f;
const Engine::Vector3 kMacheteBesideSword = Engine::Vector3::right() * 0.5f;
}  // namespace

void EnemySlashAction::Activate(ISkillCaster* caster) {
    // Read before the base call, which may change it. A repeated activation must not spawn more
    // blades or raise the weapon count again.
    const bool first = !Activated;
    EnemyAction::Activate(caster);
    if (!first || !caster)
        return;
    // Raised once per activation, whether or not any blade gets spawned; `Deactivate` takes the
    // same one off.
    caster->SetWeaponCount(caster->WeaponCount() + 1);
    SkillMono* mono = Mono();
    if (!mono || !pools)
        return;
    if (machetePrefab) {
        if (MeleeWeapon* machete = pools->Spawn(*machetePrefab, &mono->transform())) {
            machete->transform().SetLocalPosition(Engine::Vector3::zero());
            machete->Setup(caster);
            machete_ = machete;
        }
    }
    if (swordPrefab) {
        if (MeleeWeapon* sword = pools->Spawn(*swordPrefab, &mono->transform())) {
            sword->transform().SetLocalPosition(kSwordRest);
            // The machete makes room only once a sword really exists, so a failed sword spawn
            // leaves it centred.
            if (MeleeWeapon* machete = machete_.Get())
                machete->transform().SetLocalPosition(kMacheteBesideSword);
            sword->Setup(caster);
            sword_ = sword;
        }
    }
}

void EnemySlashAction::SetAvoidance(bool on) const {
    const Enemy* enemy = GetEnemy();
    if (CharacterAgentController* agent = enemy ? enemy->agentController.Get() : nullptr)
        agent->SetLocalAvoidanceEnable(on);
}

void EnemySlashAction::DespawnIndicator() {
    if (Engine::GameObject* indicator = indicator_.Get()) {
        // The growth tween has to die before the indicator goes back, or it would go on scaling an
        // object that the pool may already have handed out again. An empty handle makes this
        // method do nothing, so the several stop paths can all call it.
        Engine::Tweens::Kill(&indicator->transform());
        Projectile::Return(pools, *indicator);
    }
    indicator_.Reset();
}

// A forced stop can come at any point of the dash, with the blades hidden, pushed forward, armed
// or on their way back. Tweens are killed first, because a running pull-back would move a blade
// off the rest place set below.
void EnemySlashAction::RestBlades() {
    MeleeWeapon* machete = machete_.Get();
    MeleeWeapon* sword = sword_.Get();
    for (MeleeWeapon* blade : {machete, sword}) {
        if (!blade)
            continue;
        Engine::Tweens::Kill(&blade->transform());
        blade->gameObject().SetActive(true);
        blade->ToggleCollider(false);
    }
    if (machete)
        machete->transform().SetLocalPosition(sword ? kMacheteBesideSword : Engine::Vector3::zero());
    if (sword)
        sword->transform().SetLocalPosition(kSwordRest);
}

void EnemySlashAction::Deactivate() {
    // Without this guard a second call would lower the caster's weapon count twice.
    if (!Activated)
        return;
    // Fetched before the base call because it is still needed after it, for the weapon count.
    ISkillCaster* caster = Caster();
    DespawnIndicator();
    SetAvoidance(true);
    for (Engine::Handle<MeleeWeapon>* held : {&machete_, &sword_}) {
        if (MeleeWeapon* blade = held->Get()) {
            Engine::Tweens::Kill(&blade->transform());
            if (pools)
                pools->Despawn(blade->gameObject());
        }
        held->Reset();
    }
    EnemyAction::Deactivate();
    if (caster)
        caster->SetWeaponCount(caster->WeaponCount() - 1);
}

void EnemySlashAction::DoUpdate() {
    EnemyAction::DoUpdate();
    Enemy* enemy = GetEnemy();
    SkillMono* mono = Mono();
    if (!enemy || !enemy->Alive() || !mono)
        return;
    // Done before the `Using` check, so the blades, which hang under this transform, follow the
    // enemy during a dash too.
    mono->transform().SetPosition(enemy->GetWeaponPostion(1) + Engine::Vector3(0.0f, 0.0f, -0.3f));
    if (Using)
        return;
    // Refreshed only between uses: a dash goes for the hero known when it began. The blades are
    // likewise turned to the enemy's side only while idle, since `Dash` sets their direction
    // itself.
    target_ = enemy->GetPlayer();
    const Engine::Vector3 side = enemy->IsRight() ? Engine::Vector3::right() : Engine::Vector3::left();
    for (MeleeWeapon* blade : {machete_.Get(), sword_.Get()}) {
        if (blade)
            blade->SetVisual(side, false);
    }
}

void EnemySlashAction::DoUse() {
    EnemyAction::DoUse();
    if (SkillMono* mono = Mono())
        mono->StartCoroutine(Dash());
}

// Runs in three phases: a charge as long as the charge clip, the dash itself, and half a second of
// pulling the blades back. The coroutine ends when the pull-back starts; the use ends when the
// machete's tween completes.
Engine::Coroutine EnemySlashAction::Dash() {
    Enemy* enemy = GetEnemy();
    IDamageTaker* target = target_.Get();
    if (!enemy || !enemy->Alive() || !target || !target->CanBeTargeted()) {
        DoStopUse();
        co_return;
    }
    // The blades are hidden while charging and shown again when the dash starts.
    for (MeleeWeapon* blade : {machete_.Get(), sword_.Get()}) {
        if (blade)
            blade->gameObject().SetActive(false);
    }
    enemy->PlayAnim(chargeAnim, false, 1.0f, false);
    // The direction is fixed now, and the dash covers its full range instead of stopping at the
    // target. From (0, 0, 0) toward a target at (3, 0, 4), `dir` is (0.6, 0, 0.8) and a range of 6
    // ends at (3.6, 0, 4.8), one unit past the target.
    const Engine::Vector3 dir = (target->Position() - enemy->Position()).normalized();
    Engine::Vector3 targetPos = enemy->Position() + dir * dashRange;
    // The dash ends where the walkable ground does, at the ground's height.
    Engine::Vector3 edge;
    if (const Engine::NavMesh* mesh = Engine::Navigation::mesh();
        mesh && mesh->Linecast(enemy->CastOrigin(), targetPos, &edge))
        targetPos = Engine::Vector3(edge.x, targetPos.y, edge.z);
    const float duration = enemy->GetAnimationDuration(chargeAnim);
    enemy->UpdateDirection(dir);
    enemy->Rotate();
    if (indicatorPrefab && pools) {
        if (Engine::GameObject* indicator = pools->Spawn(*indicatorPrefab)) {
            Engine::Transform& shown = indicator->transform();
            shown.SetPosition(enemy->Position() + Engine::Vector3(enemy->IsRight() ? 0.3f : -0.3f, 0.0f, 0.0f));
            shown.SetRotation(Engine::Quaternion::LookRotation(dir));
            // A pooled indicator may still have the length of its last dash, so it starts from one
            // again.
            shown.SetLocalScale(Engine::Vector3::one());
            // Measured after the cut at the ground's edge, so the indicator shows the distance the
            // enemy will really dash. It reaches that length just as the charge ends.
            const float length = Engine::Vector3::Distance(enemy->Position(), targetPos);
            Engine::TransformTweens::Scale(shown, Engine::Vector3(1.0f, 1.0f, length), duration)
                .SetEase(Engine::Ease::OutQuad);
            indicator_ = indicator;
        }
    }
    // Draws the full range, so it can be longer than the indicator where the ground ends early.
    Engine::DebugDraw::DrawLine(enemy->Position(), enemy->Position() + dir * dashRange, Engine::Color::red(), 2.0f);
    co_await Engine::WaitForSeconds(duration);
    if (!(enemy = GetEnemy()))
        co_return;

    DespawnIndicator();
    DamageData hit = EnemyHit(dir);
    hit.IsMeleeWeapon = true;
    for (MeleeWeapon* blade : {machete_.Get(), sword_.Get()}) {
        if (!blade)
            continue;
        blade->gameObject().SetActive(true);
        blade->SetDamageData(hit);
        blade->SetVisual(dir, true);
        // Pushes the blade out one unit from its rest place; the pull-back after the dash takes
        // the same unit off again.
        blade->transform().SetLocalPosition(blade->transform().localPosition() + blade->transform().forward());
    }
    enemy->PlayAnim(attackAnim, false, 1.0f, false);
    // Colliders go on only after the damage record is set, so the first contact already carries
    // this dash's hit.
    for (MeleeWeapon* blade : {machete_.Get(), sword_.Get()}) {
        if (blade)
            blade->ToggleCollider(true);
    }
    // Other agents would otherwise steer the enemy off its line. It has to come back on at each
    // end of a dash: below, in `ForceStopUse` and in `Deactivate`.
    SetAvoidance(false);

    // Steps rarely land exactly on the end point, so being within 0.75 counts as arrived. At speed
    // 10 a frame of 1/60 s covers about 0.17 units. The direction is worked out again each frame,
    // which corrects any drift.
    while (Engine::Vector3::Distance(enemy->Position(), targetPos) > 0.75f) {
        enemy->Move((targetPos - enemy->Position()).normalized(), dashSpeed);
        enemy->Rotate();
        co_await Engine::NextFrame();
        if (!(enemy = GetEnemy()))
            co_return;
    }

    SetAvoidance(true);
    if (MeleeWeapon* machete = machete_.Get()) {
        Engine::Transform& moved = machete->transform();
        // The collider stays on during the pull-back, so the blade can still hit until the tween
        // completes. The callback asks the handle again because the blade may be gone by then.
        Engine::TransformTweens::LocalMove(moved, moved.localPosition() - moved.forward(), 0.5f)
            .SetEase(Engine::Ease::InQuad)
            .OnCompleted([this] {
                if (MeleeWeapon* blade = machete_.Get())
                    blade->ToggleCollider(false);
                DoStopUse();
            });
    }
    if (MeleeWeapon* sword = sword_.Get()) {
        Engine::Transform& moved = sword->transform();
        Engine::TransformTweens::LocalMove(moved, moved.localPosition() - moved.forward(), 0.5f)
            .SetEase(Engine::Ease::InQuad)
            .OnCompleted([this] {
                // The sword only disarms itself; ending the use is left to the machete's callback,
                // so it happens once.
                if (MeleeWeapon* blade = sword_.Get())
                    blade->ToggleCollider(false);
            });
    }
    enemy->PlayAnim(enemy->idleAnim, true, 1.0f, false);
}

// A dash cut short never reaches its own clean-up, so everything it may have changed is put back
// here.
void EnemySlashAction::ForceStopUse() {
    EnemyAction::ForceStopUse();
    DespawnIndicator();
    RestBlades();
    SetAvoidance(true);
}

void EnemySlashAction::Reflect(Engine::Registry& registry) {
    registry.Class<EnemySlashAction, EnemyAction>("Torvask::EnemySlashAction")
        .Field("dashRange", &EnemySlashAction::dashRange)
        .Field("dashSpeed", &EnemySlashAction::dashSpeed)
        .Field("chargeAnim", &EnemySlashAction::chargeAnim)
        .Field("attackAnim", &EnemySlashAction::attackAnim)
        .Field("indicatorPrefab", &EnemySlashAction::indicatorPrefab)
        .Field("machetePrefab", &EnemySlashAction::machetePrefab)
        .Field("swordPrefab", &EnemySlashAction::swordPrefab);
}

// ---- Summon

void EnemySummonEnemyAction::Activate(ISkillCaster* caster) {
    // The list is emptied only on a fresh activation. A repeated call must keep it, or
    // `Deactivate` would lose track of the enemies already summoned.
    const bool first = !Activated;
    EnemyAction::Activate(caster);
    if (first)
        summonedEnemies_.clear();
}

void EnemySummonEnemyAction::DoUse() {
    EnemyAction::DoUse();
    Enemy* summoner = GetEnemy();
    if (summoner && summonEffect && pools) {
        if (Engine::ParticleSystem* fx = pools->Spawn(*summonEffect, &summoner->transform())) {
            fx->transform().SetLocalPosition(Engine::Vector3::zero());
            fx->Play();
        }
    }
    if (summoner && enemy) {
        Engine::GameObject* made =
            Engine::Instantiate(enemy->gameObject(), summoner->Position(), Engine::Quaternion::identity(), nullptr);
        if (auto* summoned = made->GetComponent<Enemy>()) {
            // Marked before `Initialize` and `SetupSkill`, so both already see it as a summoned
            // enemy.
            summoned->MarkSummoned();
            summoned->Initialize();
            summoned->SetupSkill();
            // A handle, because the summoned enemy may be destroyed long before its summoner is
            // deactivated.
            summonedEnemies_.emplace_back(summoned);
        }
    }
    DoStopUse();
}

void EnemySummonEnemyAction::Deactivate() {
    if (!Activated)
        return;
    EnemyAction::Deactivate();
    for (const auto& handle : summonedEnemies_) {
        // Skips enemies that are gone or already dead, so none dies twice. The handles stay in the
        // list until the next fresh activation clears it.
        if (Enemy* summoned = handle.Get(); summoned && summoned->Alive())
            summoned->DoDie();
    }
}

void EnemySummonEnemyAction::Reflect(Engine::Registry& registry) {
    registry.Class<EnemySummonEnemyAction, EnemyAction>("Torvask::EnemySummonEnemyAction")
        .Field("enemy", &EnemySummonEnemyAction::enemy)
        .Field("summonEffect", &EnemySummonEnemyAction::summonEffect);
}

}  // namespace Torvask
