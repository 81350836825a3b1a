#pragma once

#include <functional>
#include <memory>
#include <vector>

#include "engine/input/Finger.h"
#include "engine/input/Touch.h"

namespace Engine {

// First-finger tracking over the touches of each frame. A finger object stays valid until the end of the frame after
// the one it lifted in, so a holder that re-reads the list every frame never sees a freed finger.
class Fingers {
public:
    // A tap lasts at most this long and travels at most this far (pixels of a 1080-pixel-wide screen, scaled to the
    // screen's shorter side).
    static constexpr float kTapTime = 0.2f;
    static constexpr float kTapTravel = 50.0f;

    // Fingers touching now and those that lifted in this frame, in the order they went down.
    static std::vector<Finger*> Get(bool ignoreStartedOverGui);

    // Decides whether a finger that goes down at a screen point is over the user interface (set by the event system).
    static void SetOverGuiTest(std::function<bool(Vector2)> test);

    // Advances the fingers to this frame's touches (called by Input each frame).
    static void Update(const std::vector<Touch>& touches, float unscaledDelta);
    static void Reset();

private:
    static std::vector<std::unique_ptr<Finger>>& Active();
};

}  // namespace Engine
