/*
 * Declares the registration functions of the framework's modules together, so the top-level one
 * can call them without a header for each module.
 */
#pragma once

namespace Engine {
// A forward declaration is enough here, since the registry is only passed by reference.
class Registry;
}

namespace Kelvane {

// Registers every framework type that content can name. Call after Engine::RegisterTypes.
void RegisterTypes(Engine::Registry& registry);

namespace DataType {
// The module functions share one name and signature, so the namespace alone tells them apart.
void RegisterTypes(Engine::Registry& registry);
}
namespace Core {
void RegisterTypes(Engine::Registry& registry);
}
namespace Collections {
void RegisterTypes(Engine::Registry& registry);
}
namespace DebugUtils {
void RegisterTypes(Engine::Registry& registry);
}
namespace Events {
void RegisterTypes(Engine::Registry& registry);
}
namespace Variables {
void RegisterTypes(Engine::Registry& registry);
}
namespace Inputs {
void RegisterTypes(Engine::Registry& registry);
}
namespace Pooling {
void RegisterTypes(Engine::Registry& registry);
}
namespace UI {
void RegisterTypes(Engine::Registry& registry);
namespace Buttons {
void RegisterTypes(Engine::Registry& registry);
}
}  // namespace UI
namespace Utils {
void RegisterTypes(Engine::Registry& registry);
}
namespace Common {
void RegisterTypes(Engine::Registry& registry);
}

}  // namespace Kelvane
