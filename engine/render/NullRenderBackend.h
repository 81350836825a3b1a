#pragma once

#include <cstddef>

#include "engine/render/RenderBackend.h"

namespace Engine {

// Draws nothing. The frame it is given stays readable through Graphics::lastFrame; it counts frames and draw calls.
class NullRenderBackend final : public RenderBackend {
public:
    void Render(const FrameData& frame) override;
    std::vector<Color32> ReadPixels(const RenderTexture*) override { return {}; }

    int framesRendered() const { return frames_; }
    size_t lastDrawCalls() const { return lastDrawCalls_; }

private:
    int frames_ = 0;
    size_t lastDrawCalls_ = 0;
};

}  // namespace Engine
