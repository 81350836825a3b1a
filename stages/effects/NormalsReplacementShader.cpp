/*
 * Builds a second camera that renders normals into a texture and shares that texture with
 * materials through a global shader slot. Initialize creates the texture, publishes it and then
 * sets up the camera; Unpublish undoes the sharing and runs from both OnDestroy and the
 * destructor.
 */
#include "stages/effects/NormalsReplacementShader.h"

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/reflect/Registry.h"
#include "engine/render/Camera.h"
#include "engine/render/RenderTexture.h"
#include "engine/render/Shader.h"

namespace Torvask {

// Only the shader is copied. The texture has a single owner, and a copied camera handle would
// point at the other object's pass.
NormalsReplacementShader::NormalsReplacementShader(const NormalsReplacementShader& other)
    : BaseMono(other), normalsShader(other.normalsShader) {}

NormalsReplacementShader::~NormalsReplacementShader() {
    Unpublish();
}

void NormalsReplacementShader::Initialize() {
    BaseMono::Initialize();
    Engine::Camera* main = GetComponent<Engine::Camera>();
    // An existing texture means the pass is already built, so a repeated call adds no second
    // camera.
    if (!main || renderTexture_)
        return;
    renderTexture_ = std::make_unique<Engine::RenderTexture>(main->pixelWidth(), main->pixelHeight(), 24);
    Engine::Shader::SetGlobalTexture(kTextureName, renderTexture_.get());

    Engine::GameObject* object = Engine::GameObject::Create("Normals camera", &transform());
    Engine::Camera* normals = object->AddComponent<Engine::Camera>();
    // Copied first, so that the target, shader and depth set below replace the main camera's
    // values.
    normals->CopyFrom(*main);
    normals->SetTargetTexture(renderTexture_.get());
    normals->SetReplacementShader(normalsShader, "RenderType");
    normals->SetDepth(main->depth() - 1);
    camera_ = normals;
}

void NormalsReplacementShader::OnDestroy() {
    BaseMono::OnDestroy();
    Unpublish();
}

// The texture goes with this behaviour: materials must not keep sampling it.
void NormalsReplacementShader::Unpublish() {
    // Another instance may have published its texture since; the slot is cleared only while it
    // still holds this one.
    if (renderTexture_ && Engine::Shader::GetGlobalTexture(kTextureName) == renderTexture_.get())
        Engine::Shader::SetGlobalTexture(kTextureName, nullptr);
    if (Engine::Camera* normals = camera_.Get())
        normals->SetTargetTexture(nullptr);
}

void NormalsReplacementShader::Reflect(Engine::Registry& registry) {
    registry.Class<NormalsReplacementShader, Kelvane::Core::BaseMono>("Torvask::NormalsReplacementShader")
        .Field("normalsShader", &NormalsReplacementShader::normalsShader);
}

}  // namespace Torvask
