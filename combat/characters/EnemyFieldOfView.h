#pragma once

#include <memory>
#include <vector>

#include "engine/core/Handle.h"
#include "engine/math/Color.h"
#include "engine/math/Vector3.h"
#include "engine/render/MaterialPropertyBlock.h"
#include "engine/render/Mesh.h"
#include "framework/core/BaseMono.h"

namespace Engine {
class MeshFilter;
class MeshRenderer;
class Registry;
}  // namespace Engine

namespace Torvask {

class Enemy;

// The fan on the ground that shows where an enemy looks: rebuilt after every frame from one ray per step of the
// cone, with a few halvings at the edges of what blocks the view, turned smoothly toward the enemy's facing and
// hidden while the enemy sees the hero. It only draws: sight itself is the enemy's own test.
class EnemyFieldOfView : public Kelvane::Core::BaseMono {
public:
    struct ViewCastInfo {
        bool hit = false;
        Engine::Vector3 point;
        float dst = 0.0f;
        float angle = 0.0f;
    };
    struct EdgeInfo {
        Engine::Vector3 pointA;
        Engine::Vector3 pointB;
    };

    int obstacleMask = 0;
    float rayOriginYOffset = 0.5f;
    // Rays per degree.
    float meshResolution = 1.0f;
    int edgeResolveIterations = 4;
    float edgeDstThreshold = 0.5f;
    Engine::Color normalColor = Engine::Color(1.0f, 1.0f, 1.0f, 0.5f);
    Engine::Color alertColor = Engine::Color(1.0f, 0.3f, 0.3f, 0.6f);
    // Degrees per second.
    float rotateSpeed = 360.0f;

    // Set by the enemy's initialisation.
    Engine::Handle<Enemy> enemy;

    void Start() override;
    void LateTick() override;

    // A ray from above the object at `globalAngle` degrees from +z toward +x, as long as the enemy looks.
    ViewCastInfo ViewCast(float globalAngle) const;
    // Halves the angle between two casts that disagree, `edgeResolveIterations` times; the last point on each side.
    EdgeInfo FindEdge(const ViewCastInfo& minCast, const ViewCastInfo& maxCast) const;
    static Engine::Vector3 DirFromAngle(float angleDegrees);

    void DrawFieldOfView();
    void UpdateFieldOfViewColor();
    void RotateViewDirection();

    Engine::Mesh* viewMesh() const { return state_.viewMesh.get(); }
    const Engine::Vector3& currentViewDirection() const { return state_.currentViewDirection; }
    bool isInitialized() const { return state_.isInitialized; }

    static void Reflect(Engine::Registry& registry);

private:
    // Where the rays start and how far they reach, read once a rebuild.
    struct CastFrom {
        Engine::Vector3 origin;
        float distance = 0.0f;
    };
    CastFrom From() const;
    ViewCastInfo Cast(const CastFrom& from, float globalAngle) const;
    EdgeInfo FindEdge(const CastFrom& from, const ViewCastInfo& minCast, const ViewCastInfo& maxCast) const;

    // What the cone builds for itself; a copy of the cone (an enemy instantiated) starts without it.
    struct RunTime {
        RunTime() = default;
        RunTime(const RunTime&) {}
        RunTime& operator=(const RunTime&) = delete;

        std::unique_ptr<Engine::Mesh> viewMesh;
        Engine::Handle<Engine::MeshRenderer> meshRenderer;
        Engine::Handle<Engine::MeshFilter> meshFilter;
        Engine::MaterialPropertyBlock propertyBlock;
        Engine::Vector3 currentViewDirection = Engine::Vector3(0.0f, 0.0f, 1.0f);
        bool isInitialized = false;
        std::vector<Engine::Vector3> points;
    };
    RunTime state_;
};

}  // namespace Torvask
