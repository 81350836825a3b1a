#pragma once

#include "engine/core/Handle.h"
#include "framework/core/BaseMono.h"

namespace Engine {
class Image;
class Registry;
class Sprite;
}  // namespace Engine

namespace Torvask::UI {

// One level star: a lit or an unlit sprite on its image.
class Star : public Kelvane::Core::BaseMono {
public:
    Engine::Handle<Engine::Image> star;
    Engine::Sprite* starEnable = nullptr;
    Engine::Sprite* starDisable = nullptr;

    void Setup(bool enable);

    static void Reflect(Engine::Registry& registry);
};

}  // namespace Torvask::UI
