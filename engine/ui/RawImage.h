#pragma once

#include "engine/math/Rect.h"
#include "engine/ui/Graphic.h"

namespace Engine {

// A texture (any, a render texture too) drawn over the rectangle, showing the part `uvRect` selects.
class RawImage : public Graphic {
public:
    Texture* texture() const { return texture_; }
    void SetTexture(Texture* texture) { texture_ = texture; }
    const Rect& uvRect() const { return uvRect_; }
    void SetUvRect(const Rect& rect) { uvRect_ = rect; }

    void PopulateMesh(UiMesh& mesh) const override;
    const Texture* mainTexture() const override { return texture_; }
    // Sizes the rectangle to the shown part of the texture, in pixels.
    void SetNativeSize() override;

private:
    Texture* texture_ = nullptr;
    Rect uvRect_{0.0f, 0.0f, 1.0f, 1.0f};
};

}  // namespace Engine
