/*
 * Looks the trail renderer up at each disable, so an object without one is simply left alone.
 */
#include "framework/common/TrailRendererReset.h"

#include "engine/core/GameObject.h"
#include "engine/render/TrailRenderer.h"

namespace Kelvane::Common {

void TrailRendererReset::DoDisable() {
    if (Engine::TrailRenderer* trail = GetComponent<Engine::TrailRenderer>())
        trail->Clear();
    BaseMono::DoDisable();
}

}  // namespace Kelvane::Common
