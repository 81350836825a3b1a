#pragma once

#include <functional>
#include <optional>

#include "engine/core/Handle.h"
#include "framework/core/BaseMono.h"
#include "stages/rewards/RewardConfig.h"

namespace Engine {
class Image;
class Registry;
class Sprite;
class Transform;
}  // namespace Engine

namespace Torvask {
class AdventureData;
class PlayerVariable;
}  // namespace Torvask

namespace Torvask::UI {

// One slot of the reward wheel: its reward's icon, a highlight that lights while the slot is under the pointer and
// fades after, and the pump and grant of a winning slot. A slot without a reward shows nothing.
class SpinItem : public Kelvane::Core::BaseMono {
public:
    // Wheel angles, relative to the wheel's offset, at which this slot stops under the pointer.
    float angleMin = 0.0f;
    float angleMax = 0.0f;
    // The slot's own angle (its up against the world's up, in (-180, 180]) while it is under the pointer.
    float pointerAngleMin = 0.0f;
    float pointerAngleMax = 0.0f;
    Engine::Handle<Engine::Image> frame;
    // Highlight alpha lost per second once the slot has left the pointer.
    float fadeSpeed = 2.0f;
    PlayerVariable* player = nullptr;
    AdventureData* adventureData = nullptr;
    Kelvane::Variables::ShortDoubleVariable* diamond = nullptr;
    Kelvane::Variables::ShortDoubleVariable* gold = nullptr;
    Engine::Sprite* goldSprite = nullptr;
    Engine::Sprite* diamondSprite = nullptr;
    Engine::Sprite* foodSprite = nullptr;
    Engine::Handle<Engine::Image> icon;
    Engine::Handle<Engine::Transform> content;
    // Empty while the slot holds no reward.
    std::optional<RewardData> data;

    static constexpr float kPumpDelay = 0.5f;
    static constexpr float kPumpScale = 1.2f;
    static constexpr float kPumpTime = 0.15f;

    // Holds the reward and shows it; none leaves the slot empty.
    void Setup(const std::optional<RewardData>& reward);
    void Tick() override;
    // After a pause, the slot's content swells and shrinks back once on real time, then the callback.
    void PumpScale(std::function<void()> onCompleted);
    // Grants the slot's reward.
    void Bonus() const;
    // The slot's up against the world's up, signed about the forward axis.
    float SignedAngle() const;
    bool UnderPointer() const;

    static void Reflect(Engine::Registry& registry);

private:
    void SetHighlight(float alpha) const;
};

}  // namespace Torvask::UI
