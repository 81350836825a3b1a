#pragma once

#include <vector>

#include "engine/math/Color32.h"
#include "engine/render/Texture.h"

namespace Engine {

// A texture cameras draw into. `depth` is the depth buffer's bit count (0: none).
class RenderTexture : public Texture {
public:
    RenderTexture() = default;
    RenderTexture(int width, int height, int depth = 24);

    int depth() const { return depth_; }
    // What the backend last drew into it, bottom row first; empty when it keeps no pixels (the null backend).
    std::vector<Color32> ReadPixels() const;

private:
    friend void RegisterRenderTypes(Registry& registry);

    int depth_ = 24;
};

}  // namespace Engine
