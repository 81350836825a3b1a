#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "engine/input/InputLog.h"
#include "engine/input/PointerInput.h"
#include "engine/input/Touch.h"
#include "engine/math/Vector2.h"

namespace Engine {

// Editing keys of the desktop keyboard, for text fields.
enum class EditKey { Backspace, Submit, Cancel };

// Pointer and touch state, one snapshot per frame. The host queues what its device reports; the frame's input poll
// applies the queue, so every reader in a frame sees the same touches. A pointer changes state at most once a frame:
// a press and release that arrive together show as a press in one frame and a release in the next. With multi-touch
// off only one finger is tracked at a time; fingers that go down while it is held are ignored until they lift.
class Input {
public:
    // Puts Poll into the frame loop's input phase and Reset into the runtime's reset; later calls do nothing.
    static void InstallHooks();

    static void Queue(const PointerInput& input);
    // Keyboard text (UTF-8) and editing keys, delivered with the next frame.
    static void QueueText(std::string_view text);
    static void QueueEditKey(EditKey key);
    // Applies the queued (and replayed) input for this frame.
    static void Poll();
    static void Reset();

    static bool multiTouchEnabled();
    static void SetMultiTouchEnabled(bool enabled);

    static int touchCount();
    static const Touch& GetTouch(int index);
    static const std::vector<Touch>& touches();

    // The text typed and the editing keys pressed for this frame, in order.
    static const std::string& typedText();
    static const std::vector<EditKey>& editKeys();

    // The primary pointer: the first of the touches that went down (the mouse on the desktop). Its position stays
    // where it was last seen when nothing is down.
    static Vector2 pointerPosition();
    static bool pointerHeld();
    static bool pointerDown();
    static bool pointerUp();

    // Appends every input as it is applied, with its frame, to `log` (which must outlive the recording).
    static void StartRecording(InputLog* log);
    static void StopRecording();
    // Feeds the log's inputs at their frames, positions scaled from the recorded screen to the current one.
    static void Replay(const InputLog& log);
    // Whether replayed input remains to be applied.
    static bool replaying();
};

}  // namespace Engine
