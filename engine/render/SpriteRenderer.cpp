/*
 * Turns a sprite into one world-space quad for the frame builder. `LocalRect` gives the two
 * corners in object space; `bounds` and `Draw` both start from it, so culling box and picture
 * agree on pivot, size and flips.
 */
#include "engine/render/SpriteRenderer.h"

#include <algorithm>

#include "engine/core/Transform.h"
#include "engine/render/BuiltinShaders.h"
#include "engine/render/FrameBuilder.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/Texture2D.h"

namespace Engine {

const Material* SpriteRenderer::fallbackMaterial() const {
    return DefaultMaterial(BuiltinShader::Sprite);
}

// Needs a sprite: both callers test for null first. After a flip `lo` may be greater than `hi`.
void SpriteRenderer::LocalRect(Vector2& lo, Vector2& hi) const {
    const Sprite* drawn = sprite();
    const Vector2 size = drawn->worldSize();
    // A 200x100 pixel sprite at 100 pixels per unit measures 2x1; with the pivot at (0.5, 0.5) it
    // runs from (-1, -0.5) to (1, 0.5).
    lo = {-drawn->pivot().x * size.x, -drawn->pivot().y * size.y};
    hi = lo + size;
    // Mirroring the corners mirrors the picture: each corner keeps its texture coordinate.
    if (flipX_) {
        lo.x = -lo.x;
        hi.x = -hi.x;
    }
    if (flipY_) {
        lo.y = -lo.y;
        hi.y = -hi.y;
    }
}

Bounds SpriteRenderer::bounds() const {
    if (!sprite())
        return Bounds(transform().position(), Vector3::zero());
    Vector2 lo;
    Vector2 hi;
    LocalRect(lo, hi);
    // Sorts the corners again, since a flip swaps their order and would give the box a negative
    // size.
    const Vector3 min(std::min(lo.x, hi.x), std::min(lo.y, hi.y), 0.0f);
    const Vector3 max(std::max(lo.x, hi.x), std::max(lo.y, hi.y), 0.0f);
    return TransformBounds(Bounds((min + max) * 0.5f, max - min), transform().localToWorldMatrix());
}

void SpriteRenderer::Draw(FrameBuilder& builder, int /*slot*/) const {
    const Sprite* drawn = sprite();
    if (!drawn)
        return;
    const Material* material = sharedMaterial() ? sharedMaterial() : fallbackMaterial();
    // When the builder declines, no vertex may be added and `EndGeometry` is not called.
    if (!builder.BeginGeometry(this, *material, drawn->texture(), propertySheet()))
        return;
    Vector2 lo;
    Vector2 hi;
    LocalRect(lo, hi);
    // Vertices go out already in world space, which lets sprites with different transforms share a
    // batch.
    const Matrix4x4& m = transform().localToWorldMatrix();
    const Rect uv = drawn->uvRect();
    const Color32 color(color_);
    const uint32_t bl = builder.AddVertex(m.MultiplyPoint3x4({lo.x, lo.y, 0}), {uv.x, uv.y}, color);
    const uint32_t br = builder.AddVertex(m.MultiplyPoint3x4({hi.x, lo.y, 0}), {uv.xMax(), uv.y}, color);
    const uint32_t tl = builder.AddVertex(m.MultiplyPoint3x4({lo.x, hi.y, 0}), {uv.x, uv.yMax()}, color);
    const uint32_t tr = builder.AddVertex(m.MultiplyPoint3x4({hi.x, hi.y, 0}), {uv.xMax(), uv.yMax()}, color);
    builder.AddQuad(bl, br, tl, tr);
    builder.EndGeometry();
}

}  // namespace Engine
