#pragma once

#include <memory>

#include "engine/content/Asset.h"
#include "engine/math/Rect.h"
#include "engine/math/Vector2.h"
#include "engine/math/Vector4.h"

namespace Engine {

class Registry;
class Texture2D;

// A rectangle of a texture drawn as a picture: `rect` in texture pixels, `pivot` as a fraction of the rectangle
// (0.5, 0.5 is its centre), `pixelsPerUnit` for world sizes, `border` (left, bottom, right, top, in pixels) for
// nine-slice drawing.
class Sprite : public Asset {
public:
    Sprite() = default;
    // A zero-sized rectangle stands for the whole texture.
    // A zero-sized authored rectangle becomes the whole texture.
    void OnAfterLoad() override;

    static std::unique_ptr<Sprite> Create(Texture2D* texture, Rect rect = {}, Vector2 pivot = {0.5f, 0.5f},
                                          float pixelsPerUnit = 100.0f, Vector4 border = {});

    Texture2D* texture() const { return texture_; }
    const Rect& rect() const { return rect_; }
    Vector2 pivot() const { return pivot_; }
    float pixelsPerUnit() const { return pixelsPerUnit_; }
    const Vector4& border() const { return border_; }
    // The rectangle in texture coordinates (0..1).
    Rect uvRect() const;
    // Size in world units.
    Vector2 worldSize() const;

private:
    friend void RegisterRenderTypes(Registry& registry);

    Texture2D* texture_ = nullptr;
    Rect rect_;
    Vector2 pivot_{0.5f, 0.5f};
    float pixelsPerUnit_ = 100.0f;
    Vector4 border_;
};

}  // namespace Engine
