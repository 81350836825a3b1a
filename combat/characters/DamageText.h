#pragma once

#include <string_view>

#include "engine/core/Handle.h"
#include "engine/math/Vector3.h"
#include "framework/core/BaseMono.h"

namespace Engine {
class Registry;
class Text;
}  // namespace Engine

namespace Torvask {

// One floating combat text, taken from the pool: it pops up at a point, rises a unit, fades and goes back to the
// pool by itself.
class DamageText : public Kelvane::Core::BaseMono {
public:
    Engine::Handle<Engine::Text> text;

    // Full size and opaque again.
    void Initialize() override;
    // The number rounded up to a whole one.
    void Set(float damage, const Engine::Vector3& position);
    void Fly(const Engine::Vector3& position);
    void CleanUp() override;

    static void Reflect(Engine::Registry& registry);
};

}  // namespace Torvask
