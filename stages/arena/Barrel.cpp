/*
 * Runs a one-hit breakable target through its pooled life: Initialize restores the whole look,
 * TakeDamage clears `alive` and starts the break, and Tick then counts the break down. `alive` is
 * the switch between the two phases, and Initialize must run before each reuse because it rearms
 * both `alive` and `breakDuration`. Listeners hear of the break before the object goes back to its
 * pool.
 */
#include "stages/arena/Barrel.h"

#include "combat/characters/DamageTakerCollection.h"
#include "combat/drops/EnemyDrop.h"
#include "engine/anim/SkeletalAnimation.h"
#include "engine/audio/AudioClip.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/reflect/Registry.h"
#include "framework/events/PlayAudioEvent.h"
#include "framework/pooling/Pools.h"

namespace Torvask {

void Barrel::DoEnable() {
    BaseMono::DoEnable();
    if (collection)
        collection->Add(this);
}

void Barrel::DoDisable() {
    BaseMono::DoDisable();
    if (collection)
        collection->Remove(this);
}

void Barrel::Initialize() {
    BaseMono::Initialize();
    hp = 1.0f;
    alive = true;
    if (Engine::GameObject* look = visual.Get())
        look->SetActive(true);
    // The duration is read anew on each reuse, since Tick counts `breakDuration` itself down. With
    // no length above 0 nothing is set here, and a countdown still at 0 ends on the first Tick
    // after the hit.
    if (Engine::SkeletalAnimation* animation = breakAnimator.Get()) {
        animation->gameObject().SetActive(false);
        const float length = animation->GetAnimationDuration(breakAnim);
        if (length > 0)
            breakDuration = length;
    }
}

void Barrel::Tick() {
    BaseMono::Tick();
    if (alive)
        return;
    breakDuration -= Engine::Time::deltaTime();
    if (breakDuration > 0)
        return;
    // Gone from the ticker once despawned, so the break is reported once.
    OnBreak.Invoke(this);
    // Checked after OnBreak, as a listener may already have deactivated the barrel.
    if (pools && gameObject().activeSelf())
        pools->Despawn(gameObject());
}

Engine::Vector3 Barrel::Position() const {
    return transform().position();
}

void Barrel::SetPosition(const Engine::Vector3& position) {
    transform().SetPosition(position);
}

void Barrel::TakeDamage(DamageData) {
    if (!alive)
        return;
    // Cleared before DoDie so that a further hit during the break is ignored and the loot drops
    // once.
    alive = false;
    DoDie();
}

void Barrel::DoDie() {
    if (playAudioEvent)
        playAudioEvent->Raise(hitAudio);
    if (Engine::GameObject* look = visual.Get())
        look->SetActive(false);
    if (Engine::SkeletalAnimation* animation = breakAnimator.Get()) {
        animation->gameObject().SetActive(true);
        if (Engine::AnimationTracks* tracks = animation->tracks()) {
            // A reused barrel may still hold its last break on the track, so the tracks are
            // emptied before the clip starts, unlooped.
            tracks->ClearTracks();
            tracks->SetAnimation(0, breakAnim, false);
        }
    }
    Drop();
}

void Barrel::Drop() {
    if (drop)
        drop->Spawn(Position());
}

void Barrel::Reflect(Engine::Registry& registry) {
    registry.Class<Barrel, Kelvane::Core::BaseMono>("Torvask::Barrel")
        .Field("collection", &Barrel::collection)
        .Field("visual", &Barrel::visual)
        .Field("breakAnimator", &Barrel::breakAnimator)
        .Field("breakAnim", &Barrel::breakAnim)
        .Field("drop", &Barrel::drop)
        .Field("playAudioEvent", &Barrel::playAudioEvent)
        .Field("hitAudio", &Barrel::hitAudio);
}

}  // namespace Torvask
