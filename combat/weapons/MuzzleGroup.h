#pragma once

#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Handle.h"
#include "framework/core/BaseMono.h"

namespace Engine {
class Registry;
}

namespace Torvask {

// Flickering muzzle flashes: each flash shows and hides in steps of at least 0.2 s, showing again by chance.
class MuzzleGroup : public Kelvane::Core::BaseMono {
public:
    std::vector<Engine::Handle<Engine::GameObject>> muzzles;

    void DoEnable() override;
    void Tick() override;

    static void Reflect(Engine::Registry& registry);

private:
    std::vector<float> lastToggle_;
};

}  // namespace Torvask
