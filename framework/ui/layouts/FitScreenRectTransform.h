#pragma once

#include "engine/math/Vector2.h"
#include "framework/core/BaseMono.h"

namespace Kelvane::UI::Layouts {

// Sizes its rectangle to cover the canvas above it while keeping the reference aspect (backgrounds): it overflows the
// canvas on one axis.
class FitScreenRectTransform : public Core::BaseMono {
public:
    Engine::Vector2 refSize;

    void Initialize() override;
    void Fit();
};

}  // namespace Kelvane::UI::Layouts
