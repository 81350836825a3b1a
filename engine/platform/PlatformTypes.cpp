/*
 * Registers the notification importance and product type enums with the Registry, pairing each
 * value with its text.
 */
#include "engine/platform/PlatformTypes.h"

#include "engine/platform/LocalNotifications.h"
#include "engine/platform/Purchasing.h"
#include "engine/reflect/Registry.h"

namespace Engine {

// The pairs are written out by hand, so a new enumerator needs its own line here. The importance
// texts also stand in kImportanceNames of LocalNotifications.cpp, which is a separate list.
void RegisterPlatformTypes(Registry& registry) {
    registry.Enum<NotificationImportance>("Engine::NotificationImportance",
                                          {{"None", NotificationImportance::None},
                                           {"Min", NotificationImportance::Min},
                                           {"Low", NotificationImportance::Low},
                                           {"Default", NotificationImportance::Default},
                                           {"High", NotificationImportance::High}});
    registry.Enum<ProductType>("Engine::ProductType", {{"Consumable", ProductType::Consumable},
                                                       {"NonConsumable", ProductType::NonConsumable},
                                                       {"Subscription", ProductType::Subscription}});
}

}  // namespace Engine
