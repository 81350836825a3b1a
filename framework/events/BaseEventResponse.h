#pragma once

#include "engine/content/CallbackList.h"

namespace Kelvane::Events {

// An authored response: the list of calls a listener makes when its channel is raised, without argument
// (BaseEventResponse<>) or with the raised value or an authored constant (BaseEventResponse<T>).
template <class... T>
using BaseEventResponse = Engine::CallbackList<T...>;

}  // namespace Kelvane::Events
