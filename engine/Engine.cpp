#include "engine/Engine.h"

namespace Engine {

void Initialize() {
    static bool initialized = false;
    if (initialized)
        return;
    initialized = true;
}

}  // namespace Engine
