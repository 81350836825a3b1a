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

// The picture of a reward by its kind: the skill's, chest's, weapon's (also for a blueprint) or artifact's own icon,
// or the sprite given for gold, diamonds and food; none for account experience or an item the reward lacks.
Engine::Sprite* RewardIcon(const RewardData& reward, Engine::Sprite* goldSprite, Engine::Sprite* diamondSprite,
                           Engine::Sprite* foodSprite);

}  // namespace Torvask::UI
