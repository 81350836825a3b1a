#pragma once

#include <cstdint>

#include "engine/math/Matrix4x4.h"
#include "engine/math/Rect.h"
#include "engine/math/Vector3.h"
#include "engine/render/FrameData.h"

namespace Engine {

class Camera;
class Material;
class Mesh;
class PropertySheet;
class Renderer;
class Shader;
class Texture;

// The camera a pass is built for, in world terms.
struct CameraView {
    const Camera* camera = nullptr;
    Vector3 position;
    Vector3 forward = Vector3::forward();
    Vector3 right = Vector3::right();
    Vector3 up = Vector3::up();
    Matrix4x4 view = Matrix4x4::identity();
    Matrix4x4 projection = Matrix4x4::identity();
    Matrix4x4 viewProjection = Matrix4x4::identity();
};

// Appends draw commands to the current pass of a frame. Consecutive batch geometry with the same material, texture
// and clipping (and no property block) joins one draw call.
class FrameBuilder {
public:
    explicit FrameBuilder(FrameData& frame) : frame_(frame) {}

    // Starts a pass; commands go into it until the next one.
    RenderPass& BeginPass(const CameraView& view);
    const CameraView& view() const { return view_; }
    FrameData& frame() { return frame_; }

    // The shader the current pass draws the material with, or null when the pass's replacement shader skips it.
    const Shader* ShaderFor(const Material& material) const;

    void AddMesh(const Renderer& renderer, const Mesh& mesh, int subMesh, const Material& material,
                 const Matrix4x4& model);

    // Starts or continues batch geometry; false when this pass does not draw the material. Between Begin and End,
    // add vertices and triangles (indices as returned by AddVertex).
    bool BeginGeometry(const Renderer* renderer, const Material& material, const Texture* mainTexture,
                       const PropertySheet* properties, const Rect* clip = nullptr);
    uint32_t AddVertex(const Vector3& position, const Vector2& uv, const Color32& color);
    void AddTriangle(uint32_t a, uint32_t b, uint32_t c);
    // Two triangles over corners given bottom-left, bottom-right, top-left, top-right.
    void AddQuad(uint32_t bottomLeft, uint32_t bottomRight, uint32_t topLeft, uint32_t topRight);
    void EndGeometry();

private:
    FrameData& frame_;
    CameraView view_;
    RenderPass* pass_ = nullptr;
    DrawCommand* open_ = nullptr;
};

}  // namespace Engine
