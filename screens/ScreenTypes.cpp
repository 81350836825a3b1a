#include "screens/ScreenTypes.h"

namespace Torvask::UI {

void RegisterTypes(Engine::Registry& /*registry*/) {}

}  // namespace Torvask::UI
