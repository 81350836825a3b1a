#pragma once

#include "framework/core/BaseMono.h"

namespace Kelvane::Events {

class Event;

// Raises its channel when asked from an authored binding (a button's click), and once at initialisation when
// `dispatchOnEnable` is set.
class EventDispatcher : public Core::BaseMono {
public:
    Event* event = nullptr;
    bool dispatchOnEnable = false;

    void Dispatch();
    void Initialize() override;
};

}  // namespace Kelvane::Events
