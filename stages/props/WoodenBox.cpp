/*
 * Turns the first hit on a box into its break. TakeDamage clears the alive flag and calls DoDie,
 * which spawns up to three pooled effects, raises the sound, plays a haptic and deactivates the
 * object. Initialize restores health and the flag, so that a reused box can break again.
 */
#include "stages/props/WoodenBox.h"

#include "engine/audio/AudioClip.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/platform/Haptics.h"
#include "engine/reflect/Registry.h"
#include "engine/render/ParticleSystem.h"
#include "framework/events/PlayAudioEvent.h"
#include "framework/pooling/Pools.h"
#include "framework/variables/Variables.h"

namespace Torvask {

Engine::Vector3 WoodenBox::Position() const {
    return transform().position();
}

void WoodenBox::SetPosition(const Engine::Vector3& position) {
    transform().SetPosition(position);
}

Engine::Vector3 WoodenBox::CastPosition() const {
    return Position() + Engine::Vector3(0.0f, kAimHeight, 0.0f);
}

void WoodenBox::Initialize() {
    BaseMono::Initialize();
    hp_ = 1.0f;
    alive_ = true;
}

void WoodenBox::TakeDamage(DamageData /*hit*/) {
    if (!alive_)
        return;
    // Cleared before DoDie, so a hit that arrives while the break is running stops at the guard
    // above. hp_ is not lowered: Hp() can still report 1 on a broken box, and Alive() is the test
    // to use.
    alive_ = false;
    DoDie();
}

void WoodenBox::DoDie() {
    const Engine::Vector3 at = Position();
    // Splinter and dust heights are absolute, not offsets: a box at (2, 0.4, 5) gets splinters at
    // y 1.5, smoke at 0.4 and dust at 0.
    PlayFx(brokenFx, {at.x, kSplinterHeight, at.z});
    PlayFx(smokeFx, at);
    PlayFx(dustFx, {at.x, 0.0f, at.z});
    if (playAudioEvent && brokenAudio)
        playAudioEvent->Raise(brokenAudio);
    if (vibrate && vibrate->Value())
        Engine::Haptics::Play(Engine::HapticPreset::Selection);
    gameObject().SetActive(false);
}

// A missing template, pool or spawned object skips this one effect and the rest of the break goes
// on.
void WoodenBox::PlayFx(Engine::ParticleSystem* prefab, const Engine::Vector3& at) const {
    if (!prefab || !pools)
        return;
    Engine::GameObject* fx = pools->Spawn(prefab->gameObject(), nullptr, true);
    if (!fx)
        return;
    fx->transform().SetPosition(at);
    if (auto* particles = fx->GetComponent<Engine::ParticleSystem>())
        particles->Play();
}

void WoodenBox::Reflect(Engine::Registry& registry) {
    registry.Class<WoodenBox, Kelvane::Core::BaseMono>("Torvask::WoodenBox")
        .Field("brokenFx", &WoodenBox::brokenFx)
        .Field("smokeFx", &WoodenBox::smokeFx)
        .Field("dustFx", &WoodenBox::dustFx)
        .Field("vibrate", &WoodenBox::vibrate)
        .Field("playAudioEvent", &WoodenBox::playAudioEvent)
        .Field("brokenAudio", &WoodenBox::brokenAudio);
}

}  // namespace Torvask
