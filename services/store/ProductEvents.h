#pragma once

#include "engine/content/CallbackList.h"
#include "framework/events/BaseEvent.h"
#include "framework/events/BaseEventListener.h"

namespace Engine {
class Registry;
}

namespace Torvask {

class ProductData;

// The store's notices of a purchase begun, ended (with no product when it failed) and delivered.
class ProductDataEvent : public Kelvane::Events::BaseEvent<ProductData*> {};
using ProductDataEventResponse = Engine::CallbackList<ProductData*>;
class ProductDataEventListener
    : public Kelvane::Events::BaseEventListener<ProductData*, ProductDataEvent, ProductDataEventResponse> {};

void ReflectProductEvents(Engine::Registry& registry);

}  // namespace Torvask
