#pragma once

#include "engine/core/Handle.h"
#include "framework/core/BaseMono.h"

namespace Engine {
class Image;
class Registry;
}  // namespace Engine
namespace Kelvane::Variables {
class FloatVariable;
}

namespace Torvask {
class Stat;
}

namespace Torvask::UI {

// The hero's health bar.
class PlayerStatBar : public Kelvane::Core::BaseMono {
public:
    Stat* maxHp = nullptr;
    Kelvane::Variables::FloatVariable* hp = nullptr;
    Engine::Handle<Engine::Image> hpBar;

    // The response to the hit-point variable: the fill is the variable's value over the maximum (the argument is
    // not read); empty while the maximum is 0.
    void SetHp(float value);

    static void Reflect(Engine::Registry& registry);
};

}  // namespace Torvask::UI
