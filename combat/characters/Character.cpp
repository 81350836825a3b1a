/*
 * Runs the common life of a fighter: it joins its side's set while enabled, is reset by
 * Initialize, and then each Tick refreshes the cached position, the statuses, the state machine
 * and the health bar in that order. Animation, facing, tint and outline are driven through an
 * optional skeleton and renderer, with one property block shared by flash, reset and outline. The
 * target queries scan the opposing set, measuring squared distances and casting a sight ray only
 * for a candidate that could still win. Initialize has to come before the visual calls, because it
 * finds the renderer they use.
 */
#include "combat/characters/Character.h"

#include <algorithm>
#include <bit>
#include <cmath>
#include <cstdint>
#include <utility>

#include "combat/characters/CharacterAgentController.h"
#include "combat/characters/DamageTakerCollection.h"
#include "combat/characters/DamageTextSO.h"
#include "combat/characters/HpBar.h"
#include "engine/anim/SkeletalAnimation.h"
#include "engine/audio/AudioClip.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/physics/Physics.h"
#include "engine/reflect/Registry.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ParticleSystem.h"
#include "engine/tween/Tweens.h"
#include "framework/events/Channels.h"
#include "framework/events/PlayAudioEvent.h"
#include "framework/pooling/Pools.h"
#include "framework/variables/Variables.h"

