/*
 * Drives one wheel slot through a showing: Setup stores the reward and picks its icon, Tick lights
 * or fades the frame as the slot turns past the pointer, and PumpScale and Bonus play and pay a
 * win. SpinPopup calls PumpScale first and Bonus from a later callback. The stored reward is what
 * both the popup's draw and Bonus read, so Setup has to run before a spin.
 */
#include "screens/run/SpinItem.h"

#include <algorithm>

#include "combat/characters/Player.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/reflect/Registry.h"
#include "engine/render/Sprite.h"
#include "engine/tween/TransformTweens.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Image.h"
#include "framework/variables/Variables.h"
#include "screens/run/RewardItem.h"
#include "stages/account/AdventureData.h"

namespace Torvask::UI {

void SpinItem::Setup(const std::optional<RewardData>& reward) {
    // A pump cut short leaves the content somewhere between 1 and 1.2, so it is stopped and the
    // scale put back before the slot is reused.
    if (Engine::Transform* pumped = content.Get()) {
        Engine::Tweens::Kill(pumped);
        pumped->SetLocalScale(Engine::Vector3::one());
    }
    SetHighlight(UnderPointer() ? 1.0f : 0.0f);
    data = reward;
    if (Engine::Image* image = icon.Get()) {
        Engine::Sprite* sprite = reward ? RewardIcon(*reward, goldSprite, diamondSprite, foodSprite) : nullptr;
        image->SetSprite(sprite);
        image->gameObject().SetActive(sprite != nullptr);
    }
}

void SpinItem::Tick() {
    if (UnderPointer()) {
        SetHighlight(1.0f);
    } else if (Engine::Image* highlight = frame.Get()) {
        // Unscaled time keeps the fade going while the game is paused. At a fadeSpeed of 2 a full
        // highlight is gone in half a second.
        SetHighlight(std::max(0.0f, highlight->color().a - Engine::Time::unscaledDeltaTime() * fadeSpeed));
    }
}

void SpinItem::PumpScale(std::function<void()> onCompleted) {
    Engine::Transform* pumped = content.Get();
    // The callback still runs without content, since the popup's payment and closing hang on it.
    if (!pumped) {
        if (onCompleted)
            onCompleted();
        return;
    }
    // Two yoyo loops go 1 to 1.2 and back, 0.3 s after the 0.5 s delay. The target is what lets
    // Setup and SpinPopup::StopSpin kill this tween.
    Engine::TransformTweens::Scale(*pumped, kPumpScale, kPumpTime)
        .SetDelay(kPumpDelay)
        .SetLoops(2, Engine::LoopMode::Yoyo)
        .SetUpdateMode(Engine::UpdateMode::Manual, true)
        .SetTarget(pumped)
        .OnCompleted(std::move(onCompleted));
}

void SpinItem::Bonus() const {
    if (data)
        data->Take(player ? player->Value().Get() : nullptr, diamond, gold, adventureData);
}

float SpinItem::SignedAngle() const {
    return Engine::Vector3::SignedAngle(Engine::Vector3::up(), transform().up(), Engine::Vector3::forward());
}

bool SpinItem::UnderPointer() const {
    const float angle = SignedAngle();
    // Both ends count as inside. A range whose minimum exceeds its maximum matches nothing, so one
    // window cannot span the seam at 180 degrees.
    return angle >= pointerAngleMin && angle <= pointerAngleMax;
}

void SpinItem::SetHighlight(float alpha) const {
    Engine::Image* highlight = frame.Get();
    if (!highlight)
        return;
    Engine::Color color = highlight->color();
    color.a = alpha;
    highlight->SetColor(color);
}

void SpinItem::Reflect(Engine::Registry& registry) {
    registry.Class<SpinItem, Kelvane::Core::BaseMono>("Torvask::UI::SpinItem")
        .Field("angleMin", &SpinItem::angleMin)
        .Field("angleMax", &SpinItem::angleMax)
        .Field("pointerAngleMin", &SpinItem::pointerAngleMin)
        .Field("pointerAngleMax", &SpinItem::pointerAngleMax)
        .Field("frame", &SpinItem::frame)
        .Field("fadeSpeed", &SpinItem::fadeSpeed)
        .Field("player", &SpinItem::player)
        .Field("adventureData", &SpinItem::adventureData)
        .Field("diamond", &SpinItem::diamond)
        .Field("gold", &SpinItem::gold)
        .Field("goldSprite", &SpinItem::goldSprite)
        .Field("diamondSprite", &SpinItem::diamondSprite)
        .Field("foodSprite", &SpinItem::foodSprite)
        .Field("icon", &SpinItem::icon)
        .Field("content", &SpinItem::content);
}

}  // namespace Torvask::UI
