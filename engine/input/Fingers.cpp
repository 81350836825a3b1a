/*
 * Turns the touches of each frame into finger objects that remember where they started, how long
 * they have been down and whether they ended as a tap. Update clears last frame's flags, moves
 * lifted fingers out of the list and then matches touches to fingers by id. Its down and up flags
 * hold from one call to the next, so it has to run once per frame. The list, the retired fingers
 * and the GUI test share one static State.
 */
#include "engine/input/Fingers.h"

#include <algorithm>

#include "engine/core/Screen.h"

namespace Engine {

namespace {

struct State {
    std::vector<std::unique_ptr<Finger>> active;
    // Fingers that left the list this frame; freed on the next update.
    std::vector<std::unique_ptr<Finger>> retired;
    std::function<bool(Vector2)> overGui;
};

State& GetState() {
    static State state;
    return state;
}

// Scales the limit by the shorter side, so rotating the screen does not change it: at 720 x 1280
// it is 50 * 720 / 1080, about 33 pixels.
float TapTravel() {
    const float shorter = static_cast<float>(std::min(Screen::width(), Screen::height()));
    return Fingers::kTapTravel * shorter / 1080.0f;
}

}  // namespace

std::vector<std::unique_ptr<Finger>>& Fingers::Active() {
    return GetState().active;
}

std::vector<Finger*> Fingers::Get(bool ignoreStartedOverGui) {
    std::vector<Finger*> result;
    for (const auto& finger : Active()) {
        if (!(ignoreStartedOverGui && finger->startedOverGui)) {
            result.push_back(finger.get());
        }
    }
    return result;
}

void Fingers::SetOverGuiTest(std::function<bool(Vector2)> test) {
    GetState().overGui = std::move(test);
}

void Fingers::Update(const std::vector<Touch>& touches, float unscaledDelta) {
    State& state = GetState();
    // Must come before the loop: a finger that lifts in update N is retired in N+1 and destroyed
    // here in N+2, while clearing afterwards would free it one update early.
    state.retired.clear();
    for (auto it = state.active.begin(); it != state.active.end();) {
        if ((*it)->up) {
            state.retired.push_back(std::move(*it));
            it = state.active.erase(it);
        } else {
            (*it)->down = false;
            ++it;
        }
    }
    for (const Touch& touch : touches) {
        auto found = std::find_if(state.active.begin(), state.active.end(),
                                  [&](const auto& finger) { return finger->index == touch.fingerId; });
        if (touch.phase == TouchPhase::Began) {
            // Ids stay unique in the list, so a repeated Began is dropped. Lifted fingers have
            // already left it above, which lets their id be pressed again.
            if (found != state.active.end()) {
                continue;
            }
            auto finger = std::make_unique<Finger>();
            finger->index = touch.fingerId;
            finger->screenPosition = touch.position;
            finger->startScreenPosition = touch.position;
            finger->down = true;
            finger->held = true;
            // Decided once at the press and kept while the finger moves; without a test set it is
            // false.
            finger->startedOverGui = state.overGui && state.overGui(touch.position);
            state.active.push_back(std::move(finger));
            continue;
        }
        if (found == state.active.end()) {
            continue;
        }
        Finger& finger = **found;
        finger.screenPosition = touch.position;
        finger.age += unscaledDelta;
        if (touch.phase == TouchPhase::Ended || touch.phase == TouchPhase::Canceled) {
            finger.up = true;
            finger.held = false;
            // Distance is measured from start to end, not along the path, and a canceled touch is
            // not a tap.
            finger.tap = touch.phase == TouchPhase::Ended && finger.age <= kTapTime &&
                         Vector2::Distance(finger.startScreenPosition, finger.screenPosition) <= TapTravel();
        }
    }
}

void Fingers::Reset() {
    State& state = GetState();
    state.active.clear();
    state.retired.clear();
}

}  // namespace Engine
