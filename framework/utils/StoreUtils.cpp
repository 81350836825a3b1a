/*
 * Opens the running application's Android store page by its own identifier.
 */
#include "framework/utils/StoreUtils.h"

#include "engine/core/Application.h"

namespace Kelvane::Utils {

void StoreUtils::OpenStore() {
    Engine::Application::OpenURL("market://details?id=" + Engine::Application::identifier());
}

}  // namespace Kelvane::Utils
