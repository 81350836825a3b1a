/*
 * Small scene behaviours, mostly independent of each other: bobbing, liquid wobble, timed
 * destruction, animation restart, light sharing, skeleton shadows and an authoring command. Those
 * that move or animate take their starting state in Initialize or OnEnable and do their work in
 * Tick or LateTick. LightVariableSetter and FaceLightDirection meet through a light variable,
 * which one writes once and the other reads in each LateTick. ReflectSceneEffects registers all of
 * them together.
 */
#include "stages/effects/SceneEffects.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "engine/anim/AnimationTracks.h"
#include "engine/anim/SkeletalAnimation.h"
#include "engine/anim/SkeletalGraphic.h"
#include "engine/anim/Skeleton.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/math/RandomStream.h"
#include "engine/reflect/Registry.h"
#include "engine/render/Light.h"
#include "engine/render/Material.h"
#include "engine/render/Renderer.h"
#include "framework/variables/Variables.h"
#include "stages/effects/NormalsReplacementShader.h"

namespace Torvask {

namespace {
constexpr float kTwoPi = 6.28318530718f;

// Decorations draw from a stream of their own: how many of them a scene holds must not shift the game's random
// sequence (a visit home would change the next run).
Engine::RandomStream& DecorationRandom() {
    // The fixed seed gives the same sequence in each run, handed out in the order in which the
    // objects initialise.
    static Engine::RandomStream stream(0x5eed);
    return stream;
}
}  // namespace

// ---- WaterBob

void WaterBob::Initialize() {
    BaseMono::Initialize();
    initialPosition_ = transform().position();
    // For a draw between 0 and 1 the offset lies between -1 and 1; a draw of 0.25 gives 0.5.
    offset_ = 1.0f - 2.0f * DecorationRandom().value();
}

void WaterBob::Tick() {
    BaseMono::Tick();
    // The offset shifts time before the scaling by `period`, which multiplies time, so a larger
    // value swings faster: 1 takes about 6.28 units of time for a full swing, 2 about 3.14.
    const float swing = std::sin((Engine::Time::time() + offset_) * period) * height;
    // Computed from the starting position each time, so no error builds up, but a move made by
    // other code is overwritten. The swing follows the object's own up axis, so a tilted object
    // bobs along its tilt.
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
    // Starting from the present pose keeps the first Tick from reading the distance to the origin
    // as a sudden movement.
    lastPos_ = transform().position();
    lastRot_ = transform().eulerAngles();
}

void Wobble::Tick() {
    BaseMono::Tick();
    const float dt = Engine::Time::deltaTime();
    time_ += dt;
    // The share of the wobble lost this frame: a dt of 0.02 with Recovery 1 removes 2 percent. The
    // upper limit of 1 stops a long frame from carrying the wobble past zero to the other side.
    const float recover = std::clamp(dt * Recovery, 0.0f, 1.0f);
    wobbleAmountToAddX_ += (0.0f - wobbleAmountToAddX_) * recover;
    wobbleAmountToAddZ_ += (0.0f - wobbleAmountToAddZ_) * recover;
    // WobbleSpeed counts full swings per unit of time, since the sine takes radians.
    const float pulse = kTwoPi * WobbleSpeed;
    if (Engine::Renderer* renderer = rend_.Get()) {
        if (Engine::Material* material = renderer->material()) {
            // Written before this frame's movement is added below, so a push shows in the material
            // from the next Tick on.
            material->SetFloat("_WobbleX", wobbleAmountToAddX_ * std::sin(pulse * time_));
            material->SetFloat("_WobbleZ", wobbleAmountToAddZ_ * std::sin(pulse * time_));
        }
    }
    const Engine::Vector3 position = transform().position();
    const Engine::Vector3 rotation = transform().eulerAngles();
    // A frame without time has no velocity: it adds nothing rather than divide by zero, which would stick NaN in
    // the material for good.
    if (dt > 0.0f) {
        // Last minus current, so the value points against the movement, as a liquid lags behind
        // its container.
        const Engine::Vector3 velocity = (lastPos_ - position) / dt;
        const Engine::Vector3 angularVelocity = rotation - lastRot_;
        // With MaxWobble 0.03 and no turning, a velocity of 0.5 adds 0.015, while 2 would give
        // 0.06 and is cut to 0.03. The limit holds for each addition, not for the running sum.
        // MaxWobble must not be negative, because std::clamp needs its lower bound to be no
        // greater than its upper one.
        wobbleAmountToAddX_ += std::clamp((velocity.x + 0.2f * angularVelocity.z) * MaxWobble, -MaxWobble, MaxWobble);
        wobbleAmountToAddZ_ += std::clamp((velocity.z + 0.2f * angularVelocity.x) * MaxWobble, -MaxWobble, MaxWobble);
    }
    // Stored even when dt is 0, so a move made in a frame without time is not counted as speed in
    // the next one.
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
    // The delay is handed over here, so a later change to the field does not move the time of
    // destruction.
    if (selfdestruct_in != 0.0f)
        Engine::Destroy(&gameObject(), selfdestruct_in);
}

void SelfDestruct::Reflect(Engine::Registry& registry) {
    registry.Class<SelfDestruct, Engine::Behaviour>("Torvask::SelfDestruct")
        .Field("selfdestruct_in", &SelfDestruct::selfdestruct_in);
}

void SkeletonPlayOnEnable::OnEnable() {
    if (Engine::SkeletalGraphic* skeleton = animator.Get()) {
        // Switching to another name first makes the second call a change of animation even when
        // `anim` was already set.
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
    // Looked up again each frame, so a light published later is still picked up. Without one the
    // object keeps its last rotation.
    if (Engine::Light* light = mainLight->Value().Get())
        transform().SetRotation(light->transform().rotation());
}

void FaceLightDirection::Reflect(Engine::Registry& registry) {
    registry.Class<FaceLightDirection, Kelvane::Core::BaseMono>("Torvask::FaceLightDirection")
        .Field("mainLight", &FaceLightDirection::mainLight);
}

// ---- SampleAnim, PrefabLink

void SampleAnim::Initialize() {
    BaseMono::Initialize();
    Engine::Destroy(this);
}

void SampleAnim::Reflect(Engine::Registry& registry) {
    registry.Class<SampleAnim, Kelvane::Core::BaseMono>("Torvask::SampleAnim").Field("clip", &SampleAnim::clip);
}

void PrefabLink::Reflect(Engine::Registry& registry) {
    registry.Class<PrefabLink, Kelvane::Core::BaseMono>("Torvask::PrefabLink").Field("prefab", &PrefabLink::prefab);
}

// ---- SkeletonShadowSync

void SkeletonShadowSync::LateTick() {
    BaseMono::LateTick();
    Engine::SkeletalAnimation* visual = visualSkeleton.Get();
    Engine::SkeletalAnimation* shadow = shadowSkeleton.Get();
    if (!visual || !shadow)
        return;
    Engine::AnimationTracks* from = visual->tracks();
    Engine::AnimationTracks* to = shadow->tracks();
    Engine::Skeleton* shadowPose = shadow->skeleton();
    // All parts are checked before anything is changed, so a missing one leaves the shadow in its
    // previous pose.
    if (!from || !to || !shadowPose)
        return;
    // Animations write only what they key; without this reset, bones and slots moved by an earlier
    // animation would keep that pose.
    shadowPose->SetToSetupPose();
    to->ClearTracks();
    for (int track = 0; track < from->trackCount(); ++track) {
        // Track numbers are kept, empty ones included, so that layered animations stack in the
        // same order as on the visible skeleton.
        const Engine::TrackEntry* entry = from->GetCurrent(track);
        if (!entry)
            continue;
        // The animation is found by name on the shadow's side, and a null result leaves that track
        // out. The tracks are rebuilt in each LateTick, so the time must be copied as well, or the
        // shadow would stand at the start of its animation.
        if (Engine::TrackEntry* copy = to->SetAnimation(track, entry->animation().name, entry->loop)) {
            copy->trackTime = entry->trackTime;
            copy->timeScale = entry->timeScale;
            copy->alpha = entry->alpha;
        }
    }
    to->Apply(*shadowPose);
    // A negative scale mirrors the skeleton. It is set before the world transforms are computed,
    // since they take it in.
    if (const Engine::Skeleton* visualPose = visual->skeleton()) {
        shadowPose->scaleX = visualPose->scaleX;
        shadowPose->scaleY = visualPose->scaleY;
    }
    shadowPose->UpdateWorldTransform();
}

void SkeletonShadowSync::Reflect(Engine::Registry& registry) {
    registry.Class<SkeletonShadowSync, Kelvane::Core::BaseMono>("Torvask::SkeletonShadowSync")
        .Field("visualSkeleton", &SkeletonShadowSync::visualSkeleton)
        .Field("shadowSkeleton", &SkeletonShadowSync::shadowSkeleton);
}

// ---- CenterParentToChildren

void CenterParentToChildren::CenterToChildren() {
    Engine::Transform& parent = transform();
    const int count = parent.childCount();
    // This also keeps the division by `count` below from dividing by zero.
    if (count == 0) {
        Engine::Log::Warning("Không có object con để căn giữa.");
        return;
    }
    // World positions are saved before the parent moves, because moving it drags the children
    // along.
    std::vector<Engine::Vector3> kept;
    Engine::Vector3 middle{0, 0, 0};
    for (int i = 0; i < count; ++i) {
        kept.push_back(parent.GetChild(i)->position());
        middle = middle + kept.back();
    }
    // This is the mean, not the middle of the extent: children at x 0, 0 and 9 put the parent at
    // 3, not 4.5. The loop below then returns them to 0, 0 and 9.
    parent.SetPosition(middle / static_cast<float>(count));
    for (int i = 0; i < count; ++i)
        parent.GetChild(i)->SetPosition(kept[static_cast<size_t>(i)]);
    Engine::Log::Info("✅ Đã căn giữa parent dựa trên vị trí object con.");
}

void CenterParentToChildren::Reflect(Engine::Registry& registry) {
    // Registered as a method, so the command can be found through the registry; the class has no
    // fields to register.
    registry.Class<CenterParentToChildren, Engine::Behaviour>("Torvask::CenterParentToChildren")
        .Method("CenterToChildren", &CenterParentToChildren::CenterToChildren);
}

// The single entry point for registering these types, together with NormalsReplacementShader,
// which is implemented separately.
void ReflectSceneEffects(Engine::Registry& registry) {
    WaterBob::Reflect(registry);
    Wobble::Reflect(registry);
    SelfDestruct::Reflect(registry);
    SkeletonPlayOnEnable::Reflect(registry);
    LightVariableSetter::Reflect(registry);
    FaceLightDirection::Reflect(registry);
    SampleAnim::Reflect(registry);
    SkeletonShadowSync::Reflect(registry);
    PrefabLink::Reflect(registry);
    CenterParentToChildren::Reflect(registry);
    NormalsReplacementShader::Reflect(registry);
}

}  // namespace Torvask
