#pragma once

#include <limits>
#include <span>
#include <string>
#include <string_view>

#include "combat/characters/CharacterStateMachine.h"
#include "combat/characters/DamageData.h"
#include "combat/characters/IDamageTaker.h"
#include "combat/characters/ISkillCaster.h"
#include "engine/core/Action.h"
#include "engine/core/Handle.h"
#include "engine/math/Color.h"
#include "engine/math/Vector3.h"
#include "engine/render/MaterialPropertyBlock.h"
#include "framework/core/BaseMono.h"

namespace Engine {
class AudioClip;
class MeshRenderer;
class ParticleSystem;
class Registry;
class SkeletalAnimation;
class Transform;
}  // namespace Engine
namespace Kelvane::Events {
class FloatEvent;
class PlayAudioEvent;
}  // namespace Kelvane::Events
namespace Kelvane::Variables {
class FloatVariable;
}

namespace Torvask {

class CharacterAgentController;
class DamageTakerCollection;
class DamageTextSO;
class HpBar;

// The base of every fighter (the hero and the enemies): stats and status timers, the damage intake, death and
// revive, the skeleton it is drawn with, and the target queries its weapons use. It is a skill caster, so skills
// and weapons run on any character; an enemy answers 0 for the hero-only values.
//
// Each tick: the position is cached, the status timers count down, regeneration, bleed and burn are checked, then
// the state machine (built by the subclass in InitStateMachine) runs.
class Character : public Kelvane::Core::BaseMono, public IDamageTaker, public ISkillCaster {
public:
    // A hit without knock-back shoves the target at most this often (seconds of game time).
    static constexpr float KnockBackByHit = 0.2f;

    // Layer masks: where its own hits go, what it attacks, what blocks sight and shots.
    int damageLayer = 0;
    int enemyLayer = 0;
    int obstructionLayer = 0;

    Engine::Handle<Engine::Transform> visual;
    Engine::Handle<Engine::SkeletalAnimation> animator;
    std::string idleAnim, walkAnim, runAnim, deadAnim, danceAnim, reviveAnim, hitAnim;
    // Texts appear this far along +z from the character.
    float headHeight = 0.0f;
    std::string fillAlphaProperty = "_FillPhase";
    std::string fillColorProperty = "_FillColor";
    Engine::Color fillColor = Engine::Color::white();
    float alpha = 1.0f;

    float explosionRadius = 0.0f;
    Engine::Handle<CharacterAgentController> agentController;
    DamageTextSO* damageTextSO = nullptr;

    Engine::Handle<Engine::ParticleSystem> stunFx;
    Engine::Handle<Engine::ParticleSystem> freezeFx;
    Engine::Handle<Engine::SkeletalAnimation> reviveFx;
    // Pooled effect templates; each is optional.
    Engine::ParticleSystem* deadExplodeFx = nullptr;
    Engine::ParticleSystem* hitFx = nullptr;
    Engine::ParticleSystem* meleeHitFx = nullptr;
    Engine::ParticleSystem* bloodDieFx = nullptr;
    Engine::ParticleSystem* bloodGroundFx = nullptr;
    Engine::ParticleSystem* regenFx = nullptr;
    Engine::ParticleSystem* bleedFx = nullptr;
    Engine::ParticleSystem* burnFx = nullptr;
    Engine::ParticleSystem* slowFx = nullptr;
    Engine::Vector3 regenFxOffset, bleedFxOffset, burnFxOffset, slowFxOffset;

    Kelvane::Events::PlayAudioEvent* playAudioEvent = nullptr;
    Engine::AudioClip* hitAudio = nullptr;
    Engine::AudioClip* dieAudio = nullptr;

    DamageTakerCollection* allyCollection = nullptr;
    DamageTakerCollection* enemyCollection = nullptr;
    // The world health bar (optional), told the health every tick.
    Engine::Handle<HpBar> hpBar;
    // The run's gold (optional): a kill adds the killer's gold per kill.
    Kelvane::Variables::FloatVariable* gold = nullptr;
    // Asked for 0.2 when a slow-motion death starts and for 1 when its body is removed (optional).
    Kelvane::Events::FloatEvent* setTimeScaleEvent = nullptr;

    // Run-time state.
    Engine::Vector3 Direction;
    bool DieSlowMotion = false;
    CharacterStateMachine stateMachine;

    float StunDuration = 0.0f;
    float FreezeDuration = 0.0f;
    float SlowDuration = 0.0f;
    float Slow = 0.0f;
    float KnockBackDuration = 0.0f;
    Engine::Vector3 KnockBackDir;
    float InvincibleDuration = 0.0f;
    float BleedDuration = 0.0f;
    float BleedDamage = 0.0f;
    float BleedInterval = 0.0f;
    float BurnDuration = 0.0f;
    float BurnDamage = 0.0f;
    float BurnInterval = 0.0f;
    float InvisibleDuration = 0.0f;
    float SpeedBuffOnKillDuration = 0.0f;
    float SpeedBuffOnKill = 0.0f;

