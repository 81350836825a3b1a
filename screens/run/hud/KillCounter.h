#pragma once

#include "engine/core/Handle.h"
#include "framework/core/BaseMono.h"

namespace Engine {
class RectTransform;
class Registry;
class Text;
}  // namespace Engine

namespace Torvask::UI {

// The run's kill count.
class KillCounter : public Kelvane::Core::BaseMono {
public:
    Engine::Handle<Engine::RectTransform> rect;
    Engine::Handle<Engine::Text> text;

    // The response to the kill-count variable: the number, then the counter's layout rebuilt at once.
    void OnChanged(int count);

    static void Reflect(Engine::Registry& registry);
};

// The hero's level in the run.
class LevelIndex : public Kelvane::Core::BaseMono {
public:
    Engine::Handle<Engine::Text> text;

    void Set(int level);

    static void Reflect(Engine::Registry& registry);
};

}  // namespace Torvask::UI
