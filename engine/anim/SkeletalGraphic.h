#pragma once

#include "engine/anim/SkeletonPlayer.h"
#include "engine/ui/Graphic.h"

namespace Engine {

// A skeleton drawn on an interface canvas: plays in Update and draws its pose in its rectangle, the skeleton's origin
// at the rectangle's pivot, `pixelsPerUnit` canvas units per skeleton unit, tinted by the graphic's colour.
class SkeletalGraphic : public Graphic, public SkeletonPlayer {
public:
    SkeletalGraphic() = default;
    SkeletalGraphic(const SkeletalGraphic& other) = default;

    float pixelsPerUnit = 100.0f;

    void PopulateMesh(UiMesh& mesh) const override;
    const Texture* mainTexture() const override;

    void Awake() override;
    void Update() override;
    void LateUpdate() override;
};

}  // namespace Engine
