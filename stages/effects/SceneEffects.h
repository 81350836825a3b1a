#pragma once

#include <string>

#include "engine/core/Behaviour.h"
#include "engine/core/Handle.h"
#include "engine/math/Vector3.h"
#include "framework/core/BaseMono.h"

namespace Engine {
class GameObject;
class Light;
class Registry;
class Renderer;
class SkeletalAnimation;
class SkeletalGraphic;
}  // namespace Engine
namespace Kelvane::Variables {
class LightVariable;
}

namespace Torvask {

// Bobs its object up and down around where it started, each object at its own phase.
class WaterBob : public Kelvane::Core::BaseMono {
public:
    float height = 0.1f;
    float period = 1.0f;

    void Initialize() override;
    void Tick() override;

    static void Reflect(Engine::Registry& registry);

private:
    Engine::Vector3 initialPosition_;
    float offset_ = 0.0f;
};

// Sloshes a liquid: the object's movement and turning add wobble (at most MaxWobble a frame) that dies away at
// Recovery per second, written to its renderer's material as "_WobbleX" and "_WobbleZ".
class Wobble : public Kelvane::Core::BaseMono {
public:
    float MaxWobble = 0.03f;
    float WobbleSpeed = 1.0f;
    float Recovery = 1.0f;

    void Initialize() override;
    void Tick() override;
    float WobbleToAddX() const { return wobbleAmountToAddX_; }
    float WobbleToAddZ() const { return wobbleAmountToAddZ_; }

    static void Reflect(Engine::Registry& registry);

private:
    Engine::Renderer* Renderer() const;

    Engine::Handle<Engine::Renderer> rend_;
    Engine::Vector3 lastPos_;
    Engine::Vector3 lastRot_;
    float wobbleAmountToAddX_ = 0.0f;
    float wobbleAmountToAddZ_ = 0.0f;
    float time_ = 0.5f;
};

// Destroys its object that many seconds after it starts; 0 keeps it.
class SelfDestruct : public Engine::Behaviour {
public:
    float selfdestruct_in = 4.0f;

    void Start() override;

    static void Reflect(Engine::Registry& registry);
};

// Restarts a skeletal animation from its start each time the object is enabled.
class SkeletonPlayOnEnable : public Engine::Behaviour {
public:
    Engine::Handle<Engine::SkeletalGraphic> animator;
    std::string anim;

    void OnEnable() override;

    static void Reflect(Engine::Registry& registry);
};

// Publishes its light through a shared variable.
class LightVariableSetter : public Kelvane::Core::BaseMono {
public:
    Kelvane::Variables::LightVariable* variable = nullptr;
    Engine::Handle<Engine::Light> light;

    void Initialize() override;

    static void Reflect(Engine::Registry& registry);
};

// Turns its object to the shared light's rotation after every frame.
class FaceLightDirection : public Kelvane::Core::BaseMono {
public:
    Kelvane::Variables::LightVariable* mainLight = nullptr;

    void LateTick() override;

    static void Reflect(Engine::Registry& registry);
};

// Carries the name of an animation for the authoring tools; it takes itself off its object when initialised.
class SampleAnim : public Kelvane::Core::BaseMono {
public:
    std::string clip;

    void Initialize() override;

    static void Reflect(Engine::Registry& registry);
};

// Makes a shadow skeleton play exactly what the visible one plays, after every frame: the same animations, track
// times, speeds and weights, and the same facing.
class SkeletonShadowSync : public Kelvane::Core::BaseMono {
public:
    Engine::Handle<Engine::SkeletalAnimation> visualSkeleton;
    Engine::Handle<Engine::SkeletalAnimation> shadowSkeleton;

    void LateTick() override;

    static void Reflect(Engine::Registry& registry);
};

// A reference to a template, for the authoring tools; it does nothing.
class PrefabLink : public Kelvane::Core::BaseMono {
public:
    Engine::GameObject* prefab = nullptr;

    static void Reflect(Engine::Registry& registry);
};

// An authoring command: moves the object to the middle of its direct children, which keep their world positions.
class CenterParentToChildren : public Engine::Behaviour {
public:
    void CenterToChildren();

    static void Reflect(Engine::Registry& registry);
};

void ReflectSceneEffects(Engine::Registry& registry);

}  // namespace Torvask
