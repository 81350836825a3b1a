#pragma once

#include <string>

#include "combat/characters/IDamageTaker.h"
#include "engine/core/Action.h"
#include "engine/core/Handle.h"
#include "framework/core/BaseMono.h"

namespace Engine {
class AudioClip;
class GameObject;
class Registry;
class SkeletalAnimation;
}  // namespace Engine
namespace Kelvane::Events {
class PlayAudioEvent;
}

namespace Torvask {

class DamageTakerCollection;
class EnemyDrop;

// A breakable barrel of the arena. While enabled it is one of the enemy-side targets, so weapons aim at it; any hit
// breaks it: its look gives way to the break animation, and once that has played it reports the break and goes
// back to the pool. A break drops the barrel's loot where it stood.
class Barrel : public Kelvane::Core::BaseMono, public IDamageTaker {
public:
    DamageTakerCollection* collection = nullptr;
    Engine::Handle<Engine::GameObject> visual;
    Engine::Handle<Engine::SkeletalAnimation> breakAnimator;
    std::string breakAnim;
    EnemyDrop* drop = nullptr;
    Kelvane::Events::PlayAudioEvent* playAudioEvent = nullptr;
    Engine::AudioClip* hitAudio = nullptr;

    // Raised once the break animation has finished.
    Engine::Action<Barrel*> OnBreak;

    float hp = 1.0f;
    bool alive = true;
    float breakDuration = 0.0f;

    void DoEnable() override;
    void Initialize() override;
    void Tick() override;
    void DoDisable() override;

    Engine::Vector3 Position() const override;
    void SetPosition(const Engine::Vector3& position) override;
    Engine::Vector3 CastPosition() const override { return Position() + Engine::Vector3(0, 1, 0); }
    float Hp() const override { return hp; }
    float MaxHp() const override { return 1.0f; }
    bool Alive() const override { return alive; }
    bool CanBeTargeted() const override { return alive; }
    // Any hit breaks a standing barrel; what the hit carries is not read.
    void TakeDamage(DamageData hit) override;
    void DoDie() override;
    // The loot table's items at the barrel's position, when it has one.
    void Drop();

    static void Reflect(Engine::Registry& registry);
};

}  // namespace Torvask