namespace Torvask {

// ---- Lifecycle

void Character::DoEnable() {
    // The set receives a bare pointer to this character, so DoDisable has to take it out again.
    // Membership means enabled, not alive, which is why the queries below also ask CanBeTargeted.
    BaseMono::DoEnable();
    if (allyCollection)
        allyCollection->Add(this);
}

void Character::DoDisable() {
    BaseMono::DoDisable();
    if (allyCollection)
        allyCollection->Remove(this);
}

void Character::Initialize() {
    BaseMono::Initialize();
    // Fills the cache at once, so Position() is right even before the first Tick.
    position_ = transform().position();
    // Lets go of effect handles left from an earlier use of this object; a reused character must
    // not act on effects it no longer owns.
    bleedFxInstance_.Reset();
    burnFxInstance_.Reset();
    if (CharacterAgentController* agent = agentController.Get())
        agent->SetAgentActive(true);
    // These three are virtual, so a subclass takes part here. Stats come first: the character is
    // alive with its timers at zero by the time its state machine is built.
    ResetStats(1.0f, 1.0f);
    ResetStatus();
    InitStateMachine();
    // Starting from false, the SwitchLeftRight below flips it to true, so a character begins
    // facing right. animatorFlipX_ must be set in between, as the flip reads it to choose the
    // sign.
    isRight_ = false;
    Engine::SkeletalAnimation* skeleton = animator.Get();
    animatorFlipX_ = skeleton && skeleton->initialFlipX;
    SwitchLeftRight();
    visualScale_ = 1.0f;
    renderer_ = gameObject().GetComponentInChildren<Engine::MeshRenderer>(true);
    if (skeleton && renderer_) {
        // A fresh block drops tint and outline values kept from an earlier use.
        propertyBlock_ = Engine::MaterialPropertyBlock();
        renderer_->SetPropertyBlock(propertyBlock_);
        fillAlpha_ = propertyBlock_.GetFloat(fillAlphaProperty);
    }
}

void Character::Tick() {
    BaseMono::Tick();
    // Taken once, before anything moves: Position() keeps this value for the whole tick, even if a
    // state calls SetPosition, which moves only the transform.
    position_ = transform().position();
    UpdateStatus();
    CheckStatus();
    stateMachine.Tick();
    // Last, so the bar shows health after this tick's status damage and healing.
    if (HpBar* bar = hpBar.Get())
        bar->UpdateTarget(Hp(), MaxHp());
}

void Character::CleanUp() {
    BaseMono::CleanUp();
    onCleanUp_.Invoke();
}

void Character::ResetStats(float /*mulAtk*/, float /*mulHp*/) {
    alive_ = true;
}

void Character::ResetStatus() {
    StunDuration = FreezeDuration = SlowDuration = Slow = 0.0f;
    KnockBackDuration = InvincibleDuration = 0.0f;
    BleedDuration = BleedDamage = BleedInterval = 0.0f;
    BurnDuration = BurnDamage = BurnInterval = 0.0f;
    InvisibleDuration = SpeedBuffOnKillDuration = SpeedBuffOnKill = 0.0f;
    // Zeroing the timers does not touch the effects, so each has to be switched off by hand.
    SetStunFxEnable(false);
    SetReviveFxEnable(false);
    SetFreezeFxEnable(false);
    SetVisualOutlineEnable(false);
}

// ---- Positions and layers

void Character::SetPosition(const Engine::Vector3& position) {
    transform().SetPosition(position);
}

Engine::Vector3 Character::CastPosition() const {
    const CharacterAgentController* agent = agentController.Get();
    // Reads the live transform, not the cached position, so it can differ from Position() within a
    // tick. With an agent 1.8 high the point lies 0.9 above the transform; without an agent it is
    // the transform's own position.
    return transform().position() + Engine::Vector3::up() * ((agent ? agent->Height() : 0.0f) * 0.5f);
}

Engine::Vector3 Character::CastOrigin() const {
    return CastPosition();
}

Engine::Vector3 Character::HeadPos() const {
    return transform().position() + Engine::Vector3(0.0f, 0.0f, headHeight);
}

int Character::LayerOf(int mask) {
    // Without this test an empty mask would give bit width 0 and so layer -1.
    if (mask == 0)
        return std::numeric_limits<int>::min();
    // Mask 8 has bit width 4 and gives layer 3; mask 136 (bits 7 and 3) gives 7. The unsigned cast
    // is needed by bit_width and lets a mask with the sign bit set give 31.
    return std::bit_width(static_cast<uint32_t>(mask)) - 1;
}

// ---- Caster events

void Character::TriggerOnWinEvent() {
    onWin_.Invoke();
}
void Character::TriggerOnReviveEvent() {
    onRevive_.Invoke();
}
void Character::TriggerOnDeadEvent() {
    onDead_.Invoke();
}

// ---- Animation and visuals

void Character::PlayAnim(std::string_view anim, bool loop, int trackIndex, float timeScale, bool unscaledTime) {
    Engine::SkeletalAnimation* skeleton = animator.Get();
    if (!skeleton || !skeleton->skeleton())
        return;
    // Clears what the previous animation left posed, as the new one may not key every part.
    skeleton->skeleton()->SetToSetupPose();
    // Time scale and clock belong to the whole skeleton, so they also change animations on other
    // tracks.
    skeleton->timeScale = timeScale;
    skeleton->unscaledTime = unscaledTime;
    Engine::AnimationTracks* tracks = skeleton->tracks();
    Engine::TrackEntry* entry = tracks->SetAnimation(trackIndex, anim, loop);
    if (entry && !loop) {
        entry->onComplete.Add(
            [tracks](Engine::TrackEntry& done) {
                // Clears the track only if the finished entry is still the current one; otherwise
                // a newer animation started on the same track would be cut off.
                if (tracks->GetCurrent(done.trackIndex()) == &done)
                    tracks->ClearTrack(done.trackIndex());
            },
            skeleton);
    }
}

// Plays by name on the skeleton itself: no track is chosen, the setup pose is not restored, and no
// handler is added to clear a finished animation.
void Character::PlayAnim(std::string_view anim, bool loop, float timeScale, bool unscaledTime) {
    Engine::SkeletalAnimation* skeleton = animator.Get();
    if (!skeleton)
        return;
    skeleton->loop = loop;
    skeleton->SetAnimationName(anim);
    skeleton->timeScale = timeScale;
    skeleton->unscaledTime = unscaledTime;
}

float Character::GetAnimationDuration(std::string_view anim) const {
    const Engine::SkeletalAnimation* skeleton = animator.Get();
    return skeleton ? skeleton->GetAnimationDuration(anim) : 0.0f;
}

void Character::ChangeSkin(std::string_view skin) {
    Engine::SkeletalAnimation* skeleton = animator.Get();
    // Slots are put back to the setup pose only after SetSkin reports success, so a failed change
    // leaves the look as it was.
    if (skeleton && skeleton->skeleton() && skeleton->skeleton()->SetSkin(skin))
        skeleton->skeleton()->SetSlotsToSetupPose();
}

void Character::Rotate() {
    // A zero x keeps the current facing, so a character that stops or moves straight along z does
    // not turn.
    if ((Direction.x > 0 && !isRight_) || (Direction.x < 0 && isRight_))
        SwitchLeftRight();
}

void Character::SwitchLeftRight() {
    // Flipped before the skeleton test, so the facing stays right for game logic even when nothing
    // is drawn.
    isRight_ = !isRight_;
    Engine::SkeletalAnimation* skeleton = animator.Get();
    if (!skeleton || !skeleton->skeleton())
        return;
    // A skeleton authored flipped uses the opposite sign: it gets scaleX -1 facing right and 1
    // facing left.
    const float authored = animatorFlipX_ ? -1.0f : 1.0f;
    skeleton->skeleton()->scaleX = isRight_ ? authored : -authored;
}

void Character::ApplyPropertyBlock() {
    if (Engine::MeshRenderer* renderer = renderer_.Get())
        renderer->SetPropertyBlock(propertyBlock_);
}

void Character::ResetVisual() {
    if (Engine::Transform* drawn = visual.Get()) {
        // Running tweens go first, or they would overwrite the scale and position set below on
        // their next step.
        Engine::Tweens::Kill(drawn);
        Engine::Tweens::Kill(&drawn->gameObject());
        drawn->SetLocalScale(Engine::Vector3::one() * visualScale_);
        drawn->SetLocalPosition(Engine::Vector3::zero());
    }
    if (renderer_) {
        propertyBlock_.SetColor(fillColorProperty, fillColor);
        propertyBlock_.SetFloat(fillAlphaProperty, 0.0f);
        ApplyPropertyBlock();
    }
}

void Character::DOVisualFlash() {
    Engine::MeshRenderer* renderer = renderer_.Get();
    if (!renderer)
        return;
    propertyBlock_.SetFloat(fillAlphaProperty, fillAlpha_);
    ApplyPropertyBlock();
    Engine::Tweens::Complete(renderer);
    Engine::Tweens::Kill(renderer);
    // The tween outlives this call, so its value sits on the heap, shared by getter and setter. It
    // runs from alpha down to 0 in half a second.
    auto flash = std::make_shared<float>(alpha);
    Engine::Tweens::To<float>(
        *renderer, [flash] { return *flash; },
        [this, flash](const float& value) {
            *flash = value;
            propertyBlock_.SetFloat(fillAlphaProperty, value);
            ApplyPropertyBlock();
        },
        0.0f, 0.5f);
}

void Character::SetVisualOutlineEnable(bool enable) {
    Engine::MeshRenderer* renderer = renderer_.Get();
    if (!renderer)
        return;
    if (Engine::Material* material = renderer->material()) {
        if (enable) {
            material->EnableKeyword("_USE8NEIGHBOURHOOD_ON");
        } else {
            material->DisableKeyword("_USE8NEIGHBOURHOOD_ON");
        }
    }
    // The width goes through the block even when there is no material to take the keyword.
    propertyBlock_.SetFloat("_OutlineWidth", enable ? 6.0f : 0.0f);
    ApplyPropertyBlock();
}

namespace {
void SetPlaying(Engine::ParticleSystem* fx, bool play) {
    if (!fx)
        return;
    if (play) {
        fx->Play();
    } else {
        fx->Stop();
    }
}
}  // namespace

void Character::SetStunFxEnable(bool enable) {
    SetPlaying(stunFx.Get(), enable);
}

void Character::SetFreezeFxEnable(bool enable) {
    SetPlaying(freezeFx.Get(), enable);
}

void Character::SetReviveFxEnable(bool enable) {
    Engine::SkeletalAnimation* fx = reviveFx.Get();
    if (!fx)
        return;
    fx->gameObject().SetActive(enable);
    if (enable && fx->tracks()) {
        // Clearing first makes every revive play from the start.
        fx->tracks()->ClearTracks();
        fx->tracks()->SetAnimation(0, reviveAnim, fx->loop);
    }
}

void Character::DoGiant(float scale) {
    // Stored before ResetVisual, which reads it; later resets then keep the giant size. The same
    // call also ends running visual tweens and removes the tint.
    visualScale_ = scale;
    ResetVisual();
}

Engine::ParticleSystem* Character::SpawnFx(Engine::ParticleSystem* prefab, Engine::Transform* parent,
                                           const Engine::Vector3& position, bool local) const {
    if (!prefab || !pools)
        return nullptr;
    Engine::ParticleSystem* fx = pools->Spawn(*prefab, parent);
    if (!fx)
        return nullptr;
    // Placed before Play, so the first particles appear at the right spot. The position is
    // relative to the parent when local is set, otherwise in world space. Callers must expect null
    // when the prefab, the pools or the spawn is lacking.
    if (local) {
        fx->transform().SetLocalPosition(position);
    } else {
        fx->transform().SetPosition(position);
    }
    fx->Play();
    return fx;
}

// ---- Target queries

bool Character::InSight(const Engine::Vector3& pos, const Engine::Vector3& direction, float distance) const {
    return !Engine::Physics::Raycast(pos, direction, distance, obstructionLayer);
}

namespace {
Engine::Vector3 DirectionOver(const Engine::Vector3& offset, float distance) {
    // Guards the division when the target is practically at the origin. An offset of (3, 0, 4) at
    // distance 5 gives (0.6, 0, 0.8).
    return distance > 1e-5f ? offset / distance : Engine::Vector3::zero();
}
}  // namespace

IDamageTaker* Character::GetNearestEnemy(std::span<IDamageTaker* const> except, const Engine::Vector3& pos,
                                         float maxRadius, bool wallHack) {
    if (!enemyCollection)
        return nullptr;
    const std::vector<IDamageTaker*>& members = std::as_const(*enemyCollection).List();
    // Compared squared to save a root for each member. Radius 5 gives 25, and a member at exactly
    // 5 still counts, since only a greater value is rejected.
    float best = maxRadius * maxRadius;
    IDamageTaker* nearest = nullptr;
    // The test comes before the decrement, so the unsigned index never wraps below zero inside the
    // body and an empty set is skipped.
    for (size_t i = members.size(); i-- > 0;) {
        IDamageTaker* member = members[i];
        if (!member || !member->CanBeTargeted() || std::find(except.begin(), except.end(), member) != except.end())
            continue;
        const Engine::Vector3 offset = member->CastPosition() - pos;
        const float squared = offset.sqrMagnitude();
        if (squared > best)
            continue;  // cannot win, so no ray
        const float distance = std::sqrt(squared);
        if (wallHack || InSight(pos, DirectionOver(offset, distance), distance)) {
            // Narrowed only once the member is in sight, so a close one behind a wall does not
            // shut out a farther visible one.
            best = squared;
            nearest = member;
        }
    }
    return nearest;
}

IDamageTaker* Character::GetEnemyInRange(const Engine::Vector3& pos, float minDistance, float maxDistance,
                                         bool wallHack) {
    if (!enemyCollection)
        return nullptr;
    const std::vector<IDamageTaker*>& members = std::as_const(*enemyCollection).List();
    float best = maxDistance * maxDistance;
    const float least = minDistance * minDistance;
    IDamageTaker* found = nullptr;
    for (size_t i = members.size(); i-- > 0;) {
        IDamageTaker* member = members[i];
        if (!member || !member->CanBeTargeted())
            continue;
        // Range is measured to Position() but sight to CastPosition(), so the ray can be longer
        // than maxDistance. Both limits are inclusive: 2 and 6 accept squares from 4 to 36. A
        // minimum above the maximum finds nobody.
        const float squared = (member->Position() - pos).sqrMagnitude();
        if (squared < least || squared > best)
            continue;
        const Engine::Vector3 aim = member->CastPosition() - pos;
        const float distance = aim.magnitude();
        if (wallHack || InSight(pos, DirectionOver(aim, distance), distance)) {
            best = squared;
            found = member;
        }
    }
    return found;
}

// ---- Registration

void Character::Reflect(Engine::Registry& registry) {
    // Lists the authored settings; status timers, Direction and the private state are left out,
    // being run-time values. The compiler checks the member pointers but not the strings, so a
    // mistyped name still builds.
    registry.Class<Character, Kelvane::Core::BaseMono>("Torvask::Character")
        .Field("damageLayer", &Character::damageLayer)
        .Field("enemyLayer", &Character::enemyLayer)
        .Field("obstructionLayer", &Character::obstructionLayer)
        .Field("visual", &Character::visual)
        .Field("animator", &Character::animator)
        .Field("idleAnim", &Character::idleAnim)
        .Field("walkAnim", &Character::walkAnim)
        .Field("runAnim", &Character::runAnim)
        .Field("deadAnim", &Character::deadAnim)
        .Field("danceAnim", &Character::danceAnim)
        .Field("reviveAnim", &Character::reviveAnim)
        .Field("hitAnim", &Character::hitAnim)
        .Field("headHeight", &Character::headHeight)
        .Field("fillAlphaProperty", &Character::fillAlphaProperty)
        .Field("fillColorProperty", &Character::fillColorProperty)
        .Field("fillColor", &Character::fillColor)
        .Field("alpha", &Character::alpha)
        .Field("explosionRadius", &Character::explosionRadius)
        .Field("agentController", &Character::agentController)
        .Field("damageTextSO", &Character::damageTextSO)
        .Field("stunFx", &Character::stunFx)
        .Field("freezeFx", &Character::freezeFx)
        .Field("reviveFx", &Character::reviveFx)
        .Field("deadExplodeFx", &Character::deadExplodeFx)
        .Field("hitFx", &Character::hitFx)
        .Field("meleeHitFx", &Character::meleeHitFx)
        .Field("bloodDieFx", &Character::bloodDieFx)
        .Field("bloodGroundFx", &Character::bloodGroundFx)
        .Field("regenFx", &Character::regenFx)
        .Field("bleedFx", &Character::bleedFx)
        .Field("burnFx", &Character::burnFx)
        .Field("slowFx", &Character::slowFx)
        .Field("regenFxOffset", &Character::regenFxOffset)
        .Field("bleedFxOffset", &Character::bleedFxOffset)
        .Field("burnFxOffset", &Character::burnFxOffset)
        .Field("slowFxOffset", &Character::slowFxOffset)
        .Field("playAudioEvent", &Character::playAudioEvent)
        .Field("hitAudio", &Character::hitAudio)
        .Field("dieAudio", &Character::dieAudio)
        .Field("allyCollection", &Character::allyCollection)
        .Field("enemyCollection", &Character::enemyCollection)
        .Field("hpBar", &Character::hpBar)
        .Field("gold", &Character::gold)
        .Field("setTimeScaleEvent", &Character::setTimeScaleEvent);
}

}  // namespace Torvask
