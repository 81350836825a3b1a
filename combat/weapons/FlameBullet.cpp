/*
 * Deals contact damage from trigger callbacks, and ties a sound to an object's enabled state. For
 * the flames, OnTriggerEnter hits at once and stores the collider with the time, OnTriggerStay
 * looks that entry up to decide when to hit again, and OnTriggerExit drops it. Setup has to run
 * first, because DoDamage reads its figures from the caster at each hit and does nothing without
 * one.
 */
#include "combat/weapons/FlameBullet.h"

#include <algorithm>

#include "combat/characters/IDamageTaker.h"
#include "combat/characters/ISkillCaster.h"
#include "combat/weapons/Projectile.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/physics/Collider.h"
#include "engine/reflect/Registry.h"
#include "engine/render/ParticleSystem.h"

namespace Torvask {

// ---- FlameBullet

void FlameBullet::Setup(ISkillCaster* caster) {
    caster_ = caster;
    if (caster)
        Projectile::TakeCasterLayer(gameObject(), *caster);
    if (Engine::ParticleSystem* flames = flameEffect.Get())
        flames->Play();
}

void FlameBullet::DoDamage(IDamageTaker& taker) {
    ISkillCaster* caster = caster_.Get();
    if (!caster)
        return;
    DamageData hit;
    hit.SkillCaster = caster;
    const Engine::Vector3 back = caster->CastOrigin() - taker.CastPosition();
    // So short a vector has no usable direction, so a taker practically on the cast origin gets
    // zero.
    hit.DamageDir = back.magnitude() > 0.00001f ? back.normalized() : Engine::Vector3::zero();
    hit.Damage = caster->Damage();
    hit.CriticalRate = caster->CriticalRate();
    hit.CriticalDamage = caster->CriticalDamage();
    taker.TakeDamage(hit);
}

// The result points into lastHits_ and holds only until that vector next changes. An entry whose
// handle has gone empty matches nothing.
FlameBullet::LastHit* FlameBullet::Find(const Engine::Collider& collider) {
    const auto found = std::find_if(lastHits_.begin(), lastHits_.end(),
                                    [&](const LastHit& entry) { return entry.collider.Get() == &collider; });
    return found == lastHits_.end() ? nullptr : &*found;
}

void FlameBullet::OnTriggerEnter(Engine::Collider& other) {
    IDamageTaker* taker = other.gameObject().GetComponent<IDamageTaker>();
    if (!taker)
        return;
    DoDamage(*taker);
    // A taker killed by this first hit is not recorded, so OnTriggerStay finds no entry and leaves
    // it alone.
    if (!taker->Alive())
        return;
    if (LastHit* entry = Find(other)) {
        entry->time = Engine::Time::time();
    } else {
        lastHits_.push_back({Engine::Handle<Engine::Collider>(&other), Engine::Time::time()});
    }
}

void FlameBullet::OnTriggerStay(Engine::Collider& other) {
    LastHit* entry = Find(other);
    // The limit itself is not enough: after a hit at 3.0, a call at 3.5 is skipped and one at 3.52
    // hits.
    if (!entry || Engine::Time::time() - entry->time <= DoDamageInvertal || !caster_)
        return;
    IDamageTaker* taker = other.gameObject().GetComponent<IDamageTaker>();
    if (!taker)
        return;
    // Written before DoDamage: entry would dangle if the taker's reaction changed lastHits_.
    entry->time = Engine::Time::time();
    DoDamage(*taker);
}

void FlameBullet::OnTriggerExit(Engine::Collider& other) {
    // Entries with an empty handle go in the same pass, so they don't pile up.
    std::erase_if(lastHits_, [&](const LastHit& entry) { return !entry.collider || entry.collider.Get() == &other; });
}

void FlameBullet::DoDisable() {
    BaseMono::DoDisable();
    // The next enable must not start with old hit times.
    lastHits_.clear();
}

void FlameBullet::Reflect(Engine::Registry& registry) {
    registry.Class<FlameBullet, Kelvane::Core::BaseMono>("Torvask::FlameBullet")
        .Field("flameEffect", &FlameBullet::flameEffect);
}

// ---- FlameThrowerGunAudio

void FlameThrowerGunAudio::DoEnable() {
    BaseMono::DoEnable();
    Engine::AudioSource* source = audioSource.Get();
    if (source && fireClip) {
        source->SetClip(fireClip);
        source->Play();
    }
}

void FlameThrowerGunAudio::DoDisable() {
    BaseMono::DoDisable();
    Engine::AudioSource* source = audioSource.Get();
    if (source && source->isPlaying())
        source->Stop();
}

void FlameThrowerGunAudio::Reflect(Engine::Registry& registry) {
    registry.Class<FlameThrowerGunAudio, Kelvane::Core::BaseMono>("Torvask::FlameThrowerGunAudio")
        .Field("audioSource", &FlameThrowerGunAudio::audioSource)
        .Field("fireClip", &FlameThrowerGunAudio::fireClip);
}

}  // namespace Torvask
