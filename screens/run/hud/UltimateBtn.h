#pragma once

#include "engine/core/Handle.h"
#include "engine/math/Vector2.h"
#include "framework/core/BaseMono.h"

namespace Engine {
class GameObject;
class Image;
class RectTransform;
class Registry;
class Text;
}  // namespace Engine
namespace Kelvane::Common {
class PulseAnimation;
}
namespace Kelvane::UI::Buttons {
class RippleButton;
}

namespace Torvask {
class CooldownSkill;
class Player;
}  // namespace Torvask

namespace Torvask::UI {

// The ultimate's button: it slides in from the left edge and pulses while the ultimate can be used, and shows the
// cooldown's whole seconds left while it recharges.
class UltimateBtn : public Kelvane::Core::BaseMono {
public:
    Engine::Handle<Engine::RectTransform> rect;
    Engine::Handle<Engine::Image> icon;
    Engine::Handle<Engine::Text> text;
    Engine::Handle<Engine::GameObject> fx;
    Engine::Handle<Kelvane::UI::Buttons::RippleButton> rippleButton;
    Engine::Handle<Kelvane::Common::PulseAnimation> pulseAnimation;
    CooldownSkill* ultimate = nullptr;

    // Run time.
    Engine::Handle<Player> player;
    Engine::Vector2 hidePos;
    Engine::Vector2 showPos;

    static constexpr float kHiddenX = -300.0f;
    static constexpr float kShownX = 200.0f;

    void Initialize() override;
    void Tick() override;
    void OnPlayerChanged(Engine::Handle<Player> changed);
    // The button's click: firing is the authored response's business.
    void OnClicked();

    static void Reflect(Engine::Registry& registry);
};

}  // namespace Torvask::UI
