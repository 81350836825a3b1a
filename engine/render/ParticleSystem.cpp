/*
 * Simulates particles and draws each one as a quad facing the view. Play resets the clock and
 * fires the first bursts; each Simulate moves the live particles, drops the expired ones and then
 * emits new ones. Stopping emission does not end playing: that happens in the Simulate that finds
 * no particles left, which then runs the stop action. New particles all go through Spawn, which
 * applies the limit and draws from the system's own random sequence.
 */
#include "engine/render/ParticleSystem.h"

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/math/Mathf.h"
#include "engine/render/BuiltinShaders.h"
#include "engine/render/FrameBuilder.h"
#include "engine/render/Material.h"

namespace Engine {

// Copies the settings only. Live particles, the clock, stop listeners and the random state stay
// with the original, and a new setting has to be added to this list to be copied.
ParticleSystem::ParticleSystem(const ParticleSystem& other)
    : Renderer(other),
      duration(other.duration),
      looping(other.looping),
      playOnAwake(other.playOnAwake),
      startLifetime(other.startLifetime),
      startSpeed(other.startSpeed),
      startSize(other.startSize),
      startColor(other.startColor),
      endColor(other.endColor),
      gravityModifier(other.gravityModifier),
      maxParticles(other.maxParticles),
      rateOverTime(other.rateOverTime),
      bursts(other.bursts),
      shape(other.shape),
      shapeRadius(other.shapeRadius),
      shapeAngle(other.shapeAngle),
      simulationSpace(other.simulationSpace),
      stopAction(other.stopAction),
      useUnscaledTime(other.useUnscaledTime) {}

const Material* ParticleSystem::fallbackMaterial() const {
    return DefaultMaterial(BuiltinShader::Sprite);
}

void ParticleSystem::OnObjectActivated() {
    Renderer::OnObjectActivated();
    if (playOnAwake && !playing_)
        Play();
}

// While already playing this keeps the clock and live particles and only turns emission back on,
// for example after Stop.
void ParticleSystem::Play() {
    if (!playing_) {
        time_ = 0.0f;
        emitDebt_ = 0.0f;
        // Bursts at time 0 fire at once.
        for (const ParticleBurst& burst : bursts) {
            // Simulate fires only bursts later than the previous clock value, so it would miss
            // these.
            if (burst.time <= 0.0f) {
                for (int i = 0; i < burst.count; ++i)
                    Spawn();
            }
        }
    }
    playing_ = true;
    emitting_ = true;
}

// Particles already out live on unless cleared. Even then the stop action waits for the next
// Simulate.
void ParticleSystem::Stop(bool clear) {
    emitting_ = false;
    if (clear)
        particles_.clear();
}

void ParticleSystem::Emit(int count) {
    for (int i = 0; i < count; ++i)
        Spawn();
}

// A seed told by where the system sits: its place among its object's components and each place in the hierarchy
// up to its scene's roots. It does not depend on how many objects were made before (loading more content makes
// more), so a scene's effects come out the same whatever else the content holds.
static uint32_t PlaceSeed(const ParticleSystem& system) {
    const auto& components = system.gameObject().components();
    uint32_t seed = 2166136261u;
    auto mix = [&seed](size_t place) { seed = (seed ^ static_cast<uint32_t>(place + 1)) * 16777619u; };
    for (size_t i = 0; i < components.size(); ++i) {
        if (components[i].get() == &system)
            mix(i);
    }
    for (const Transform* level = &system.transform(); level; level = level->parent())
        mix(static_cast<size_t>(level->GetSiblingIndex()));
    // Setting the lowest bit keeps the seed from being 0, which Random01 takes to mean unseeded
    // and which xorshift could never leave.
    return (seed * 2654435761u) | 1u;
}

// Seeding waits for the first number drawn, because PlaceSeed needs the system's object and its
// place in the hierarchy.
float ParticleSystem::Random01() {
    // Each system draws its own numbers (xorshift32), so effects do not disturb the game's random sequence.
    if (random_ == 0)
        random_ = PlaceSeed(*this);
    random_ ^= random_ << 13;
    random_ ^= random_ >> 17;
    random_ ^= random_ << 5;
    // The top 24 bits divided by 2^24 fit a float exactly, so the result runs from 0 up to but not
    // including 1.
    return static_cast<float>(random_ >> 8) / static_cast<float>(1u << 24);
}

void ParticleSystem::Spawn() {
    // At the limit a particle is dropped, not put off until there is room.
    if (static_cast<int>(particles_.size()) >= maxParticles)
        return;
    Particle particle;
    particle.lifetime = startLifetime;
    particle.size = startSize;
    Vector3 direction = Vector3::forward();
    Vector3 position = Vector3::zero();
    switch (shape) {
        case ParticleShape::Point:
            direction = Vector3(Random01() * 2 - 1, Random01() * 2 - 1, Random01() * 2 - 1).normalized();
            break;
        case ParticleShape::Sphere: {
            direction = Vector3(Random01() * 2 - 1, Random01() * 2 - 1, Random01() * 2 - 1).normalized();
            // The cube root spreads particles evenly through the volume: half the radius encloses
            // an eighth of it, and cbrt(0.125) = 0.5.
            position = direction * (shapeRadius * std::cbrt(Random01()));
            break;
        }
        case ParticleShape::Cone: {
            const float spin = Random01() * 2.0f * Mathf::PI;
            // The cone opens along local +Z, and shapeAngle is the angle in degrees from that axis
            // to its side. The same spin places the particle on the disc below, so it leans
            // outwards from where it starts.
            const float spread = Random01() * shapeAngle * Mathf::Deg2Rad;
            direction = Vector3(std::sin(spread) * std::cos(spin), std::sin(spread) * std::sin(spin), std::cos(spread));
            // The square root does the same for a disc: a quarter of the area lies within half the
            // radius.
            const float r = shapeRadius * std::sqrt(Random01());
            position = Vector3(r * std::cos(spin), r * std::sin(spin), 0.0f);
            break;
        }
    }
    if (direction == Vector3::zero())
        direction = Vector3::up();
    particle.position = position;
    particle.velocity = direction * startSpeed;
    // Converted once at birth, so a moving object leaves these particles behind. The velocity
    // takes only the rotation, so the object's scale does not change the speed.
    if (simulationSpace == ParticleSimulationSpace::World) {
        const Matrix4x4& m = transform().localToWorldMatrix();
        particle.position = m.MultiplyPoint3x4(position);
        particle.velocity = transform().rotation() * particle.velocity;
    }
    particles_.push_back(particle);
}

void ParticleSystem::Simulate() {
    const float dt = useUnscaledTime ? Time::unscaledDeltaTime() : Time::deltaTime();
    const Vector3 gravity = Vector3(0.0f, -9.81f * gravityModifier, 0.0f) * dt;
    for (Particle& particle : particles_) {
        particle.age += dt;
        particle.velocity += gravity;
        particle.position += particle.velocity * dt;
    }
    // Expired particles go before new ones are emitted, which frees their places under
    // maxParticles.
    std::erase_if(particles_, [](const Particle& particle) { return particle.age >= particle.lifetime; });

    if (emitting_) {
        const float before = time_;
        time_ += dt;
        float end = time_;
        if (time_ >= duration)
            end = duration;
        for (const ParticleBurst& burst : bursts) {
            // The step covers times after its start up to and including its end, so a burst on the
            // border of two steps fires once.
            if (burst.time > before && burst.time <= end) {
                for (int i = 0; i < burst.count; ++i)
                    Spawn();
            }
        }
        // Fractions of a particle carry over: a rate of 10 and a step of 0.25 add 2.5, so two
        // spawn and 0.5 waits for the next step.
        emitDebt_ += rateOverTime * (end - before);
        while (emitDebt_ >= 1.0f) {
            Spawn();
            emitDebt_ -= 1.0f;
        }
        if (time_ >= duration) {
            if (looping && duration > 0.0f) {
                // Keeps the overshoot: with a duration of 2, a clock at 2.2 goes on from 0.2.
                // Bursts up to that time fire now, since the next step only looks at later ones.
                time_ = std::fmod(time_, duration);
                for (const ParticleBurst& burst : bursts) {
                    if (burst.time <= time_) {
                        for (int i = 0; i < burst.count; ++i)
                            Spawn();
                    }
                }
            } else {
                time_ = duration;
                emitting_ = false;
            }
        }
    }
    if (playing_ && !emitting_ && particles_.empty())
        Stopped();
}

void ParticleSystem::Stopped() {
    // Cleared before the action runs, so a listener can call Play to start again.
    playing_ = false;
    switch (stopAction) {
        case ParticleStopAction::None:
            break;
        case ParticleStopAction::Disable:
            gameObject().SetActive(false);
            break;
        case ParticleStopAction::Destroy:
            Destroy(&gameObject());
            break;
        case ParticleStopAction::Callback: {
            // Iterates over a copy because a listener may add or remove listeners. One removed
            // during the round is still called in it.
            const auto listeners = listeners_;
            for (const auto& [id, listener] : listeners) {
                try {
                    listener();
                } catch (const std::exception& error) {
                    Log::Error("ParticleSystem '" + name() + "': stop listener failed: " + error.what());
                }
            }
            break;
        }
    }
}

int ParticleSystem::AddStoppedListener(std::function<void()> listener) {
    listeners_.emplace_back(nextListener_, std::move(listener));
    return nextListener_++;
}

void ParticleSystem::RemoveStoppedListener(int id) {
    std::erase_if(listeners_, [id](const auto& entry) { return entry.first == id; });
}

Vector3 ParticleSystem::WorldPosition(const Particle& particle) const {
    if (simulationSpace == ParticleSimulationSpace::World)
        return particle.position;
    return transform().localToWorldMatrix().MultiplyPoint3x4(particle.position);
}

Bounds ParticleSystem::bounds() const {
    if (particles_.empty())
        return Bounds(transform().position(), Vector3::zero());
    Vector3 lo = WorldPosition(particles_.front());
    Vector3 hi = lo;
    float size = 0.0f;
    for (const Particle& particle : particles_) {
        const Vector3 p = WorldPosition(particle);
        lo = Vector3::Min(lo, p);
        hi = Vector3::Max(hi, p);
        size = std::max(size, particle.size);
    }
    // The box so far encloses only the centres, so half the largest particle size is added on
    // every side.
    const Vector3 margin(size * 0.5f, size * 0.5f, size * 0.5f);
    return Bounds((lo + hi) * 0.5f, hi - lo + margin * 2.0f);
}

void ParticleSystem::Draw(FrameBuilder& builder, int /*slot*/) const {
    if (particles_.empty())
        return;
    const Material* material = sharedMaterial() ? sharedMaterial() : fallbackMaterial();
    if (!builder.BeginGeometry(this, *material, nullptr, propertySheet()))
        return;
    const Vector3 right = builder.view().right;
    const Vector3 up = builder.view().up;
    for (const Particle& particle : particles_) {
        const Vector3 center = WorldPosition(particle);
        const Vector3 r = right * (particle.size * 0.5f);
        const Vector3 u = up * (particle.size * 0.5f);
        // The colours are read when drawing, so changing them affects live particles too. At age 1
        // of a lifetime of 4 the blend is a quarter of the way to endColor.
        const Color32 color(Color::Lerp(startColor, endColor, particle.age / particle.lifetime));
        const uint32_t bl = builder.AddVertex(center - r - u, {0, 0}, color);
        const uint32_t br = builder.AddVertex(center + r - u, {1, 0}, color);
        const uint32_t tl = builder.AddVertex(center - r + u, {0, 1}, color);
        const uint32_t tr = builder.AddVertex(center + r + u, {1, 1}, color);
        builder.AddQuad(bl, br, tl, tr);
    }
    builder.EndGeometry();
}

}  // namespace Engine
