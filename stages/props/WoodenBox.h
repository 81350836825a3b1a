#pragma once

#include "combat/characters/IDamageTaker.h"
#include "framework/core/BaseMono.h"

namespace Engine {
class AudioClip;
class ParticleSystem;
class Registry;
}  // namespace Engine
namespace Kelvane::Events {
class PlayAudioEvent;
}
namespace Kelvane::Variables {
class BooleanVariable;
}

namespace Torvask {

// An obstacle that breaks at the first hit, whatever its strength, and drops nothing.
class WoodenBox : public Kelvane::Core::BaseMono, public IDamageTaker {
public:
    static constexpr float kAimHeight = 1.0f;
    static constexpr float kSplinterHeight = 1.5f;

    // Pooled templates.
    Engine::ParticleSystem* brokenFx = nullptr;
    Engine::ParticleSystem* smokeFx = nullptr;
    Engine::ParticleSystem* dustFx = nullptr;
    Kelvane::Variables::BooleanVariable* vibrate = nullptr;
    Kelvane::Events::PlayAudioEvent* playAudioEvent = nullptr;
    Engine::AudioClip* brokenAudio = nullptr;

    Engine::Vector3 Position() const override;
    void SetPosition(const Engine::Vector3& position) override;
    Engine::Vector3 CastPosition() const override;
    float Hp() const override { return hp_; }
    void SetHp(float hp) { hp_ = hp; }
    float MaxHp() const override { return 1.0f; }
    bool Alive() const override { return alive_; }
    void SetAlive(bool alive) { alive_ = alive; }
    bool CanBeTargeted() const override { return alive_; }

    void Initialize() override;
    // Any hit on a live box breaks it; the hit's values are not read.
    void TakeDamage(DamageData hit) override;
    // Splinters, smoke and dust, the breaking sound and a haptic; the box goes.
    void DoDie() override;

    static void Reflect(Engine::Registry& registry);

private:
    void PlayFx(Engine::ParticleSystem* prefab, const Engine::Vector3& at) const;

    float hp_ = 1.0f;
    bool alive_ = true;
};

}  // namespace Torvask
