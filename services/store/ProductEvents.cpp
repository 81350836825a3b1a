/*
 * Registers the product event and its listener component by name, so that authored content can
 * raise the event and bind a response that receives the product.
 */
#include "services/store/ProductEvents.h"

#include "engine/reflect/Registry.h"
#include "services/store/ProductData.h"

namespace Torvask {

void ReflectProductEvents(Engine::Registry& registry) {
    registry.Class<ProductDataEvent, Kelvane::Core::BaseSO>("Torvask::ProductDataEvent")
        .Method("Raise", &ProductDataEvent::Raise);
    registry.Class<ProductDataEventListener, Kelvane::Core::BaseMono>("Torvask::ProductDataEventListener")
        .Field("event", &ProductDataEventListener::event)
        .Field("response", &ProductDataEventListener::response);
}

}  // namespace Torvask
