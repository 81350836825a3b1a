#pragma once

#include "engine/core/Handle.h"
#include "engine/math/Rect.h"
#include "framework/core/BaseMono.h"

namespace Engine {
class RectTransform;
}

namespace Kelvane::UI::Layouts {

// Keeps its rectangle inside the part of the display that notches and rounded corners leave free, by anchoring it
// to the display's safe area. Ticks to follow changes of the safe area.
class SafeArea : public Core::BaseMono {
public:
    Engine::Handle<Engine::RectTransform> rect;
    // The last applied safe area, in pixels.
    Engine::Rect lastSafeArea;

    void Initialize() override;
    void Tick() override;

    void Refresh();
    void ApplySafeArea(const Engine::Rect& area);
};

}  // namespace Kelvane::UI::Layouts
