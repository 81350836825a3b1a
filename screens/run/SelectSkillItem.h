#pragma once

#include <vector>

#include "engine/core/Action.h"
#include "engine/core/Handle.h"
#include "framework/core/BaseMono.h"

namespace Engine {
class Image;
class Registry;
class Sprite;
class Text;
}  // namespace Engine
namespace Kelvane::UI::Buttons {
class RippleButton;
}
namespace Kelvane::Variables {
class BooleanVariable;
}

namespace Torvask {
class PlayerVariable;
class Skill;
}  // namespace Torvask

namespace Torvask::UI {

class Star;

// One card of the skill choice: the skill's picture, description, level stars and a background by skill type. Its
// click activates the skill on the hero, then tells the popup.
class SelectSkillItem : public Kelvane::Core::BaseMono {
public:
    Kelvane::Variables::BooleanVariable* vibrate = nullptr;
    PlayerVariable* player = nullptr;
    Engine::Handle<Engine::Text> desc;
    Engine::Handle<Engine::Image> bg;
    Engine::Handle<Engine::Image> cardElement;
    Engine::Handle<Engine::Image> icon;
    Engine::Sprite* purpleBG = nullptr;
    Engine::Sprite* blueBG = nullptr;
    Engine::Sprite* redBG = nullptr;
    Engine::Sprite* greenBG = nullptr;
    Engine::Sprite* yellowBG = nullptr;
    std::vector<Engine::Handle<Star>> stars;
    Engine::Handle<Kelvane::UI::Buttons::RippleButton> button;
    Engine::Action<SelectSkillItem*> OnSelected;

    // Run time: the skill offered.
    Skill* skill = nullptr;

    void DoEnable() override;
    void Setup(Skill* offered);
    void EnableButton(bool enable);
    // The card's click.
    void Select();

    static void Reflect(Engine::Registry& registry);

private:
    void SetupStars();
};

}  // namespace Torvask::UI
