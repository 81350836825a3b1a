#pragma once

#include "engine/core/Behaviour.h"
#include "engine/core/Handle.h"
#include "engine/core/Transform.h"
#include "engine/math/Vector3.h"

namespace Engine {

// A path-following agent on the active navigation graph. It walks at up to `speed` to a destination point or after
// a followed transform, stops `stoppingDistance` short of it, steers around other agents while local avoidance is on,
// and can instead be displaced frame by frame with Move. The object's transform follows the agent; moving the
// transform from outside places the agent there. Paths are planned during the frame's navigation update, so a new
// destination is pending until then. A disabled agent stands still and ignores every request.
class NavAgent : public Behaviour {
public:
    NavAgent() = default;
    NavAgent(const NavAgent& other);
    ~NavAgent() override;

    float speed() const { return speed_; }
    // Non-finite speeds are ignored.
    void SetSpeed(float speed);
    float radius() const { return radius_; }
    void SetRadius(float radius);
    float height() const { return height_; }
    void SetHeight(float height);
    float stoppingDistance() const { return stoppingDistance_; }
    void SetStoppingDistance(float distance);
    bool localAvoidance() const { return localAvoidance_; }
    void SetLocalAvoidance(bool enabled);
    // A stopped agent keeps its path but does not walk it.
    bool isStopped() const { return stopped_; }
    void SetStopped(bool stopped);

    // Walks to the point (the followed target is dropped). False when the agent is disabled or off the mesh.
    bool SetDestination(const Vector3& point);
    Vector3 destination() const { return destination_; }
    // Keeps walking after the transform wherever it goes; null stops following.
    void SetTarget(Transform* target);
    Transform* target() const { return target_.Get(); }
    // Drops the destination, the followed target and the path.
    void ResetPath();
    // Displaces the agent by the offset this frame, sliding along the mesh's edges so it never leaves the mesh. The
    // destination and the followed target are dropped.
    void Move(const Vector3& offset);
    // Places the agent at the nearest point of the mesh; drops the path. False when there is no mesh near.
    bool Warp(const Vector3& position);

    bool pathPending() const;
    bool hasPath() const;
    // Over the ground along the path to its end (exact over the next corners, straight on beyond them); infinite
    // while pending, 0 without a path.
    float remainingDistance() const;
    // Not pending, and within the stopping distance of the path's end (or nothing left to walk).
    bool reachedEndOfPath() const;
    Vector3 velocity() const;
    bool isOnNavMesh() const;

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    friend class Navigation;

    float speed_ = 3.5f;
    float radius_ = 0.5f;
    float height_ = 2.0f;
    float stoppingDistance_ = 0.0f;
    bool localAvoidance_ = true;
    bool stopped_ = false;

    // Run-time state, kept by Navigation.
    int crowdIndex_ = -1;
    int registryIndex_ = -1;
    bool hasDestination_ = false;
    Vector3 destination_;
    Handle<Transform> target_;
    Vector3 requestedTarget_;
    Vector3 writtenPosition_;
    Vector3 velocity_;
    Vector3 stepVelocity_;
    int moveFrame_ = -1;
    bool paramsDirty_ = true;
};

}  // namespace Engine
