/*
 * Registers CameraExtra with the engine's type registry, giving its full name, its base class and
 * the four fields that hold its field-of-view limits and reference aspects.
 */
#include "engine/reflect/Registry.h"
#include "framework/FrameworkTypes.h"
#include "framework/utils/CameraExtra.h"

namespace Kelvane::Utils {

void RegisterTypes(Engine::Registry& registry) {
    registry.Class<CameraExtra, Core::BaseMono>("Kelvane::Utils::CameraExtra")
        .Field("keepMinHorizontalFov", &CameraExtra::keepMinHorizontalFov)
        .Field("minReferenceAspect", &CameraExtra::minReferenceAspect)
        .Field("keepMaxHorizontalFov", &CameraExtra::keepMaxHorizontalFov)
        .Field("maxReferenceAspect", &CameraExtra::maxReferenceAspect);
}

}  // namespace Kelvane::Utils
