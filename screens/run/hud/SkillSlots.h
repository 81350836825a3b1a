#pragma once

#include <vector>

#include "engine/core/Handle.h"
#include "framework/core/BaseMono.h"

namespace Engine {
class Image;
class Registry;
class Sprite;
}  // namespace Engine

namespace Torvask {
class Skill;
class SkillGroup;
class SkillGroupCollection;
}  // namespace Torvask

namespace Torvask::UI {

class Star;

// One owned ability on the HUD: the active skill of its group, or an empty slot.
class SkillSlot : public Kelvane::Core::BaseMono {
public:
    Engine::Sprite* bgSprite = nullptr;
    Engine::Sprite* bgSpriteEvolved = nullptr;
    Engine::Handle<Engine::Image> bg;
    Engine::Handle<Engine::Image> icon;
    std::vector<Engine::Handle<Star>> stars;

    // Run time: the skill shown; kept when a later group has none active.
    Skill* skill = nullptr;

    void Setup(SkillGroup* group);
    // Shown empty: the plain background, no icon, no stars.
    void Deactivate();

    static void Reflect(Engine::Registry& registry);
};

// The row of owned abilities: each time it is shown, slot i takes group i of the run's groups, the rest none.
class SkillSlots : public Kelvane::Core::BaseMono {
public:
    SkillGroupCollection* collection = nullptr;
    std::vector<Engine::Handle<SkillSlot>> slots;

    void DoEnable() override;

    static void Reflect(Engine::Registry& registry);
};

}  // namespace Torvask::UI
