#pragma once

#include "framework/core/BaseMono.h"

namespace Engine {
class Registry;
}
namespace Kelvane::Events {
class DictionaryEvent;
}
namespace Kelvane::Variables {
class FloatVariable;
class IntegerVariable;
}  // namespace Kelvane::Variables

namespace Torvask {

// A run's connection point for level reports: it holds the run's values and the four level report channels, and its
// handlers are where the run's start, win, loss and restart would be reported. The room-and-door game reports its
// levels through the level system instead, so the handlers send nothing.
class AnalyticsMediator : public Kelvane::Core::BaseMono {
public:
    Kelvane::Variables::FloatVariable* gameTime = nullptr;
    Kelvane::Variables::IntegerVariable* level = nullptr;
    Kelvane::Events::DictionaryEvent* analyticsLevelStartEvent = nullptr;
    Kelvane::Events::DictionaryEvent* analyticsLevelRestartEvent = nullptr;
    Kelvane::Events::DictionaryEvent* analyticsLevelCompletedEvent = nullptr;
    Kelvane::Events::DictionaryEvent* analyticsLevelFailedEvent = nullptr;

    static void Reflect(Engine::Registry& registry);

    void OnLevelStart() {}
    void OnLevelWin() {}
    void OnLevelLose() {}
    void OnLevelRestart() {}
};

}  // namespace Torvask
