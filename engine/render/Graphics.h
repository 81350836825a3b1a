#pragma once

#include <memory>
#include <vector>

#include "engine/render/FrameData.h"
#include "engine/render/RenderBackend.h"

namespace Engine {

class Camera;
class FrameBuilder;
class Light;
class Renderer;

// The frame's render pass: every enabled camera, lowest depth first, draws the renderers it sees; the result goes to
// the backend (the null backend unless the host installs another).
class Graphics {
public:
    // Adds the render pass to the frame loop and the clean-up to the runtime reset.
    static void Install();

    // Null goes back to the null backend.
    static void SetBackend(std::unique_ptr<RenderBackend> backend);
    static RenderBackend& backend();

    // Advances trails and particles, builds the frame and hands it to the backend.
    static void RenderFrame();
    // The frame built last (see FrameData on the pointers it holds).
    static const FrameData& lastFrame();

    static const std::vector<Camera*>& cameras();
    static const std::vector<Light*>& lights();

    static void ReleaseMesh(int instanceId);
    static void ReleaseTexture(int instanceId);

private:
    friend class Camera;
    friend class Light;
    friend class Renderer;
    static void Register(Renderer& renderer);
    static void Unregister(Renderer& renderer);
    static void Register(Camera& camera);
    static void Unregister(Camera& camera);
    static void Register(Light& light);
    static void Unregister(Light& light);
    static void Clear();
    struct Item;
    static void DrawCamera(FrameBuilder& builder, const Camera& camera, std::vector<Item>& items);
};

}  // namespace Engine
