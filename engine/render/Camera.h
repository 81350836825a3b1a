#pragma once

#include <string>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Handle.h"
#include "engine/math/Color.h"
#include "engine/math/Matrix4x4.h"
#include "engine/math/Vector3.h"

namespace Engine {

class RenderTexture;
class Shader;

enum class CameraClearFlags : uint8_t { SolidColor, Depth, Nothing };

// Looks along its transform's forward axis and draws the renderers of the layers in its culling mask, into the
// screen or a render texture. Enabled cameras draw every frame, lowest depth first.
class Camera : public Behaviour {
public:
    Camera() = default;
    Camera(const Camera& other);
    ~Camera() override;

    // The first enabled camera tagged "MainCamera"; null when there is none.
    static Camera* main();

    bool orthographic() const { return orthographic_; }
    void SetOrthographic(bool orthographic) { orthographic_ = orthographic; }
    // Vertical field of view in degrees.
    float fieldOfView() const { return fieldOfView_; }
    void SetFieldOfView(float degrees) { fieldOfView_ = degrees; }
    // Half the vertical size of an orthographic view, in world units.
    float orthographicSize() const { return orthographicSize_; }
    void SetOrthographicSize(float size) { orthographicSize_ = size; }
    float nearClipPlane() const { return nearClipPlane_; }
    void SetNearClipPlane(float distance) { nearClipPlane_ = distance; }
    float farClipPlane() const { return farClipPlane_; }
    void SetFarClipPlane(float distance) { farClipPlane_ = distance; }
    float depth() const { return depth_; }
    void SetDepth(float depth) { depth_ = depth; }
    // Bit n set: objects on layer n are drawn.
    int cullingMask() const { return cullingMask_; }
    void SetCullingMask(int mask) { cullingMask_ = mask; }
    CameraClearFlags clearFlags() const { return clearFlags_; }
    void SetClearFlags(CameraClearFlags flags) { clearFlags_ = flags; }
    Color backgroundColor() const { return backgroundColor_; }
    void SetBackgroundColor(const Color& color) { backgroundColor_ = color; }

    // Null: the camera draws to the screen.
    RenderTexture* targetTexture() const { return targetTexture_.Get(); }
    void SetTargetTexture(RenderTexture* texture);

    // Draws every object with `shader` instead of its own. With a tag, only objects whose shader has the same value
    // for that tag as `shader` are drawn; an empty tag draws them all.
    void SetReplacementShader(Shader* shader, std::string tag);
    void ResetReplacementShader();
    Shader* replacementShader() const { return replacementShader_; }
    const std::string& replacementTag() const { return replacementTag_; }

    // Takes every setting (and the world position and rotation) of another camera.
    void CopyFrom(const Camera& other);

    int pixelWidth() const;
    int pixelHeight() const;
    float aspect() const;
    // From world space into the camera's eye space (looking down -Z, as OpenGL expects).
    Matrix4x4 worldToCameraMatrix() const;
    Matrix4x4 projectionMatrix() const;

    // x, y in pixels from the bottom-left corner; z the distance in front of the camera.
    Vector3 WorldToScreenPoint(const Vector3& position) const;
    // The inverse: z is the distance in front of the camera.
    Vector3 ScreenToWorldPoint(const Vector3& position) const;

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    void CopySettings(const Camera& other);

    bool orthographic_ = false;
    float fieldOfView_ = 60.0f;
    float orthographicSize_ = 5.0f;
    float nearClipPlane_ = 0.3f;
    float farClipPlane_ = 1000.0f;
    float depth_ = 0.0f;
    int cullingMask_ = -1;
    CameraClearFlags clearFlags_ = CameraClearFlags::SolidColor;
    Color backgroundColor_{0.19f, 0.30f, 0.47f, 1.0f};
    Handle<RenderTexture> targetTexture_;
    Shader* replacementShader_ = nullptr;
    std::string replacementTag_;
};

}  // namespace Engine
