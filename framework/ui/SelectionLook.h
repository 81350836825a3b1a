#pragma once

#include "engine/core/Handle.h"
#include "engine/math/Color.h"

namespace Engine {
class Image;
}

namespace Kelvane::UI {

// The look of a selectable element that its hooks switch: the image's colour, and its scale when selected.
struct SelectionLook {
    Engine::Handle<Engine::Image> image;
    Engine::Color normalColor = Engine::Color::white();
    Engine::Color selectedColor = Engine::Color::white();
    float selectedScale = 1.0f;

    void Show(bool selected) const;
};

}  // namespace Kelvane::UI
