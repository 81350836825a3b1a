/*
 * Draws a texture as a single quad over its rectangle and can size that rectangle to the texture.
 */
#include "engine/ui/RawImage.h"

#include "engine/core/RectTransform.h"
#include "engine/render/Texture.h"

namespace Engine {

void RawImage::PopulateMesh(UiMesh& mesh) const {
    const Rect r = rectTransform().rect();
    mesh.AddQuad(Vector2(r.xMin(), r.yMin()), Vector2(r.xMax(), r.yMax()), uvRect_.position(),
                 uvRect_.position() + uvRect_.size(), drawColor());
}

void RawImage::SetNativeSize() {
    if (texture_ == nullptr) {
        return;
    }
    RectTransform& rect = rectTransform();
    // With both anchors at one point the size delta is the whole size, not an addition to the
    // anchors' span.
    rect.SetAnchorMax(rect.anchorMin());
    rect.SetSizeDelta(Vector2(static_cast<float>(texture_->width()) * uvRect_.width,
                              static_cast<float>(texture_->height()) * uvRect_.height));
}

}  // namespace Engine
