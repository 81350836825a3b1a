#pragma once

#include "engine/core/Handle.h"
#include "engine/math/Color.h"
#include "engine/render/Renderer.h"
#include "engine/render/Sprite.h"

namespace Engine {

// Draws a sprite as a quad in its object's XY plane, tinted by `color`; without a material of its own it uses the
// default "Sprite" material. Sprites sharing material and texture join one draw call.
class SpriteRenderer : public Renderer {
public:
    SpriteRenderer() = default;
    SpriteRenderer(const SpriteRenderer& other) = default;

    Sprite* sprite() const { return sprite_.Get(); }
    void SetSprite(Sprite* sprite) { sprite_ = Handle<Sprite>(sprite); }
    Color color() const { return color_; }
    void SetColor(const Color& color) { color_ = color; }
    bool flipX() const { return flipX_; }
    void SetFlipX(bool flip) { flipX_ = flip; }
    bool flipY() const { return flipY_; }
    void SetFlipY(bool flip) { flipY_ = flip; }

    Bounds bounds() const override;

protected:
    void Draw(FrameBuilder& builder, int slot) const override;
    int slotCount() const override { return 1; }
    const Material* fallbackMaterial() const override;

private:
    // The quad's corners in the object's space: minimum and maximum.
    void LocalRect(Vector2& lo, Vector2& hi) const;

    Handle<Sprite> sprite_;
    Color color_ = Color::white();
    bool flipX_ = false;
    bool flipY_ = false;
};

}  // namespace Engine
