// The combat half of Character: the damage intake, status effects, healing, death and revive.
#include <algorithm>

#include "combat/characters/Chance.h"
#include "combat/characters/Character.h"
#include "combat/characters/DamageTextSO.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/math/Quaternion.h"
#include "engine/math/Random.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"
#include "engine/render/ParticleSystem.h"
#include "engine/tween/Tweens.h"
#include "framework/events/Channels.h"
#include "framework/events/PlayAudioEvent.h"
#include "framework/variables/Variables.h"

namespace Torvask {

// The checks run in a fixed order: death, invincibility, block, then damage. A refused hit returns
// early and so brings no life steal, status, sound or hit effect. Blasts from DeadExplosion and
// ticks from TickDamage come through here too.
void Character::TakeDamage(DamageData hit) {
    if (!Alive())
        return;
    if (InvincibleDuration > 0) {
        if (damageTextSO)
            damageTextSO->SpawnInvincible(HeadPos());
        return;
    }
    // The stun test comes first, so a stunned target cannot block and no roll is spent on it.
    if (!IsStun() && Roll() < Block()) {
        if (damageTextSO)
            damageTextSO->SpawnBlocked(HeadPos());
        return;
    }
    if (IsStun()) {
        // Stun turns the hit critical. The multiplier is raised to at least 1 because a sender may
        // leave it at zero, which would wipe out the damage.
        hit.CriticalRate = 1.0f;
        hit.CriticalDamage = std::max(hit.CriticalDamage, 1.0f);
    }

    const float amount = EvaluateDamage(hit);
    ISkillCaster* caster = hit.SkillCaster.Get();
    if (amount > 0) {
        // Life steal is a fraction of the evaluated damage: 40 damage at 0.1 heals the caster by
        // 4. A caster that is gone or dead gets nothing.
        if (caster && caster->Alive() && caster->LifeSteal() > 0)
            caster->Heal(amount * caster->LifeSteal(), true, false);
        OnTakeDamage();
    }
    SetHp(Hp() - amount);

    if (Hp() <= 0) {
        // Must come before the explosion: with alive_ already false, the blast skips this body if
        // its own collider lies in the sphere.
        DoDie();
        if (hit.DeadBodyExplosion > 0)
            DeadExplosion(hit.DeadBodyExplosion);
        SpawnFx(bloodDieFx, nullptr, {position_.x, 0.0f, position_.z}, false);
        if (caster && gold)
            gold->SetValue(gold->Value() + caster->GoldBonusPerKill());
        if (hit.SpeedBuffOnKillDuration > 0 && caster)
            caster->DoSpeedBuffOnKill(hit.SpeedBuffOnKillDuration, hit.SpeedBuffOnKill);
    }

    // Reactions and status effects are for survivors only. The sound and hit effects further down
    // also play for a killing hit.
    if (Alive()) {
        if (amount > 0)
            HitReaction();
        if (hit.KnockBack > 0) {
            DoKnockBack(hit.KnockBack, hit.KnockBackDir);
        } else if (Engine::Time::time() - lastShoveTime_ >= KnockBackByHit) {
            // A hit without knock back still nudges the target, at most once every KnockBackByHit
            // seconds. The zero duration starts no timed knock back; DoKnockBack just stores the
            // direction before the single MoveKnockBack call.
            lastShoveTime_ = Engine::Time::time();
            DoKnockBack(0.0f, hit.DamageDir);
            MoveKnockBack();
        }
        if (hit.StunDuration > 0)
            DoStun(hit.StunDuration);
        if (hit.FreezeDuration > 0)
            DoFreeze(hit.FreezeDuration);
        if (hit.SlowDuration > 0)
            DoSlow(hit.SlowDuration, hit.Slow);
        // Bleed and burn ticks are based on the hit's raw Damage, before critical and defence: 50
        // damage at 0.1 gives ticks of 5.
        if (hit.BleedDuration > 0)
            DoBleed(hit.BleedDuration, hit.BleedPercent * hit.Damage, hit.BleedInterval);
        if (hit.BurnDuration > 0)
            DoBurn(hit.BurnDuration, hit.BurnPercent * hit.Damage, hit.BurnInterval);
    }

    if (playAudioEvent)
        playAudioEvent->Raise(hitAudio);
    const Engine::Quaternion facing = Engine::Quaternion::LookRotation(hit.DamageDir);
    if (Engine::ParticleSystem* fx = SpawnFx(hitFx, &transform(), Engine::Vector3::zero(), true))
        fx->transform().SetRotation(facing);
    if (hit.IsMeleeWeapon) {
        if (Engine::ParticleSystem* fx = SpawnFx(meleeHitFx, &transform(), Engine::Vector3::zero(), true))
            fx->transform().SetRotation(facing);
    }
}

// Returns the damage to subtract and shows the matching text. Damage 20 with a critical multiplier
// of 2 against defence 10 gives 20 * 2 - 5 = 35.
float Character::EvaluateDamage(DamageData& hit) {
    // Every roll is made only when reached: no instant-kill roll after an execute, no critical roll after a kill.
    if (Hp() / MaxHp() < hit.ExecuteThreshold || Roll() < hit.InstantKill) {
        if (damageTextSO)
            damageTextSO->SpawnInstantKill(HeadPos());
        // One more than the health left, so the caller's subtraction brings it down to the death
        // check whatever the defence.
        return Hp() + 1.0f;
    }
    const bool critical = Roll() < hit.CriticalRate;
    float amount = std::max(hit.Damage, 0.0f) * (critical ? hit.CriticalDamage : 1.0f);
    if (!hit.IgnoreDefence)
        amount -= 0.5f * Defence();
    // Defence cannot cancel a hit: damage 3 against defence 10 gives -2, which is raised to 1.
    amount = std::max(amount, 1.0f);
    if (damageTextSO)
        damageTextSO->SpawnDamage(amount, HeadPos(), critical);
    return amount;
}

void Character::HitReaction() {
    ResetVisual();
    if (!hitAnim.empty()) {
        const float now = Engine::Time::unscaledTime();
        // The animation restarts only after its full length has passed, so rapid hits don't keep
        // cutting it off. Unscaled time keeps this wait independent of the death slow motion.
        if (now - lastHitAnimTime_ > GetAnimationDuration(hitAnim)) {
            lastHitAnimTime_ = now;
            PlayAnim(hitAnim, false, 1, 1.0f, true);
        }
    }
    DOVisualFlash();
}

// ---- Death and revive

void Character::DoDie() {
    alive_ = false;
    // The slowdown lasts until DoDestroy raises a scale of 1 under the same condition, so the two
    // must stay paired.
    if (DieSlowMotion && setTimeScaleEvent)
        setTimeScaleEvent->Raise(0.2f);
    if (playAudioEvent)
        playAudioEvent->Raise(dieAudio);
}

// Tweens on the visual are killed before the reset, since a running one could overwrite the
// restored look. Listeners are told while the object is still active; DoDestroy deactivates it
// last.
void Character::OnDead() {
    if (Engine::Transform* drawn = visual.Get())
        Engine::Tweens::Kill(drawn);
    ResetVisual();
    TriggerOnDeadEvent();
    DoDestroy();
}

void Character::DoDestroy() {
    SpawnFx(bloodGroundFx, nullptr, position_, false);
    if (DieSlowMotion && setTimeScaleEvent)
        setTimeScaleEvent->Raise(1.0f);
    Remove();
}

void Character::Remove() {
    gameObject().SetActive(false);
}

// Hurts living damage takers on this character's own layer; the shift turns the layer index into a
// mask, so layer 3 becomes 8. The blast carries no DeadBodyExplosion of its own, so its victims do
// not explode in a chain. With 200 maximum health and 0.25, each takes a hit of 50 before defence.
void Character::DeadExplosion(float hpPercent) {
    const std::vector<Engine::Collider*> colliders =
        Engine::Physics::OverlapSphere(position_, explosionRadius, 1 << gameObject().layer());
    for (Engine::Collider* collider : colliders) {
        IDamageTaker* taker = collider->gameObject().GetComponent<IDamageTaker>();
        if (!taker || !taker->Alive())
            continue;
        DamageData blast;
        blast.Damage = MaxHp() * hpPercent;
        taker->TakeDamage(blast);
    }
    if (Engine::ParticleSystem* fx = SpawnFx(deadExplodeFx, nullptr, position_, false))
        fx->transform().SetLocalScale(Engine::Vector3::one() * explosionRadius);
}

// Spends one revive and restores full health. The status is reset before the event, so listeners
// see the character already restored.
void Character::DoRevive() {
    if (Revive() <= 0)
        return;
    revive_ -= 1;
    alive_ = true;
    SetHp(MaxHp());
    ResetStatus();
    TriggerOnReviveEvent();
}

// ---- Status effects

void Character::DoStun(float duration) {
    // The longer time wins: a 1 second stun on top of 3 remaining seconds leaves 3. Freeze and
    // invisibility work the same way, while slow, bleed and burn are replaced by the newest hit.
    StunDuration = std::max(StunDuration, duration);
}

void Character::DoFreeze(float duration) {
    FreezeDuration = std::max(FreezeDuration, duration);
}

void Character::DoInvisible(float duration) {
    InvisibleDuration = std::max(InvisibleDuration, duration);
}

void Character::DoSlow(float duration, float factor) {
    SlowDuration = duration;
    Slow = factor;
    SpawnFx(slowFx, visual.Get(), slowFxOffset, true);
}

void Character::DoBleed(float duration, float tickDamage, float interval) {
    BleedDuration = duration;
    BleedDamage = tickDamage;
    BleedInterval = interval;
}

void Character::DoBurn(float duration, float tickDamage, float interval) {
    BurnDuration = duration;
    BurnDamage = tickDamage;
    BurnInterval = interval;
}

void Character::DoSpeedBuffOnKill(float duration, float fraction) {
    SpeedBuffOnKillDuration = duration;
    SpeedBuffOnKill = fraction;
}

// Flattens the direction so that the push stays horizontal. A direction with almost no horizontal
// length, such as the zero DamageDir of a tick, is replaced by a random one because it cannot be
// normalised.
void Character::DoKnockBack(float duration, Engine::Vector3 direction) {
    KnockBackDuration = duration;
    Engine::Vector3 flat(direction.x, 0.0f, direction.z);
    if (flat.sqrMagnitude() < 1e-10f) {
        const Engine::Vector3 random = Engine::Random::insideUnitSphere();
        flat = Engine::Vector3(random.x, 0.0f, random.z);
    }
    KnockBackDir = flat.normalized();
}

// Emptying the handle matters as much as stopping the effect: CheckBleed and CheckBurn start a new
// one only when it is empty.
void Character::StopFx(Engine::Handle<Engine::ParticleSystem>& running) {
    if (Engine::ParticleSystem* fx = running.Get())
        fx->Stop();
    running.Reset();
}

void Character::UpdateStatus() {
    const float delta = Engine::Time::deltaTime();
    // Timers stop once they are no longer positive and may end slightly below zero, so users test
    // for > 0 rather than for zero.
    for (float* timer : {&SlowDuration, &StunDuration, &FreezeDuration, &KnockBackDuration}) {
        if (*timer > 0)
            *timer -= delta;
    }
    if (BleedDuration > 0)
        BleedDuration -= delta;
    if (!(BleedDuration > 0))
        StopFx(bleedFxInstance_);
    if (BurnDuration > 0)
        BurnDuration -= delta;
    if (!(BurnDuration > 0))
        StopFx(burnFxInstance_);
    if (SpeedBuffOnKillDuration > 0)
        SpeedBuffOnKillDuration -= delta;
    if (InvincibleDuration > 0) {
        InvincibleDuration -= delta;
        // Runs once, in the frame where the timer runs out, because the outer test fails from then
        // on.
        if (InvincibleDuration <= 0)
            SetReviveFxEnable(false);
    }
    if (InvisibleDuration > 0)
        InvisibleDuration -= delta;
}

void Character::CheckStatus() {
    CheckRegen();
    CheckBleed();
    CheckBurn();
}

// Regen is a fraction of maximum health per second: 0.05 of 100 over a 0.02 second frame heals
// 0.1. Text and effect stay off because this is meant to run continuously.
void Character::CheckRegen() {
    Heal(MaxHp() * Regen() * Engine::Time::deltaTime(), false, false);
}

// A tick passes through the normal intake, so invincibility and block apply, but defence does not.
// It carries no caster and no status durations, so it steals no life and cannot renew the bleed or
// burn.
void Character::TickDamage(float damage) {
    DamageData tick;
    tick.Damage = damage;
    tick.IgnoreDefence = true;
    TakeDamage(tick);
}

void Character::CheckBleed() {
    // With an interval of 0.5 and a last tick at 10.0, the next comes at 10.5 or later. The last
    // tick time outlives the bleed, so a new bleed soon after still waits out the interval.
    if (!Alive() || !(BleedDuration > 0) || Engine::Time::time() - lastBleedTime_ < BleedInterval)
        return;
    lastBleedTime_ = Engine::Time::time();
    TickDamage(BleedDamage);
    if (bleedFx && !bleedFxInstance_)
        bleedFxInstance_ = SpawnFx(bleedFx, visual.Get(), bleedFxOffset, true);
}

void Character::CheckBurn() {
    // CheckStatus runs the bleed first, and its tick may kill, so life is tested again here.
    if (!Alive() || !(BurnDuration > 0) || Engine::Time::time() - lastBurnTime_ < BurnInterval)
        return;
    lastBurnTime_ = Engine::Time::time();
    TickDamage(BurnDamage);
    if (burnFx && !burnFxInstance_)
        burnFxInstance_ = SpawnFx(burnFx, visual.Get(), burnFxOffset, true);
}

void Character::Heal(float value, bool showText, bool showFx) {
    // Written as negated comparisons so that NaN is rejected along with zero, negative values and
    // full health.
    if (!(value > 0) || !(Hp() < MaxHp()))
        return;
    SetHp(std::min(MaxHp(), Hp() + value));
    if (showText && damageTextSO)
        damageTextSO->SpawnHeal(value, HeadPos());
    if (showFx)
        SpawnFx(regenFx, visual.Get(), regenFxOffset, true);
}

}  // namespace Torvask
