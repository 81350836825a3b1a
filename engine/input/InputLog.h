#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

#include "engine/input/PointerInput.h"
#include "engine/math/Vector2.h"

namespace Engine {

// A recording of pointer input, frame by frame, that a headless run replays. Text form:
//   torvask-input 1 <screen width> <screen height>
//   <frame> <down|move|up|cancel> <pointer> <x> <y>
// one line per input, frames in increasing order, positions in pixels of the recorded screen.
class InputLog {
public:
    struct Entry {
        int frame = 0;
        PointerInput input;

        friend bool operator==(const Entry&, const Entry&) = default;
    };

    static constexpr int kMaxPointerId = 63;
    // Longer files are refused unread (a long session records well under a megabyte).
    static constexpr size_t kMaxFileBytes = size_t{64} << 20;

    InputLog() = default;
    InputLog(int screenWidth, int screenHeight) : screenWidth_(screenWidth), screenHeight_(screenHeight) {}

    int screenWidth() const { return screenWidth_; }
    int screenHeight() const { return screenHeight_; }
    const std::vector<Entry>& entries() const { return entries_; }

    // Appends an entry; frames must not go backwards (an entry that would is dropped and false returned).
    bool Add(int frame, const PointerInput& input);

    std::string ToText() const;
    // Reads the text form; on a malformed line returns false with "line N: reason" in `error` and leaves `log` as is.
    static bool Parse(std::string_view text, InputLog& log, std::string& error);

    bool Save(const std::string& path, std::string& error) const;
    // Reads a regular file of at most kMaxFileBytes.
    static bool Load(const std::string& path, InputLog& log, std::string& error);

private:
    int screenWidth_ = 0;
    int screenHeight_ = 0;
    std::vector<Entry> entries_;
};

}  // namespace Engine
