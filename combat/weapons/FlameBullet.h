#pragma once

#include <vector>

#include "engine/core/Handle.h"
#include "framework/core/BaseMono.h"

namespace Engine {
class AudioClip;
class AudioSource;
class Collider;
class ParticleSystem;
class Registry;
}  // namespace Engine

namespace Torvask {

class IDamageTaker;
class ISkillCaster;

// The burning cone of a flame thrower: whatever enters it is hit at once, and again every DoDamageInvertal seconds
// of game time while it stays inside. Hits point from the taker back to the caster.
class FlameBullet : public Kelvane::Core::BaseMono {
public:
    static constexpr float DoDamageInvertal = 0.5f;

    Engine::Handle<Engine::ParticleSystem> flameEffect;

    // Takes the caster's damage layer and starts the flames; before the volume can touch anything.
    void Setup(ISkillCaster* caster);
    void DoDamage(IDamageTaker& taker);

    void OnTriggerEnter(Engine::Collider& other) override;
    void OnTriggerStay(Engine::Collider& other) override;
    void OnTriggerExit(Engine::Collider& other) override;
    void DoDisable() override;

    static void Reflect(Engine::Registry& registry);

private:
    struct LastHit {
        Engine::Handle<Engine::Collider> collider;
        float time;
    };
    LastHit* Find(const Engine::Collider& collider);

    Engine::Handle<ISkillCaster> caster_;
    std::vector<LastHit> lastHits_;
};

// Loops the flame sound while its object is enabled.
class FlameThrowerGunAudio : public Kelvane::Core::BaseMono {
public:
    Engine::Handle<Engine::AudioSource> audioSource;
    Engine::AudioClip* fireClip = nullptr;

    void DoEnable() override;
    void DoDisable() override;

    static void Reflect(Engine::Registry& registry);
};

}  // namespace Torvask
