/*
 * Lets content name ObjectCollection and set whether it starts empty.
 */
#include "engine/reflect/Registry.h"
#include "framework/FrameworkTypes.h"
#include "framework/collections/Collections.h"

namespace Kelvane::Collections {

void RegisterTypes(Engine::Registry& registry) {
    // BaseSO is named as the base, passing over the BaseCollection template in between.
    registry.Class<ObjectCollection, Core::BaseSO>("Kelvane::Collections::ObjectCollection")
        .Field("clearOnPlay", &ObjectCollection::clearOnPlay);
}

}  // namespace Kelvane::Collections
