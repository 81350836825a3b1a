#include "stages/effects/SceneEffects.h"

#include <algorithm>
#include <cmath>

#include "engine/anim/SkeletalGraphic.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/math/Random.h"
#include "engine/reflect/Registry.h"
#include "engine/render/Light.h"
#include "engine/render/Material.h"
#include "engine/render/Renderer.h"
#include "framework/variables/Variables.h"

namespace Torvask {

namespace {
constexpr float kTwoPi = 6.28318530718f;
}  // namespace

// ---- WaterBob

void WaterBob::Initialize() {
    BaseMono::Initialize();
    initialPosition_ = transform().position();
    offset_ = 1.0f - 2.0f * Engine::Random::value();
}

void WaterBob::Tick() {
    BaseMono::Tick();
    const float swing = std::sin((Engine::Time::time() + offset_) * period) * height;
    transform().SetPosition(initialPosition_ - transform().up() * swing);
}

void WaterBob::Reflect(Engine::Registry& registry) {
    registry.Class<WaterBob, Kelvane::Core::BaseMono>("Torvask::WaterBob")
        .Field("height", &WaterBob::height)
        .Field("period", &WaterBob::period);
}

// ---- Wobble

void Wobble::Initialize() {
    BaseMono::Initialize();
    rend_ = GetComponent<Engine::Renderer>();
    lastPos_ = transform().position();
    lastRot_ = transform().eulerAngles();
}

void Wobble::Tick() {
    BaseMono::Tick();
    const float dt = Engine::Time::deltaTime();
    time_ += dt;
    const float recover = std::clamp(dt * Recovery, 0.0f, 1.0f);
    wobbleAmountToAddX_ += (0.0f - wobbleAmountToAddX_) * recover;
    wobbleAmountToAddZ_ += (0.0f - wobbleAmountToAddZ_) * recover;
    const float pulse = kTwoPi * WobbleSpeed;
    if (Engine::Renderer* renderer = rend_.Get()) {
        if (Engine::Material* material = renderer->material()) {
            material->SetFloat("_WobbleX", wobbleAmountToAddX_ * std::sin(pulse * time_));
            material->SetFloat("_WobbleZ", wobbleAmountToAddZ_ * std::sin(pulse * time_));
        }
    }
    const Engine::Vector3 position = transform().position();
    const Engine::Vector3 rotation = transform().eulerAngles();
    // A frame without time has no velocity: it adds nothing rather than divide by zero, which would stick NaN in
    // the material for good.
    if (dt > 0.0f) {
        const Engine::Vector3 velocity = (lastPos_ - position) / dt;
        const Engine::Vector3 angularVelocity = rotation - lastRot_;
        wobbleAmountToAddX_ += std::clamp((velocity.x + 0.2f * angularVelocity.z) * MaxWobble, -MaxWobble, MaxWobble);
        wobbleAmountToAddZ_ += std::clamp((velocity.z + 0.2f * angularVelocity.x) * MaxWobble, -MaxWobble, MaxWobble);
    }
    lastPos_ = position;
    lastRot_ = rotation;
}

void Wobble::Reflect(Engine::Registry& registry) {
    registry.Class<Wobble, Kelvane::Core::BaseMono>("Torvask::Wobble")
        .Field("MaxWobble", &Wobble::MaxWobble)
        .Field("WobbleSpeed", &Wobble::WobbleSpeed)
        .Field("Recovery", &Wobble::Recovery);
}

// ---- SelfDestruct, SkeletonPlayOnEnable

void SelfDestruct::Start() {
    if (selfdestruct_in != 0.0f)
        Engine::Destroy(&gameObject(), selfdestruct_in);
}

void SelfDestruct::Reflect(Engine::Registry& registry) {
    registry.Class<SelfDestruct, Engine::Behaviour>("Torvask::SelfDestruct")
        .Field("selfdestruct_in", &SelfDestruct::selfdestruct_in);
}

void SkeletonPlayOnEnable::OnEnable() {
    if (Engine::SkeletalGraphic* skeleton = animator.Get()) {
        skeleton->SetAnimationName("");
        skeleton->SetAnimationName(anim);
    }
}

void SkeletonPlayOnEnable::Reflect(Engine::Registry& registry) {
    registry.Class<SkeletonPlayOnEnable, Engine::Behaviour>("Torvask::SkeletonPlayOnEnable")
        .Field("animator", &SkeletonPlayOnEnable::animator)
        .Field("anim", &SkeletonPlayOnEnable::anim);
}

// ---- LightVariableSetter, FaceLightDirection

void LightVariableSetter::Initialize() {
    BaseMono::Initialize();
    if (variable)
        variable->SetValue(light);
}

void LightVariableSetter::Reflect(Engine::Registry& registry) {
    registry.Class<LightVariableSetter, Kelvane::Core::BaseMono>("Torvask::LightVariableSetter")
        .Field("variable", &LightVariableSetter::variable)
        .Field("light", &LightVariableSetter::light);
}

void FaceLightDirection::LateTick() {
    BaseMono::LateTick();
    if (!mainLight)
        return;
    if (Engine::Light* light = mainLight->Value().Get())
        transform().SetRotation(light->transform().rotation());
}

void FaceLightDirection::Reflect(Engine::Registry& registry) {
    registry.Class<FaceLightDirection, Kelvane::Core::BaseMono>("Torvask::FaceLightDirection")
        .Field("mainLight", &FaceLightDirection::mainLight);
}

void ReflectSceneEffects(Engine::Registry& registry) {
    WaterBob::Reflect(registry);
    Wobble::Reflect(registry);
    SelfDestruct::Reflect(registry);
    SkeletonPlayOnEnable::Reflect(registry);
    LightVariableSetter::Reflect(registry);
    FaceLightDirection::Reflect(registry);
}

}  // namespace Torvask
