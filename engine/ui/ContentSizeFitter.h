#pragma once

#include "engine/core/Behaviour.h"
#include "engine/ui/ILayoutElement.h"

namespace Engine {

enum class FitMode { Unconstrained, MinSize, PreferredSize };

// Sizes its own rectangle, per axis, to the minimum or preferred size its layout elements (a group, a text) ask for.
class ContentSizeFitter : public Behaviour, public ILayoutSelfController {
public:
    FitMode horizontalFit() const { return horizontalFit_; }
    void SetHorizontalFit(FitMode mode);
    FitMode verticalFit() const { return verticalFit_; }
    void SetVerticalFit(FitMode mode);

    void SetLayoutHorizontal() override;
    void SetLayoutVertical() override;

    void OnEnable() override { MarkDirty(); }
    void OnDisable() override { MarkDirty(); }

private:
    void MarkDirty();

    FitMode horizontalFit_ = FitMode::Unconstrained;
    FitMode verticalFit_ = FitMode::Unconstrained;
};

}  // namespace Engine
