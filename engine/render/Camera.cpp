/*
 * Turns a camera's settings and transform into view and projection matrices, and converts points
 * between world space and target pixels. Size and aspect are computed on demand from the target
 * texture or the screen, so a resize needs no notification. Enabling and disabling the component
 * adds it to and removes it from the list in Graphics, which is also where main() looks.
 */
#include "engine/render/Camera.h"

#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Screen.h"
#include "engine/core/Transform.h"
#include "engine/math/Mathf.h"
#include "engine/render/Graphics.h"
#include "engine/render/RenderTexture.h"

namespace Engine {

namespace {
// Transforms look along +Z while eye space looks along -Z; negating z converts between the two.
Matrix4x4 FlipZ() {
    Matrix4x4 flip = Matrix4x4::identity();
    flip(2, 2) = -1.0f;
    return flip;
}
}  // namespace

// Copies the settings only: the new camera is not registered here but when OnEnable runs.
Camera::Camera(const Camera& other) : Behaviour(other) {
    CopySettings(other);
}

Camera* Camera::main() {
    for (Camera* camera : Graphics::cameras()) {
        if (camera->CompareTag("MainCamera"))
            return camera;
    }
    return nullptr;
}

// Held through a Handle rather than a raw pointer, and resolved again by each targetTexture()
// call.
void Camera::SetTargetTexture(RenderTexture* texture) {
    targetTexture_ = Handle<RenderTexture>(texture);
}

void Camera::SetReplacementShader(Shader* shader, std::string tag) {
    replacementShader_ = shader;
    replacementTag_ = std::move(tag);
}

void Camera::ResetReplacementShader() {
    replacementShader_ = nullptr;
    replacementTag_.clear();
}

void Camera::CopyFrom(const Camera& other) {
    CopySettings(other);
    transform().SetPositionAndRotation(other.transform().position(), other.transform().rotation());
}

// Shared by the copy constructor and CopyFrom, so a new setting must be added here or both will
// miss it. Position and rotation are left out, since only CopyFrom transfers them.
void Camera::CopySettings(const Camera& other) {
    orthographic_ = other.orthographic_;
    fieldOfView_ = other.fieldOfView_;
    orthographicSize_ = other.orthographicSize_;
    nearClipPlane_ = other.nearClipPlane_;
    farClipPlane_ = other.farClipPlane_;
    depth_ = other.depth_;
    cullingMask_ = other.cullingMask_;
    clearFlags_ = other.clearFlags_;
    backgroundColor_ = other.backgroundColor_;
    targetTexture_ = other.targetTexture_;
    replacementShader_ = other.replacementShader_;
    replacementTag_ = other.replacementTag_;
}

int Camera::pixelWidth() const {
    const RenderTexture* target = targetTexture();
    return target ? target->width() : Screen::width();
}

int Camera::pixelHeight() const {
    const RenderTexture* target = targetTexture();
    return target ? target->height() : Screen::height();
}

float Camera::aspect() const {
    const int height = pixelHeight();
    // A target without height gives 1 instead of a division by zero.
    return height > 0 ? static_cast<float>(pixelWidth()) / static_cast<float>(height) : 1.0f;
}

Matrix4x4 Camera::worldToCameraMatrix() const {
    const Transform& t = transform();
    // Uses a scale of one, so scaling the object or its parents does not distort the view. A point
    // 10 units ahead has z = 10 after the inverse and -10 after the flip.
    return FlipZ() * Matrix4x4::TRS(t.position(), t.rotation(), Vector3::one()).inverse();
}

Matrix4x4 Camera::projectionMatrix() const {
    if (orthographic_) {
        const float halfHeight = orthographicSize_;
        // With size 5 on a 1920 by 1080 target, the view is 10 units high and about 17.8 wide.
        const float halfWidth = halfHeight * aspect();
        return Matrix4x4::Ortho(-halfWidth, halfWidth, -halfHeight, halfHeight, nearClipPlane_, farClipPlane_);
    }
    return Matrix4x4::Perspective(fieldOfView_, aspect(), nearClipPlane_, farClipPlane_);
}

Vector3 Camera::WorldToScreenPoint(const Vector3& position) const {
    const Matrix4x4 view = worldToCameraMatrix();
    const Vector3 eye = view.MultiplyPoint3x4(position);
    const Vector4 clip = projectionMatrix() * Vector4(eye, 1.0f);
    // Keeps the division finite for points in the camera's own plane, where a perspective w is
    // zero.
    const float w = std::abs(clip.w) > 1e-12f ? clip.w : 1e-12f;
    // Maps -1..1 to 0..1 and then to pixels: x = 0 on a 1920 wide target gives 960. Depth comes
    // from eye space, as the projected z is not linear in distance.
    return {(clip.x / w * 0.5f + 0.5f) * static_cast<float>(pixelWidth()),
            (clip.y / w * 0.5f + 0.5f) * static_cast<float>(pixelHeight()), -eye.z};
}

Vector3 Camera::ScreenToWorldPoint(const Vector3& position) const {
    const float nx = position.x / static_cast<float>(pixelWidth()) * 2.0f - 1.0f;
    const float ny = position.y / static_cast<float>(pixelHeight()) * 2.0f - 1.0f;
    Vector3 eye;
    if (orthographic_) {
        eye = {nx * orthographicSize_ * aspect(), ny * orthographicSize_, -position.z};
    } else {
        const float tanHalf = std::tan(fieldOfView_ * 0.5f * Mathf::Deg2Rad);
        // A perspective view widens with distance, so the offsets scale with z. At 60 degrees and
        // z = 10, the top edge lies about 5.77 units above the centre. The orthographic case needs
        // no such factor.
        eye = {nx * tanHalf * aspect() * position.z, ny * tanHalf * position.z, -position.z};
    }
    return worldToCameraMatrix().inverse().MultiplyPoint3x4(eye);
}

Camera::~Camera() {
    // Keeps Graphics from holding a pointer to a destroyed camera.
    Graphics::Unregister(*this);
}

void Camera::OnEnable() {
    Graphics::Register(*this);
}

void Camera::OnDisable() {
    Graphics::Unregister(*this);
}

}  // namespace Engine
