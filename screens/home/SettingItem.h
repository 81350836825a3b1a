#pragma once

#include "engine/core/Handle.h"
#include "framework/core/BaseMono.h"

namespace Engine {
class GameObject;
class Image;
class Registry;
class Sprite;
class Text;
}  // namespace Engine
namespace Kelvane::Variables {
class BooleanVariable;
}

namespace Torvask::UI {

// One switch of the settings popup: it flips its variable and shows the state (icon and label dimmed when off, the
// on or off mark, the switch's background).
class SettingItem : public Kelvane::Core::BaseMono {
public:
    Kelvane::Variables::BooleanVariable* value = nullptr;
    Engine::Handle<Engine::Image> icon;
    Engine::Handle<Engine::Text> label;
    Engine::Handle<Engine::GameObject> on;
    Engine::Handle<Engine::GameObject> off;
    Engine::Handle<Engine::Image> toggleBG;
    Engine::Sprite* toggleOnSprite = nullptr;
    Engine::Sprite* toggleOffSprite = nullptr;

    static constexpr float kOffAlpha = 0.5f;

    void DoEnable() override;
    void UpdateVisual();
    // The item's button.
    void Toggle();

    static void Reflect(Engine::Registry& registry);
};

}  // namespace Torvask::UI
