/*
 * Makes sprites from code or completes loaded ones, and derives texture coordinates and world size
 * from the pixel rectangle. `Create` and `OnAfterLoad` apply the same two defaults, so a change to
 * one belongs in the other.
 */
#include "engine/render/Sprite.h"

#include "engine/render/Texture2D.h"

namespace Engine {

std::unique_ptr<Sprite> Sprite::Create(Texture2D* texture, Rect rect, Vector2 pivot, float pixelsPerUnit,
                                       Vector4 border) {
    auto sprite = std::make_unique<Sprite>();
    sprite->texture_ = texture;
    if ((rect.width <= 0 || rect.height <= 0) && texture) {
        rect = Rect(0, 0, static_cast<float>(texture->width()), static_cast<float>(texture->height()));
    }
    sprite->rect_ = rect;
    sprite->pivot_ = pivot;
    // Keeps the divisor in `worldSize` above zero.
    sprite->pixelsPerUnit_ = pixelsPerUnit > 0 ? pixelsPerUnit : 100.0f;
    sprite->border_ = border;
    if (texture)
        sprite->SetName(texture->name());
    return sprite;
}

void Sprite::OnAfterLoad() {
    if ((rect_.width <= 0 || rect_.height <= 0) && texture_) {
        rect_ = Rect(0, 0, static_cast<float>(texture_->width()), static_cast<float>(texture_->height()));
    }
    if (pixelsPerUnit_ <= 0)
        pixelsPerUnit_ = 100.0f;
}

Rect Sprite::uvRect() const {
    // Without a texture size to divide by, the answer is the full 0..1 square.
    if (!texture_ || texture_->width() == 0 || texture_->height() == 0)
        return {0, 0, 1, 1};
    const auto w = static_cast<float>(texture_->width());
    const auto h = static_cast<float>(texture_->height());
    // In a 128x64 texture, the rectangle (32, 0, 32, 64) becomes (0.25, 0, 0.25, 1).
    return {rect_.x / w, rect_.y / h, rect_.width / w, rect_.height / h};
}

Vector2 Sprite::worldSize() const {
    return {rect_.width / pixelsPerUnit_, rect_.height / pixelsPerUnit_};
}

}  // namespace Engine
