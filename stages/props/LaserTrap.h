#pragma once

#include <string>

#include "combat/weapons/NoiseEmitter.h"
#include "engine/core/Action.h"
#include "engine/core/Coroutine.h"
#include "engine/core/Handle.h"
#include "framework/core/BaseMono.h"
#include "framework/core/BaseSO.h"

namespace Engine {
class AudioClip;
class Collider;
class ParticleSystem;
class Registry;
class SkeletalAnimation;
}  // namespace Engine
namespace Kelvane::Events {
class Event;
}

namespace Torvask {

// The numbers of a laser trap; the stage's attack multiplier scales its damage.
class LaserTrapStat : public Kelvane::Core::BaseSO {
public:
    float damage = 0.0f;
    float damageRadius = 0.0f;
    float soundRadius = 0.0f;

    static void Reflect(Engine::Registry& registry);
};

// The beam of a laser trap: reaches from the trap to the first thing in its way (up to 40 units) and reports
// anything that can be hit crossing it.
class LaserLine : public Kelvane::Core::BaseMono {
public:
    static constexpr float kReach = 40.0f;

    Engine::Action<> OnTriggered;

    // The beam's length along its forward axis (its local z scale) follows the distance to what it hits.
    void Tick() override;
    void OnTriggerEnter(Engine::Collider& other) override;

    static void Reflect(Engine::Registry& registry);
};

// A trap watching a beam: anything that can be hit crossing it arms the trap, which beeps faster and faster through
// its trigger animation and then explodes, hurting every damage taker of its layers in its radius and making noise.
class LaserTrap : public NoiseEmitter {
public:
    static constexpr int kSteadyBeeps = 8;
    static constexpr float kSlowBeep = 0.15f;
    static constexpr float kFastBeep = 0.04f;

    LaserTrapStat* stat = nullptr;
    // The layers the explosion hurts.
    int enemyLayer = 0;
    Engine::Handle<Engine::SkeletalAnimation> laserTrapAnimation;
    std::string triggerAnim;
    Engine::Handle<Engine::ParticleSystem> triggerFx;
    // A pooled template.
    Engine::ParticleSystem* explodeFx = nullptr;
    Engine::Handle<LaserLine> laserLine;
    // Shakes the game camera.
    Kelvane::Events::Event* onShakeCameraEvent = nullptr;
    Engine::AudioClip* laserTrapAudio = nullptr;

    float Damage = 0.0f;
    float DamageRadius = 0.0f;

    void ListenEvents() override;
    void StopListenEvents() override;
    // The stat's values.
    void Initialize() override;
    // The stat's values with the damage scaled.
    void SetDamage(float multiplier);
    // Cancels a running explosion.
    void DoDisable() override;

    // Starts the explosion anew.
    void OnLaserTriggered();
    // Beam off, trigger animation, beeps; after the animation: the blast effect, a camera shake, the noise, the
    // damage, and the trap goes.
    Engine::Coroutine Explode();
    // Eight beeps over the first two thirds, then quicker ones (0.15 s down to 0.04 s along a square curve).
    Engine::Coroutine BeepPatternDuring(float totalDuration);
    // Every damage taker on the trap's layers within its radius takes the trap's damage, once per collider.
    void DoDamage();

    bool Exploding() const { return explosion_.IsRunning(); }

    static void Reflect(Engine::Registry& registry);

private:
    void Beep() const;

    Engine::CoroutineHandle explosion_;
    Engine::CoroutineHandle beeps_;
};

}  // namespace Torvask
