/*
 * Takes the draw call count from each frame it receives.
 */
#include "engine/render/NullRenderBackend.h"

#include "engine/render/FrameData.h"

namespace Engine {

void NullRenderBackend::Render(const FrameData& frame) {
    lastDrawCalls_ = frame.drawCalls();
}

}  // namespace Engine
