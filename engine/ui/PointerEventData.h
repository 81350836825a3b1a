#pragma once

#include "engine/core/GameObject.h"
#include "engine/core/Handle.h"
#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"

namespace Engine {

class Graphic;

// What a pointer raycast hit: the topmost graphic under a screen point.
struct RaycastResult {
    Handle<GameObject> gameObject;
    Handle<Graphic> graphic;
    Vector2 screenPosition;
    Vector3 worldPosition;
    // The hit canvas's drawing order and the graphic's place in the frame's draw order (higher is nearer the top).
    int sortingOrder = 0;
    int depth = 0;

    bool isValid() const { return gameObject.Get() != nullptr; }
};

// The state of one pointer as the event system tracks it from press to release, handed to every handler.
class PointerEventData {
public:
    int pointerId = 0;
    Vector2 position;
    Vector2 delta;
    Vector2 pressPosition;
    RaycastResult pointerCurrentRaycast;
    RaycastResult pointerPressRaycast;
    // The object that took the press (or will take the click), the object the press landed on, and the object being
    // dragged.
    Handle<GameObject> pointerPress;
    Handle<GameObject> rawPointerPress;
    Handle<GameObject> pointerDrag;
    bool eligibleForClick = false;
    bool dragging = false;
    // Drags begin once the pointer travels the event system's threshold; a handler may clear this to start at once.
    bool useDragThreshold = true;

    bool IsPointerMoving() const { return delta.sqrMagnitude() > 0.0f; }
};

}  // namespace Engine
