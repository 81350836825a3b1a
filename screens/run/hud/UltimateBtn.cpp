/*
 * Polls a cooldown skill every tick and turns its state into the look of one HUD button. Start-up
 * works out a hidden and a shown position, a player change refreshes the picture, and each tick
 * sets the pulse, the countdown and the effect, then eases the button toward one of the two
 * positions. Clicks change nothing here.
 */
#include "screens/run/hud/UltimateBtn.h"

#include <cmath>
#include <string>

#include "combat/characters/Player.h"
#include "combat/skills/CooldownSkill.h"
#include "engine/core/GameObject.h"
#include "engine/core/RectTransform.h"
#include "engine/core/Time.h"
#include "engine/math/Mathf.h"
#include "engine/reflect/Registry.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "framework/common/PulseAnimation.h"
#include "framework/ui/buttons/RippleButton.h"

namespace Torvask::UI {

// Only x differs between the two positions. The y is read once, so later ticks pull the button
// back to that height if something else moves it; without a rect it falls back to 0.
void UltimateBtn::Initialize() {
    BaseMono::Initialize();
    const float y = rect ? rect->anchoredPosition().y : 0.0f;
    hidePos = {kHiddenX, y};
    showPos = {kShownX, y};
}

void UltimateBtn::OnPlayerChanged(Engine::Handle<Player> changed) {
    player = changed;
    if (ultimate) {
        if (Engine::Image* image = icon.Get())
            image->SetSprite(ultimate->icon);
    }
    if (Engine::GameObject* effect = fx.Get())
        effect->SetActive(false);
}

void UltimateBtn::Tick() {
    BaseMono::Tick();
    if (!ultimate)
        return;
    const bool usable = ultimate->CanUse();
    if (Kelvane::Common::PulseAnimation* pulse = pulseAnimation.Get())
        pulse->SetEnabled(usable);
    const float remaining = ultimate->RemainTime();
    if (Engine::Text* label = text.Get()) {
        // Rounding up keeps the label from reading 0 while time is left: 2.3 seconds shows 3 and
        // 0.4 shows 1.
        label->SetText(std::to_string(static_cast<int>(std::ceil(remaining))));
        label->SetEnabled(remaining > 0.0f);
    }
    // The effect follows the ripple button's own flag, not `usable`, and stays off when there is
    // no ripple button.
    if (Engine::GameObject* effect = fx.Get())
        effect->SetActive(rippleButton && rippleButton->isInteractable);
    if (Engine::RectTransform* moved = rect.Get()) {
        const Engine::Vector2 goal = usable ? showPos : hidePos;
        // The step is a share of the distance left, so the slide slows near its goal. At 0.02
        // seconds a frame it is 0.2: from -300 toward 200 the first frame moves 100, the next 80.
        // The clamp makes a frame of 0.1 seconds or more land on the goal instead of passing it.
        const float step = Engine::Mathf::Clamp(Engine::Time::deltaTime() * 10.0f, 0.0f, 1.0f);
        const Engine::Vector2 at = moved->anchoredPosition();
        moved->SetAnchoredPosition(at + (goal - at) * step);
    }
}

void UltimateBtn::OnClicked() {
    // Nothing to change here: the button's authored response fires the ultimate through its guarded use.
}

void UltimateBtn::Reflect(Engine::Registry& registry) {
    registry.Class<UltimateBtn, Kelvane::Core::BaseMono>("Torvask::UI::UltimateBtn")
        .Field("rect", &UltimateBtn::rect)
        .Field("icon", &UltimateBtn::icon)
        .Field("text", &UltimateBtn::text)
        .Field("fx", &UltimateBtn::fx)
        .Field("rippleButton", &UltimateBtn::rippleButton)
        .Field("pulseAnimation", &UltimateBtn::pulseAnimation)
        .Field("ultimate", &UltimateBtn::ultimate)
        .Method("OnPlayerChanged", &UltimateBtn::OnPlayerChanged)
        .Method("OnClicked", &UltimateBtn::OnClicked);
}

}  // namespace Torvask::UI