    bool IsStun() const { return StunDuration > 0; }
    bool IsFreeze() const { return FreezeDuration > 0; }
    bool IsSlow() const { return SlowDuration > 0; }
    bool IsKnockBack() const { return KnockBackDuration > 0; }
    bool IsInvincible() const { return InvincibleDuration > 0; }
    bool IsBleed() const { return BleedDuration > 0; }
    bool IsBurn() const { return BurnDuration > 0; }
    bool IsInvisible() const { return InvisibleDuration > 0; }
    bool IsSpeedBuffOnKill() const { return SpeedBuffOnKillDuration > 0; }
    bool IsRight() const { return isRight_; }

    // ---- Lifecycle
    void DoEnable() override;
    void Initialize() override;
    void Tick() override;
    void CleanUp() override;
    void DoDisable() override;

    // ---- Positions and layers
    // The position cached at the start of each tick; setting it moves the transform.
    Engine::Vector3 Position() const override { return position_; }
    void SetPosition(const Engine::Vector3& position) override;
    // Half the agent's height above the transform: where shots aim and start.
    Engine::Vector3 CastPosition() const override;
    Engine::Vector3 CastOrigin() const override;
    Engine::Vector3 HeadPos() const;
    // The layer number of a mask: its highest set bit; the smallest int for an empty mask.
    static int LayerOf(int mask);
    int DamageLayer() const override { return LayerOf(damageLayer); }
    int EnemyLayer() const override { return LayerOf(enemyLayer); }
    int ObstructionLayer() const override { return LayerOf(obstructionLayer); }
    int DamageLayerMask() const { return damageLayer; }
    int EnemyLayerMask() const override { return enemyLayer; }
    int ObstructionLayerMask() const override { return obstructionLayer; }

    // ---- Stats (the hero reads them from its stat set)
    bool Alive() const override { return alive_; }
    void SetAlive(bool alive) { alive_ = alive; }
    bool CanBeTargeted() const override { return Alive() && !IsInvisible(); }
    float Hp() const override { return hp_; }
    virtual void SetHp(float value) { hp_ = value; }
    float MaxHp() const override { return maxHp_; }
    void SetMaxHp(float value) override { maxHp_ = value; }
    float MoveSpeed() const override { return moveSpeed_; }
    void SetMoveSpeed(float value) override { moveSpeed_ = value; }
    float Damage() const override { return damage_; }
    void SetDamage(float value) override { damage_ = value; }
    float Defence() const override { return defence_; }
    void SetDefence(float value) override { defence_ = value; }
    float CriticalRate() const override { return criticalRate_; }
    void SetCriticalRate(float value) override { criticalRate_ = value; }
    float CriticalDamage() const override { return criticalDamage_; }
    void SetCriticalDamage(float value) override { criticalDamage_ = value; }
    float Regen() const override { return regen_; }
    void SetRegen(float value) override { regen_ = value; }
    virtual float Block() const { return block_; }
    virtual void SetBlock(float value) { block_ = value; }
    // Revives left.
    virtual int Revive() const { return revive_; }
    float LifeSteal() const override { return 0.0f; }

    // Alive again; the subclasses fill the stats, scaled by the multipliers.
    virtual void ResetStats(float mulAtk, float mulHp);
    // Every status timer and factor to 0 (KnockBackDir and Direction keep theirs); stun, revive and freeze effects
    // and the outline off.
    virtual void ResetStatus();
    virtual void InitStateMachine() {}

    // ---- Caster events
    Engine::Action<>& OnWinEvent() override { return onWin_; }
    Engine::Action<>& OnDeadEvent() override { return onDead_; }
    Engine::Action<>& OnReviveEvent() override { return onRevive_; }
    Engine::Action<>& OnCleanUpEvent() override { return onCleanUp_; }
    virtual void TriggerOnWinEvent();
    virtual void TriggerOnReviveEvent();
    virtual void TriggerOnDeadEvent();

    // ---- Damage intake
    void TakeDamage(DamageData hit) override;
    // The hit points to take away; shows the damage text.
    virtual float EvaluateDamage(DamageData& hit);
    // Called when a hit does damage.
    virtual void OnTakeDamage() {}
    void DoDie() override;
    virtual void OnDead();
    void DoDestroy();
    void DeadExplosion(float hpPercent);

    virtual void UpdateStatus();
    virtual void CheckStatus();
    virtual void DoStun(float duration);
    virtual void DoFreeze(float duration);
    virtual void DoSlow(float duration, float factor);
    virtual void DoBleed(float duration, float tickDamage, float interval);
    virtual void DoBurn(float duration, float tickDamage, float interval);
    virtual void DoKnockBack(float duration, Engine::Vector3 direction);
    // One step along KnockBackDir; the hero and the enemies move, the base does not.
    virtual void MoveKnockBack() {}
    void DoInvisible(float duration) override;
    void DoSpeedBuffOnKill(float duration, float fraction) override;
    virtual void CheckRegen();
    virtual void CheckBleed();
    virtual void CheckBurn();
    void Heal(float value, bool showText, bool showFx) override;
    virtual void DoRevive();

