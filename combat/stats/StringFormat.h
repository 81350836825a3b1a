#pragma once

#include <string>

#include "framework/core/BaseSO.h"

namespace Engine {
class Registry;
}

namespace Torvask {

// A sentence with one value in it: "{0}" (optionally "{0:0.#}") stands for the value.
class StringFormat : public Kelvane::Core::BaseSO {
public:
    std::string format;

    std::string Format(float value) const;

    static void Reflect(Engine::Registry& registry);
};

}  // namespace Torvask
