/*
 * Registers the debug canvas for reflection, with its list of objects to remove as an authored
 * field.
 */
#include "engine/reflect/Registry.h"
#include "framework/FrameworkTypes.h"
#include "framework/debug/DebugCanvas.h"

namespace Kelvane::DebugUtils {

void RegisterTypes(Engine::Registry& registry) {
    registry.Class<DebugCanvas, Core::BaseMono>("Kelvane::DebugUtils::DebugCanvas")
        .Field("editorOnly", &DebugCanvas::editorOnly);
}

}  // namespace Kelvane::DebugUtils
