#pragma once

#include "engine/core/Handle.h"
#include "framework/core/BaseMono.h"

namespace Engine {
class Image;
class Registry;
}  // namespace Engine

namespace Torvask::UI {

// A white full-screen flash that fades out in 0.2 s.
class FlashFx : public Kelvane::Core::BaseMono {
public:
    Engine::Handle<Engine::Image> flash;

    void Flash();

    static void Reflect(Engine::Registry& registry);
};

}  // namespace Torvask::UI
