#pragma once

#include <vector>

#include "engine/core/Coroutine.h"
#include "engine/core/Handle.h"
#include "engine/math/AnimationCurve.h"
#include "framework/ui/popups/BasePopup.h"

namespace Engine {
class Animator;
class GameObject;
class ParticleSystem;
class Registry;
class Transform;
}  // namespace Engine
namespace Kelvane::Events {
class BooleanEvent;
}

namespace Torvask {
class RewardConfig;
}

namespace Torvask::UI {

class SpinItem;

// The reward wheel: each showing fills the slots from the reward table and stops the game; one press of the spin
// button turns the wheel onto a slot chosen at random, which swells and pays, and the popup closes. Everything runs
// on real time, so the wheel turns while the game stands still.
class SpinPopup : public Kelvane::UI::Popups::BasePopup {
public:
    RewardConfig* rewardConfig = nullptr;
    Kelvane::Events::BooleanEvent* pauseGameEvent = nullptr;
    Engine::Handle<Engine::GameObject> spinButton;
    // The way out when the table gave no reward, so nothing can be spun for.
    Engine::Handle<Engine::GameObject> closeButton;
    Engine::Handle<Engine::Transform> spinner;
    Engine::Handle<Engine::Animator> spinAnimator;
    Engine::Handle<Engine::ParticleSystem> fx;
    Engine::AnimationCurve spinEase;
    // The wheel angle that puts a slot's reference angle under the pointer.
    float rotateOffset = 0.0f;
    std::vector<Engine::Handle<SpinItem>> spinItems;

    static constexpr float kSpinTime = 3.0f;
    // Three whole turns before the wheel settles.
    static constexpr float kExtraTurns = 1080.0f;
    static constexpr float kWaitBeforeGrant = 0.5f;

    struct Spin {
        int winner = -1;
        // How far the wheel turns, in degrees.
        float angle = 0.0f;
    };
    // The winner, uniform among the slots that hold a reward, and the turn that stops it under the pointer; no
    // winner when no slot holds one.
    Spin DrawSpin() const;
    // The spin button.
    void OnSpin();
    // The winner swells, then after a real-time pause its reward is granted and the popup closes.
    void Bonus(SpinItem& slot);

    static void Reflect(Engine::Registry& registry);

protected:
    void BeforeShow(const std::any& data) override;
    void AfterShown() override;
    void BeforeDismiss() override;
    void AfterDismissed() override;

private:
    void PlayAnimation(const char* state) const;
    // Stops the turn, the pump and the wait, so nothing is granted after the popup went away.
    void StopSpin();

    Engine::CoroutineHandle grantWait_;
};

}  // namespace Torvask::UI
