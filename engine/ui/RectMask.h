#pragma once

#include "engine/core/Behaviour.h"
#include "engine/math/Rect.h"

namespace Engine {

class Camera;
class GameObject;

// Clips the drawing and the pointer hits of everything below it to its rectangle.
class RectMask : public Behaviour {
public:
    // The intersection of the screen rectangles (seen through `camera`) of the enabled masks above the object; false
    // when there is none.
    static bool ClipOf(const GameObject& object, const Camera* camera, Rect& clip);
};

}  // namespace Engine