    // ---- Animation and visuals (nothing without a skeleton or renderer)
    virtual void PlayAnim(std::string_view anim, bool loop, int trackIndex, float timeScale, bool unscaledTime);
    void PlayAnim(std::string_view anim, bool loop, float timeScale, bool unscaledTime);
    float GetAnimationDuration(std::string_view anim) const;
    void ChangeSkin(std::string_view skin);
    virtual void Rotate();
    virtual void SwitchLeftRight();
    void ResetVisual();
    void DOVisualFlash();
    void SetVisualOutlineEnable(bool enable);
    void SetStunFxEnable(bool enable);
    void SetFreezeFxEnable(bool enable);
    void SetReviveFxEnable(bool enable);
    void SetInvisibleFxEnable(bool /*enable*/) {}
    void DoGiant(float scale);

    // ---- Target queries over the enemy set, scanned from the last member down so the earlier one wins a tie
    IDamageTaker* GetNearestEnemy(std::span<IDamageTaker* const> except, const Engine::Vector3& pos, float maxRadius,
                                  bool wallHack) override;
    virtual IDamageTaker* GetEnemyInRange(const Engine::Vector3& pos, float minDistance, float maxDistance,
                                          bool wallHack);

    // ---- Weapons around the character
    int WeaponCount() const override { return weaponCount_; }
    void SetWeaponCount(int count) override { weaponCount_ = count; }
    Engine::Vector3 GetWeaponPostion(int /*index*/) const override { return CastOrigin(); }

    float KatanaLonger() const override { return 0.0f; }
    float KatanaDoubleDamage() const override { return 0.0f; }
    float KatanaBleed() const override { return 0.0f; }
    float PistolGhostTrigger() const override { return 0.0f; }
    float PistolRichochet() const override { return 0.0f; }
    float PistolHeadshot() const override { return 0.0f; }
    float SmgSpeedSpray() const override { return 0.0f; }
    float SmgExplode() const override { return 0.0f; }
    float SmgSlowshot() const override { return 0.0f; }
    float ShotgunPalletStorm() const override { return 0.0f; }
    float ShotgunRepel() const override { return 0.0f; }
    float ShotgunBurn() const override { return 0.0f; }
    float RocketLauncherBlastRadius() const override { return 0.0f; }
    float RocketLauncherShockWave() const override { return 0.0f; }
    float RocketLauncherInferno() const override { return 0.0f; }
    float GoldBonusPerKill() const override { return 0.0f; }
    float GoldBonusPerClearedRoom() const override { return 0.0f; }

    static void Reflect(Engine::Registry& registry);

protected:
    // Ray from pos towards a member: true when it is in sight (nothing on the obstruction mask in the way).
    virtual bool InSight(const Engine::Vector3& pos, const Engine::Vector3& direction, float distance) const;
    Engine::ParticleSystem* SpawnFx(Engine::ParticleSystem* prefab, Engine::Transform* parent,
                                    const Engine::Vector3& position, bool local) const;
    void SetRevive(int revive) { revive_ = revive; }
    // Takes the body out of the scene at the end of DoDestroy: deactivated here.
    virtual void Remove();

private:
    void HitReaction();
    void TickDamage(float damage);
    void StopFx(Engine::Handle<Engine::ParticleSystem>& running);
    void ApplyPropertyBlock();

    bool alive_ = false;
    float hp_ = 0.0f;
    float maxHp_ = 0.0f;
    float moveSpeed_ = 0.0f;
    float damage_ = 0.0f;
    float defence_ = 0.0f;
    float criticalRate_ = 0.0f;
    float criticalDamage_ = 0.0f;
    float regen_ = 0.0f;
    float block_ = 0.0f;
    int revive_ = 0;
    int weaponCount_ = 0;

    Engine::Action<> onWin_, onDead_, onRevive_, onCleanUp_;

    Engine::Vector3 position_;
    float visualScale_ = 1.0f;
    bool isRight_ = false;
    bool animatorFlipX_ = false;
    static constexpr float kNever = -std::numeric_limits<float>::infinity();
    float lastBleedTime_ = kNever;
    float lastBurnTime_ = kNever;
    float lastHitAnimTime_ = kNever;
    float lastShoveTime_ = kNever;
    Engine::Handle<Engine::ParticleSystem> bleedFxInstance_;
    Engine::Handle<Engine::ParticleSystem> burnFxInstance_;
    Engine::Handle<Engine::MeshRenderer> renderer_;
    Engine::MaterialPropertyBlock propertyBlock_;
    float fillAlpha_ = 0.0f;
};

}  // namespace Torvask
