#pragma once

#include <memory>

#include "engine/core/Handle.h"
#include "framework/core/BaseMono.h"

namespace Engine {
class Camera;
class RenderTexture;
class Registry;
class Shader;
}  // namespace Engine

namespace Torvask {

// Gives the camera on its object a normals pass: a child camera with the same view draws the opaque objects with
// `normalsShader` into a texture of the camera's pixel size, just before the camera itself, and publishes it to
// every material as "_CameraNormalsTexture".
class NormalsReplacementShader : public Kelvane::Core::BaseMono {
public:
    static constexpr const char* kTextureName = "_CameraNormalsTexture";

    NormalsReplacementShader() = default;
    // A copy makes its own pass when it is initialised.
    NormalsReplacementShader(const NormalsReplacementShader& other);
    ~NormalsReplacementShader() override;

    Engine::Shader* normalsShader = nullptr;

    void Initialize() override;
    void OnDestroy() override;
    Engine::RenderTexture* renderTexture() const { return renderTexture_.get(); }
    Engine::Camera* normalsCamera() const { return camera_.Get(); }

    static void Reflect(Engine::Registry& registry);

private:
    void Unpublish();

    std::unique_ptr<Engine::RenderTexture> renderTexture_;
    Engine::Handle<Engine::Camera> camera_;
};

}  // namespace Torvask
