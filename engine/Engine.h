#pragma once

namespace Engine {

// Installs the per-frame hooks of every engine module (input, physics contacts, tweens, rendering) into the
// runtime. Called once by the host and by the test fixture; later calls do nothing.
void Initialize();

}  // namespace Engine
