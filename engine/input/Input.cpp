/*
 * Collects pointer, text and key events between frames and turns them into one snapshot per Poll.
 * Poll drops the touches that lifted last time, merges due replay entries with the queue, applies
 * what the limit of one state change per pointer allows and queues the rest again. The resulting
 * touches then go to Fingers::Update, while the readers just look at stored state. All of it lives
 * in one static State.
 */
#include "engine/input/Input.h"

#include <algorithm>
#include <deque>
#include <set>

#include "engine/core/Runtime.h"
#include "engine/core/Screen.h"
#include "engine/core/Time.h"
#include "engine/input/Fingers.h"

namespace Engine {

namespace {

struct State {
    // Inputs not yet applied; Poll empties it and refills it with those that must wait.
    std::deque<PointerInput> queue;
    std::string queuedText;
    std::vector<EditKey> queuedKeys;
    std::string typedText;
    std::vector<EditKey> editKeys;
    std::vector<Touch> touches;
    // Pointers that went down while multi-touch was off and another finger was held; ignored until they lift.
    std::set<int> ignored;
    bool multiTouch = true;
    Vector2 pointerPosition;
    InputLog* recording = nullptr;
    InputLog replay;
    // Index of the first replay entry not yet taken by Poll.
    size_t replayNext = 0;
};

State& GetState() {
    static State state;
    return state;
}

// The result points into state.touches, so it must not be used after a touch is added or removed.
Touch* FindTouch(State& state, int pointerId) {
    for (Touch& touch : state.touches) {
        if (touch.fingerId == pointerId) {
            return &touch;
        }
    }
    return nullptr;
}

// Applies one input; false when the pointer already changed state in this frame and the input must wait.
bool Apply(State& state, const PointerInput& input) {
    Touch* touch = FindTouch(state, input.pointerId);
    // Began, Ended and Canceled block further input until Poll resets the phase, while Moved does
    // not. If Down, Move and Up arrive together, Down is applied in this frame, and Move and Up
    // both in the next.
    if (touch != nullptr && touch->phase != TouchPhase::Moved && touch->phase != TouchPhase::Stationary) {
        return false;
    }
    switch (input.action) {
        case PointerAction::Down:
            // A repeated Down is used up without effect; returning true keeps it from waiting in
            // the queue.
            if (touch != nullptr || state.ignored.count(input.pointerId) != 0) {
                return true;
            }
            if (!state.multiTouch && !state.touches.empty()) {
                // No touch is created, so the finger's later moves find nothing to change.
                state.ignored.insert(input.pointerId);
                return true;
            }
            state.touches.push_back({input.pointerId, input.position, Vector2::zero(), TouchPhase::Began});
            return true;
        case PointerAction::Move:
            if (touch != nullptr) {
                // Several moves in one frame add up: from x = 10 to 14 and then 20 gives 4 + 6 =
                // 10.
                touch->deltaPosition = touch->deltaPosition + (input.position - touch->position);
                touch->position = input.position;
                touch->phase = TouchPhase::Moved;
            }
            return true;
        case PointerAction::Up:
        case PointerAction::Cancel:
            // Lifting ends the ignoring, so the pointer's next Down can count again.
            state.ignored.erase(input.pointerId);
            if (touch != nullptr) {
                touch->deltaPosition = touch->deltaPosition + (input.position - touch->position);
                touch->position = input.position;
                // The touch stays in the list so that this frame's readers see the lift; the next
                // Poll removes it.
                touch->phase = input.action == PointerAction::Up ? TouchPhase::Ended : TouchPhase::Canceled;
            }
            return true;
    }
    return true;
}

}  // namespace

void Input::InstallHooks() {
    static bool installed = false;
    if (installed) {
        return;
    }
    installed = true;
    Runtime::AddHook(FramePhase::PollInput, [] { Poll(); });
    Runtime::AddHook(FramePhase::Reset, [] { Reset(); });
}

void Input::Queue(const PointerInput& input) {
    GetState().queue.push_back(input);
}

void Input::QueueText(std::string_view text) {
    GetState().queuedText += text;
}

void Input::QueueEditKey(EditKey key) {
    GetState().queuedKeys.push_back(key);
}

const std::string& Input::typedText() {
    return GetState().typedText;
}

const std::vector<EditKey>& Input::editKeys() {
    return GetState().editKeys;
}

void Input::Poll() {
    State& state = GetState();
    state.typedText = std::move(state.queuedText);
    // A moved-from string or vector has unspecified contents, so both queues are cleared
    // explicitly.
    state.queuedText.clear();
    state.editKeys = std::move(state.queuedKeys);
    state.queuedKeys.clear();
    // Has to run before the phases are reset below, which would make lifted touches look like held
    // ones.
    std::erase_if(state.touches, [](const Touch& touch) {
        return touch.phase == TouchPhase::Ended || touch.phase == TouchPhase::Canceled;
    });
    for (Touch& touch : state.touches) {
        touch.phase = TouchPhase::Stationary;
        touch.deltaPosition = Vector2::zero();
    }

    const int frame = Time::frameCount();
    std::deque<PointerInput> pending;
    const auto& replayed = state.replay.entries();
    // A log recorded 1080 pixels wide and replayed at 540 gives 0.5, so x = 200 becomes 100. A log
    // without a size is left unscaled.
    const float scaleX = state.replay.screenWidth() > 0
                             ? static_cast<float>(Screen::width()) / static_cast<float>(state.replay.screenWidth())
                             : 1.0f;
    const float scaleY = state.replay.screenHeight() > 0
                             ? static_cast<float>(Screen::height()) / static_cast<float>(state.replay.screenHeight())
                             : 1.0f;
    // Entries whose frame has already passed are due as well, so none is skipped when a replay
    // starts late.
    while (state.replayNext < replayed.size() && replayed[state.replayNext].frame <= frame) {
        PointerInput input = replayed[state.replayNext++].input;
        // Scaled before the merge, so an input that has to wait is not scaled again in the next
        // frame.
        input.position = Vector2(input.position.x * scaleX, input.position.y * scaleY);
        pending.push_back(input);
    }
    pending.insert(pending.end(), state.queue.begin(), state.queue.end());
    // Emptied before the loop, which pushes waiting inputs back into the same queue.
    state.queue.clear();

    // Inputs of a pointer that already changed state wait for the next frame, and so do its later ones.
    std::set<int> waiting;
    for (const PointerInput& input : pending) {
        if (waiting.count(input.pointerId) == 0 && Apply(state, input)) {
            if (state.recording != nullptr) {
                // Logged with the frame it was applied in, not the one it arrived in. Inputs that
                // Apply used up without effect, such as those of ignored fingers, are logged too.
                state.recording->Add(frame, input);
            }
            continue;
        }
        waiting.insert(input.pointerId);
        state.queue.push_back(input);
    }

    if (!state.touches.empty()) {
        state.pointerPosition = state.touches.front().position;
    }
    Fingers::Update(state.touches, Time::unscaledDeltaTime());
}

void Input::Reset() {
    State& state = GetState();
    // Also ends recording and replay, and turns multi-touch back on, since those settings are part
    // of State.
    state = State();
    Fingers::Reset();
}

bool Input::multiTouchEnabled() {
    return GetState().multiTouch;
}

void Input::SetMultiTouchEnabled(bool enabled) {
    GetState().multiTouch = enabled;
}

int Input::touchCount() {
    return static_cast<int>(GetState().touches.size());
}

const Touch& Input::GetTouch(int index) {
    // at() throws std::out_of_range for a bad index; a negative one becomes a huge size_t and is
    // caught the same way.
    return GetState().touches.at(static_cast<size_t>(index));
}

const std::vector<Touch>& Input::touches() {
    return GetState().touches;
}

Vector2 Input::pointerPosition() {
    return GetState().pointerPosition;
}

bool Input::pointerHeld() {
    const auto& touches = GetState().touches;
    return !touches.empty() && touches.front().phase != TouchPhase::Ended &&
           touches.front().phase != TouchPhase::Canceled;
}

bool Input::pointerDown() {
    const auto& touches = GetState().touches;
    // When the front touch is removed, the next one becomes primary. If it began in an earlier
    // frame, this stays false although the primary pointer has changed.
    return !touches.empty() && touches.front().phase == TouchPhase::Began;
}

bool Input::pointerUp() {
    const auto& touches = GetState().touches;
    return !touches.empty() &&
           (touches.front().phase == TouchPhase::Ended || touches.front().phase == TouchPhase::Canceled);
}

void Input::StartRecording(InputLog* log) {
    GetState().recording = log;
}

void Input::StopRecording() {
    GetState().recording = nullptr;
}

void Input::Replay(const InputLog& log) {
    State& state = GetState();
    // Keeps its own copy, so the caller's log may go away during the replay; a replay still in
    // progress is dropped.
    state.replay = log;
    state.replayNext = 0;
}

bool Input::replaying() {
    const State& state = GetState();
    return state.replayNext < state.replay.entries().size();
}

}  // namespace Engine
