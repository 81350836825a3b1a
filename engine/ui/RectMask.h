#pragma once

#include "engine/core/Behaviour.h"
#include "engine/math/Rect.h"

namespace Engine {

class GameObject;

// Clips the drawing and the pointer hits of everything below it to its rectangle.
class RectMask : public Behaviour {
public:
    // The intersection of the screen rectangles of the enabled masks above the object; false when there is none.
    static bool ClipOf(const GameObject& object, Rect& clip);
};

}  // namespace Engine
