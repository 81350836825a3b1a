#pragma once

#include "engine/math/Vector2.h"

namespace Engine {

enum class PointerAction { Down, Move, Up, Cancel };

// One change of a pointer as the host reports it: a finger, or the mouse standing in for finger 0. Positions are
// screen pixels from the lower-left corner.
struct PointerInput {
    int pointerId = 0;
    PointerAction action = PointerAction::Down;
    Vector2 position;

    friend bool operator==(const PointerInput&, const PointerInput&) = default;
};

}  // namespace Engine
