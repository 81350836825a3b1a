#pragma once

#include <functional>

#include "engine/core/Handle.h"
#include "engine/math/Vector2.h"
#include "framework/core/BaseMono.h"

namespace Engine {
class GameObject;
class Registry;
}  // namespace Engine
namespace Kelvane::Variables {
class RectVariable;
}

namespace Torvask {

// A piece of the boss fence: it rises out of the ground and sinks back.
class IFenceItem {
public:
    virtual ~IFenceItem() = default;
    virtual void Show() = 0;
    virtual void Hide(std::function<void()> onCompleted) = 0;
};

// One log of the fence: the log rises from 5 units below ground in 0.3 s, and its shadow shows once it stands.
class Log : public Kelvane::Core::BaseMono, public IFenceItem {
public:
    static constexpr float kDepth = -5.0f;
    static constexpr float kDuration = 0.3f;

    Engine::Handle<Engine::GameObject> shadow;
    Engine::Handle<Engine::GameObject> log;

    void Show() override;
    // Sinks the log; `onCompleted` (when given) runs once it is down.
    void Hide(std::function<void()> onCompleted) override;

    static void Reflect(Engine::Registry& registry);
};

// The boss fence: a ring of fence pieces under it, and the rectangle it closes (on x and z), published while shown.
class Fence : public Kelvane::Core::BaseMono {
public:
    // How far the spawner moves the fence ahead of the hero (a quarter of it).
    float size = 0.0f;
    // The rectangle's width on x and height on z.
    Engine::Vector2 widthHeight;
    Kelvane::Variables::RectVariable* bossFenceRect = nullptr;

    // Publishes the rectangle centred on the fence, then raises every piece.
    void Show();
    // Sinks every piece; the fence goes back to the pool once the first piece is down.
    void Hide();

    static void Reflect(Engine::Registry& registry);
};

}  // namespace Torvask
