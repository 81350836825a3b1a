#pragma once

#include <vector>

#include "engine/math/Color32.h"

namespace Engine {

struct FrameData;
class RenderTexture;

// What draws a built frame: the null backend headless, OpenGL on the desktop.
class RenderBackend {
public:
    virtual ~RenderBackend() = default;

    virtual void Render(const FrameData& frame) = 0;
    // The pixels of a render texture (null: the screen) as last drawn, bottom row first; empty when the backend
    // keeps no pixels.
    virtual std::vector<Color32> ReadPixels(const RenderTexture* target) = 0;
    // A mesh or texture is gone: drop whatever the backend keeps for it.
    virtual void ReleaseMesh(int /*instanceId*/) {}
    virtual void ReleaseTexture(int /*instanceId*/) {}
};

}  // namespace Engine
