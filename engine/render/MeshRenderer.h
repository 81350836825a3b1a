#pragma once

#include "engine/math/Matrix4x4.h"
#include "engine/render/Renderer.h"

namespace Engine {

class Mesh;

// Draws the mesh of the object's mesh filter with its materials: material i draws sub-mesh i, and materials beyond
// the last sub-mesh draw the last one again.
class MeshRenderer : public Renderer {
public:
    MeshRenderer() = default;
    MeshRenderer(const MeshRenderer& other) = default;

    Bounds bounds() const override;

protected:
    void Draw(FrameBuilder& builder, int slot) const override;

private:
    const Mesh* mesh() const;
};

// The box around a local-space box after a transform.
Bounds TransformBounds(const Bounds& local, const Matrix4x4& matrix);

}  // namespace Engine
