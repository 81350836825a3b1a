#pragma once

#include "engine/core/Handle.h"
#include "framework/core/BaseMono.h"

namespace Engine {
class Image;
class Registry;
class Sprite;
class Text;
}  // namespace Engine

namespace Torvask {

class SideWeaponSkill;

// The interface's button of one side weapon: its icon and charges, greyed with the time left while in use. A click
// fires the side weapon when it can be used.
class SideWeaponButton : public Kelvane::Core::BaseMono {
public:
    Engine::Handle<Engine::Image> icon;
    Engine::Handle<Engine::Image> background;
    Engine::Handle<Engine::Text> timerTxt;
    Engine::Handle<Engine::Text> amountTxt;
    Engine::Handle<Engine::Image> amountBG;
    Engine::Sprite* emptyAmountSprite = nullptr;
    Engine::Sprite* nonemptyAmountSprite = nullptr;

    SideWeaponSkill* Skill() const { return skill_; }
    void Setup(SideWeaponSkill* skill);
    // The charges, their background and the icon.
    void RefreshVisual();
    void Tick() override;
    void OnClick();

    static void Reflect(Engine::Registry& registry);

private:
    SideWeaponSkill* skill_ = nullptr;
};

}  // namespace Torvask
