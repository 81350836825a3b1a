#pragma once

#include "engine/ui/Graphic.h"
#include "engine/ui/ILayoutElement.h"

namespace Engine {

class Sprite;

enum class ImageType { Simple, Sliced, Filled };
enum class FillMethod { Horizontal, Vertical, Radial90, Radial180, Radial360 };

// A sprite drawn in the rectangle, tinted by the colour: stretched whole (simple), in nine slices that keep the
// sprite's borders at their size (sliced), or cut by the fill amount (filled). Fill origins: horizontal 0 left,
// 1 right; vertical 0 bottom, 1 top; radial 90 the corner 0 lower left, 1 upper left, 2 upper right, 3 lower right;
// radial 180 and 360 the edge 0 bottom, 1 left, 2 top, 3 right. Without a sprite it draws a flat rectangle. Its
// preferred size is the sprite's pixel size at the canvas's reference pixels per unit.
class Image : public Graphic, public ILayoutElement {
public:
    Sprite* sprite() const { return sprite_; }
    void SetSprite(Sprite* sprite);
    ImageType type() const { return type_; }
    void SetType(ImageType type) { type_ = type; }
    FillMethod fillMethod() const { return fillMethod_; }
    void SetFillMethod(FillMethod method) { fillMethod_ = method; }
    int fillOrigin() const { return fillOrigin_; }
    void SetFillOrigin(int origin) { fillOrigin_ = origin; }
    float fillAmount() const { return fillAmount_; }
    void SetFillAmount(float amount);
    bool fillClockwise() const { return fillClockwise_; }
    void SetFillClockwise(bool clockwise) { fillClockwise_ = clockwise; }
    bool fillCenter() const { return fillCenter_; }
    void SetFillCenter(bool fill) { fillCenter_ = fill; }

    void PopulateMesh(UiMesh& mesh) const override;
    const Texture* mainTexture() const override;
    // Sizes the rectangle to the sprite's pixels (at the canvas's reference pixels per unit).
    void SetNativeSize() override;

    float preferredWidth() const override;
    float preferredHeight() const override;

private:
    // Sprite pixels per canvas unit.
    float PixelsPerUnit() const;
    void PopulateSliced(UiMesh& mesh) const;
    void PopulateFilled(UiMesh& mesh) const;

    Sprite* sprite_ = nullptr;
    ImageType type_ = ImageType::Simple;
    FillMethod fillMethod_ = FillMethod::Radial360;
    int fillOrigin_ = 0;
    float fillAmount_ = 1.0f;
    bool fillClockwise_ = true;
    bool fillCenter_ = true;
};

}  // namespace Engine
