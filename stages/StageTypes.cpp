#include "stages/StageTypes.h"

namespace Torvask::Stages {

void RegisterTypes(Engine::Registry& /*registry*/) {}

}  // namespace Torvask::Stages
