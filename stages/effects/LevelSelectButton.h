#pragma once

#include "engine/core/Handle.h"
#include "framework/core/BaseMono.h"

namespace Engine {
class GameObject;
class Image;
class Registry;
class RectTransform;
class Text;
}  // namespace Engine
namespace Kelvane::Variables {
class StringVariable;
}

namespace Torvask {

class Level;

// One stage card of the home carousel: the stage's building, grey while the stage is locked, its caption, and the
// lock or the hero marker.
class LevelSelectButton : public Kelvane::Core::BaseMono {
public:
    Engine::Handle<Engine::Image> building;
    Engine::Handle<Engine::Text> stageTxt;
    Engine::Handle<Engine::GameObject> lockedIcon;
    Engine::Handle<Engine::GameObject> playerUI;

    void Setup(Level* shown);
    void Refresh();
    Level* level() const { return level_; }

    static void Reflect(Engine::Registry& registry);

private:
    Level* level_ = nullptr;
};

// The parts of a stage chooser, held for the authoring tools: the card strip, the card template, the select button,
// the arrows and the current stage. It does nothing itself (the fight tab runs the carousel).
class SelectLevelUI : public Kelvane::Core::BaseMono {
public:
    Engine::Handle<Engine::RectTransform> container;
    LevelSelectButton* prefab = nullptr;
    Engine::Handle<Engine::GameObject> selectButton;
    Engine::Handle<Engine::GameObject> leftArrow;
    Engine::Handle<Engine::GameObject> rightArrow;
    Kelvane::Variables::StringVariable* currentLevelId = nullptr;

    static void Reflect(Engine::Registry& registry);
};

}  // namespace Torvask
