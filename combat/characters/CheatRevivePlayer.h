#pragma once

#include "framework/core/BaseMono.h"

namespace Engine {
class Registry;
}

namespace Torvask {

class Stat;
class StatModifier;

// A developer tap that gives the hero one more revive.
class CheatRevivePlayer : public Kelvane::Core::BaseMono {
public:
    Stat* revive = nullptr;
    StatModifier* reviveAddOne = nullptr;

    void OnTap();

    static void Reflect(Engine::Registry& registry);
};

}  // namespace Torvask
