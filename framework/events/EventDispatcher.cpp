/*
 * Raises the assigned channel on request or after base initialisation; without a channel, nothing
 * happens.
 */
#include "framework/events/EventDispatcher.h"

#include "framework/events/Channels.h"

namespace Kelvane::Events {

void EventDispatcher::Dispatch() {
    if (event)
        event->Raise();
}

void EventDispatcher::Initialize() {
    BaseMono::Initialize();
    if (dispatchOnEnable)
        Dispatch();
}

}  // namespace Kelvane::Events
