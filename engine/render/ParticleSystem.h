#pragma once

#include <cstdint>
#include <functional>
#include <utility>
#include <vector>

#include "engine/math/Color.h"
#include "engine/render/Renderer.h"

namespace Engine {

enum class ParticleShape : uint8_t { Point, Sphere, Cone };
enum class ParticleSimulationSpace : uint8_t { Local, World };
// What happens when a played system has stopped and its last particle is gone.
enum class ParticleStopAction : uint8_t { None, Disable, Destroy, Callback };

struct ParticleBurst {
    float time = 0.0f;
    int count = 0;
};

// A small CPU particle system drawn as camera-facing quads. It emits `rateOverTime` particles per second and its
// bursts while playing, for `duration` seconds (again and again when `looping`); each particle flies from the shape
// at `startSpeed` for `startLifetime` seconds, its colour running from `startColor` to `endColor`.
class ParticleSystem : public Renderer {
public:
    struct Particle {
        Vector3 position;  // in the simulation space
        Vector3 velocity;
        float age = 0.0f;
        float lifetime = 1.0f;
        float size = 1.0f;
    };

    ParticleSystem() = default;
    ParticleSystem(const ParticleSystem& other);

    float duration = 5.0f;
    bool looping = true;
    bool playOnAwake = true;
    float startLifetime = 5.0f;
    float startSpeed = 5.0f;
    float startSize = 1.0f;
    Color startColor = Color::white();
    Color endColor = Color::white();
    float gravityModifier = 0.0f;
    int maxParticles = 1000;
    float rateOverTime = 10.0f;
    std::vector<ParticleBurst> bursts;
    ParticleShape shape = ParticleShape::Cone;
    float shapeRadius = 1.0f;
    float shapeAngle = 25.0f;  // cone half-angle in degrees, around the object's forward axis
    ParticleSimulationSpace simulationSpace = ParticleSimulationSpace::Local;
    ParticleStopAction stopAction = ParticleStopAction::None;
    bool useUnscaledTime = false;

    // Starts emitting from the beginning of the duration (a stopped system), or goes on (a playing one).
    void Play();
    // Stops emitting; living particles fly on unless `clear`.
    void Stop(bool clear = false);
    void Clear() { particles_.clear(); }
    // Emits particles at once, playing or not.
    void Emit(int count);

    bool isPlaying() const { return playing_; }
    bool isEmitting() const { return emitting_; }
    bool isStopped() const { return !playing_ && particles_.empty(); }
    int particleCount() const { return static_cast<int>(particles_.size()); }
    // Seconds into the current duration.
    float time() const { return time_; }
    const std::vector<Particle>& particles() const { return particles_; }

    // Called when the system stops with the Callback stop action. The id removes the listener again.
    int AddStoppedListener(std::function<void()> listener);
    void RemoveStoppedListener(int id);

    Bounds bounds() const override;

protected:
    void OnObjectActivated() override;
    void Draw(FrameBuilder& builder, int slot) const override;
    int slotCount() const override { return 1; }
    const Material* fallbackMaterial() const override;
    void Simulate() override;

private:
    float Random01();
    void Spawn();
    Vector3 WorldPosition(const Particle& particle) const;
    void Stopped();

    std::vector<Particle> particles_;
    std::vector<std::pair<int, std::function<void()>>> listeners_;
    int nextListener_ = 1;
    uint32_t random_ = 0;
    float time_ = 0.0f;
    float emitDebt_ = 0.0f;
    bool playing_ = false;
    bool emitting_ = false;
};

}  // namespace Engine
