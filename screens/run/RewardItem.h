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
struct RewardData;
}

namespace Torvask::UI {

// One reward cell: the reward's icon, and its amount when that is more than one.
class RewardItem : public Kelvane::Core::BaseMono {
public:
    Engine::Sprite* goldSprite = nullptr;
    Engine::Sprite* diamondSprite = nullptr;
    Engine::Sprite* foodSprite = nullptr;
    Engine::Handle<Engine::Image> icon;
    Engine::Handle<Engine::Text> text;

    void Set(const RewardData& reward);

    static void Reflect(Engine::Registry& registry);
};

}  // namespace Torvask::UI
