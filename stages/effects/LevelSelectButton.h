#pragma once

#include "engine/core/Handle.h"
#include "framework/core/BaseMono.h"

namespace Engine {
class GameObject;
class Image;
class Registry;
class Text;
}  // namespace Engine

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

}  // namespace Torvask
