/*
 * Runs a beam that senses damage takers and a trap that answers with a timed explosion. LaserLine
 * raises OnTriggered; LaserTrap, subscribed between ListenEvents and StopListenEvents, then starts
 * Explode, which runs BeepPatternDuring alongside its own wait for the trigger animation. When the
 * wait is over it shows the blast, raises the shake event, emits the sound and deals the damage
 * before switching the trap off. Both coroutines are held by handle, so that a new trigger or
 * DoDisable can cancel them.
 */
#include "stages/props/LaserTrap.h"

#include <algorithm>

#include "combat/characters/IDamageTaker.h"
#include "engine/anim/SkeletalAnimation.h"
#include "engine/audio/AudioClip.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"
#include "engine/reflect/Registry.h"
#include "engine/render/ParticleSystem.h"
#include "framework/events/Channels.h"
#include "framework/events/PlayAudioEvent.h"
#include "framework/pooling/Pools.h"

namespace Torvask {

// ---- The beam

void LaserLine::Tick() {
    BaseMono::Tick();
    Engine::Transform& beam = transform();
    Engine::RaycastHit hit;
    // The hit distance becomes the z scale directly: something 12 units ahead gives a scale of 12.
    if (Engine::Physics::Raycast(beam.position(), beam.forward(), hit, kReach))
        beam.SetLocalScale({1.0f, 1.0f, hit.distance});
}

void LaserLine::OnTriggerEnter(Engine::Collider& other) {
    if (other.gameObject().GetComponent<IDamageTaker>())
        OnTriggered.Invoke();
}

// ---- The trap

void LaserTrap::ListenEvents() {
    NoiseEmitter::ListenEvents();
    if (LaserLine* beam = laserLine.Get())
        beam->OnTriggered.Add(this, &LaserTrap::OnLaserTriggered);
}

void LaserTrap::StopListenEvents() {
    NoiseEmitter::StopListenEvents();
    if (LaserLine* beam = laserLine.Get())
        beam->OnTriggered.Remove(this, &LaserTrap::OnLaserTriggered);
}

void LaserTrap::Initialize() {
    NoiseEmitter::Initialize();
    if (!stat)
        return;
    Damage = stat->damage;
    DamageRadius = stat->damageRadius;
    soundRadius_ = stat->soundRadius;
}

void LaserTrap::SetDamage(float multiplier) {
    if (!stat)
        return;
    // Starts from the stat again, so repeated calls do not compound: damage 10 set twice with 1.5
    // gives 15, not 22.5.
    soundRadius_ = stat->soundRadius;
    Damage = stat->damage * multiplier;
    DamageRadius = stat->damageRadius;
}

void LaserTrap::DoDisable() {
    NoiseEmitter::DoDisable();
    // The beeps run as a coroutine of their own, so stopping the explosion alone would not stop
    // them.
    StopCoroutine(explosion_);
    StopCoroutine(beeps_);
    explosion_ = {};
    beeps_ = {};
}

void LaserTrap::OnLaserTriggered() {
    StopCoroutine(explosion_);
    StopCoroutine(beeps_);
    explosion_ = StartCoroutine(Explode());
}

Engine::Coroutine LaserTrap::Explode() {
    if (LaserLine* beam = laserLine.Get())
        beam->gameObject().SetActive(false);
    // Without an animation the duration stays 0 and the blast follows with no real countdown.
    float duration = 0.0f;
    if (Engine::SkeletalAnimation* look = laserTrapAnimation.Get()) {
        if (Engine::AnimationTracks* tracks = look->tracks())
            tracks->SetAnimation(0, triggerAnim, false);
        duration = look->GetAnimationDuration(triggerAnim);
    }
    beeps_ = StartCoroutine(BeepPatternDuring(duration));
    if (Engine::ParticleSystem* fx = triggerFx.Get())
        fx->Play();
    co_await Engine::WaitForSeconds(duration);

    if (explodeFx && pools) {
        // Spawned without a parent, so the blast does not vanish with the trap, which is
        // deactivated below; its scale follows the damage radius.
        if (Engine::GameObject* blast = pools->Spawn(explodeFx->gameObject(), nullptr, true)) {
            blast->transform().SetPosition(transform().position());
            blast->transform().SetLocalScale(Engine::Vector3::one() * DamageRadius);
            if (auto* particles = blast->GetComponent<Engine::ParticleSystem>())
                particles->Play();
        }
    }
    if (onShakeCameraEvent)
        onShakeCameraEvent->Raise();
    EmitSound();
    DoDamage();
    gameObject().SetActive(false);
}

Engine::Coroutine LaserTrap::BeepPatternDuring(float totalDuration) {
    // For a duration of 3 s this is 0.25 s: eight beeps fill 2 s and the last second is left for
    // the quick ones.
    const float steady = totalDuration * 2.0f / 3.0f / static_cast<float>(kSteadyBeeps);
    for (int i = 0; i < kSteadyBeeps; ++i) {
        Beep();
        co_await Engine::WaitForSeconds(steady);
    }
    const float quick = totalDuration / 3.0f;
    // With a duration of 0 the loop is not entered, so elapsed / quick does not divide by zero.
    for (float elapsed = 0.0f; elapsed < quick;) {
        Beep();
        const float c = std::clamp(elapsed / quick, 0.0f, 1.0f);
        // Halfway, c is 0.5 and its square 0.25, so the pause is 0.15 - 0.11 * 0.25 = 0.1225 s. It
        // never drops below 0.04 s, so elapsed keeps growing and the loop ends.
        const float interval = kSlowBeep + (kFastBeep - kSlowBeep) * std::min(c * c, 1.0f);
        co_await Engine::WaitForSeconds(interval);
        elapsed += interval;
    }
}

void LaserTrap::Beep() const {
    if (playAudioEvent && laserTrapAudio)
        playAudioEvent->Raise(laserTrapAudio);
}

void LaserTrap::DoDamage() {
    DamageData hit;
    hit.Damage = Damage;
    // The damage is the same across the radius; distance from the centre is not taken into
    // account.
    for (Engine::Collider* collider :
         Engine::Physics::OverlapSphere(transform().position(), DamageRadius, enemyLayer)) {
        if (IDamageTaker* taker = collider->gameObject().GetComponent<IDamageTaker>())
            taker->TakeDamage(hit);
    }
}

void LaserTrapStat::Reflect(Engine::Registry& registry) {
    registry.Class<LaserTrapStat, Kelvane::Core::BaseSO>("Torvask::LaserTrapStat")
        .Field("damage", &LaserTrapStat::damage)
        .Field("damageRadius", &LaserTrapStat::damageRadius)
        .Field("soundRadius", &LaserTrapStat::soundRadius);
}

void LaserLine::Reflect(Engine::Registry& registry) {
    registry.Class<LaserLine, Kelvane::Core::BaseMono>("Torvask::LaserLine");
}

void LaserTrap::Reflect(Engine::Registry& registry) {
    // The stat and beam classes are registered here too, so one call covers all three.
    LaserTrapStat::Reflect(registry);
    LaserLine::Reflect(registry);
    registry.Class<LaserTrap, NoiseEmitter>("Torvask::LaserTrap")
        .Field("stat", &LaserTrap::stat)
        .Field("enemyLayer", &LaserTrap::enemyLayer)
        .Field("laserTrapAnimation", &LaserTrap::laserTrapAnimation)
        .Field("triggerAnim", &LaserTrap::triggerAnim)
        .Field("triggerFx", &LaserTrap::triggerFx)
        .Field("explodeFx", &LaserTrap::explodeFx)
        .Field("laserLine", &LaserTrap::laserLine)
        .Field("onShakeCameraEvent", &LaserTrap::onShakeCameraEvent)
        .Field("laserTrapAudio", &LaserTrap::laserTrapAudio);
}

}  // namespace Torvask
