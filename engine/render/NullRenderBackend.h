#pragma once

#include <cstddef>

#include "engine/render/RenderBackend.h"

namespace Engine {

// Draws nothing. The frame it is given stays readable through Graphics::lastFrame; it keeps its draw call count.
class NullRenderBackend final : public RenderBackend {
public:
    void Render(const FrameData& frame) override;
    std::vector<Color32> ReadPixels(const RenderTexture*) override { return {}; }

    size_t lastDrawCalls() const { return lastDrawCalls_; }

private:
    size_t lastDrawCalls_ = 0;
};

}  // namespace Engine
