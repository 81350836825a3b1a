#pragma once

#include "engine/core/Handle.h"
#include "engine/math/Vector3.h"
#include "framework/core/BaseMono.h"

namespace Engine {
class NavAgent;
class Registry;
class Transform;
}  // namespace Engine

namespace Torvask {

// The only code that touches a character's navigation agent. Every call does nothing while the agent is inactive;
// a new speed, stopping distance, destination or followed target is written only when it differs, since a new
// destination makes the agent plan a new path. Moves by displacement (the joystick), to a point, or after a target.
class CharacterAgentController : public Kelvane::Core::BaseMono {
public:
    enum class AvoidanceQuality { None = 0, Low = 1, Medium = 2, Good = 3, High = 4 };

    Engine::Handle<Engine::NavAgent> agent;

    void Initialize() override;

    float Radius() const;
    float Height() const;
    float Speed() const;
    Engine::Vector3 Velocity() const;
    bool IsActiveAndEnabled() const;
    bool HasPath() const;
    bool IsPathPending() const;
    AvoidanceQuality avoidanceQuality() const { return avoidanceQuality_; }
    void SetAvoidanceQuality(AvoidanceQuality quality) { avoidanceQuality_ = quality; }

    void SetAgentActive(bool enable);
    // Displaces the agent by direction * speed this frame; the speed also becomes the maximum speed.
    void Move(const Engine::Vector3& direction, float speed);
    void Move(const Engine::Vector3& velocity);
    void Warp(const Engine::Vector3& position);
    void MovePosition(const Engine::Vector3& position, float speed, float stoppingDistance);
    void SetDestination(const Engine::Vector3& position, float stoppingDistance);
    void MovePosition(Engine::Transform* target, float speed, float stoppingDistance);
    void SetDestination(Engine::Transform* target, float stoppingDistance);
    void Stop();
    // False while inactive or planning; true at the end of the path; else remaining < stopping distance + threshold.
    bool IsReachDestination(float threshold) const;
    void SetRadius(float radius);
    void SetLocalAvoidanceEnable(bool enable);
    void SetSpeed(float speed);
    Engine::Vector3 GetCurrentVelocity() const { return Velocity(); }

    static void Reflect(Engine::Registry& registry);

private:
    Engine::NavAgent* Active() const;
    void Resume(Engine::NavAgent& navAgent);
    void WriteSpeed(Engine::NavAgent& navAgent, float speed);
    void WriteStoppingDistance(Engine::NavAgent& navAgent, float distance);

    AvoidanceQuality avoidanceQuality_ = AvoidanceQuality::None;
    // The point destination last written; none once a displacement, warp or followed target replaced it.
    bool hasDestination_ = false;
    Engine::Vector3 destination_;
};

}  // namespace Torvask
