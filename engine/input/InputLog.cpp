/*
 * Keeps pointer inputs with their frame numbers and converts them to and from a line-based text.
 * ToText writes a header and one line per entry; Parse splits lines into words, checks each field
 * and appends through Add, so parsed entries obey the same frame order as recorded ones. Parse
 * fills a separate log and hands it over at the end, which leaves the caller's log untouched on
 * failure. Save and Load add the file access.
 */
#include "engine/input/InputLog.h"

#include <array>
#include <charconv>
#include <cmath>
#include <fstream>
#include <optional>

#include "engine/core/Files.h"

namespace Engine {

namespace {

constexpr std::string_view kMagic = "torvask-input";
constexpr int kVersion = 1;
constexpr int kMaxScreenSide = 16384;

// The order must match PointerAction: ActionName indexes with the enum value, and Parse casts the
// found index back, so "move" at index 1 becomes PointerAction::Move.
constexpr std::array<std::string_view, 4> kActionNames{"down", "move", "up", "cancel"};

std::string_view ActionName(PointerAction action) {
    return kActionNames[static_cast<size_t>(action)];
}

// Without a precision, to_chars writes the shortest text that reads back as the same float, so
// positions survive a save and load exactly. It also ignores the locale.
void AppendNumber(std::string& out, float value) {
    std::array<char, 32> buffer{};
    const auto result = std::to_chars(buffer.data(), buffer.data() + buffer.size(), value);
    out.append(buffer.data(), result.ptr);
}

// The words are views into the line's text, which must outlive them. Counting '\r' as a separator
// lets files with Windows line ends parse, and runs of separators give no empty words.
std::vector<std::string_view> Words(std::string_view line) {
    std::vector<std::string_view> words;
    size_t pos = 0;
    while (pos < line.size()) {
        while (pos < line.size() && (line[pos] == ' ' || line[pos] == '\t' || line[pos] == '\r')) {
            ++pos;
        }
        const size_t start = pos;
        while (pos < line.size() && line[pos] != ' ' && line[pos] != '\t' && line[pos] != '\r') {
            ++pos;
        }
        if (pos > start) {
            words.push_back(line.substr(start, pos - start));
        }
    }
    return words;
}

template <class T>
bool ReadNumber(std::string_view word, T& value) {
    const auto result = std::from_chars(word.data(), word.data() + word.size(), value);
    // The whole word has to be used up: "12x" reads as 12 but stops before the x, so it fails. A
    // value out of range fails through ec.
    return result.ec == std::errc() && result.ptr == word.data() + word.size();
}

}  // namespace

bool InputLog::Add(int frame, const PointerInput& input) {
    // Equal frames are accepted, as several inputs can belong to one frame.
    if (!entries_.empty() && frame < entries_.back().frame) {
        return false;
    }
    entries_.push_back({frame, input});
    return true;
}

std::string InputLog::ToText() const {
    std::string out;
    out += kMagic;
    out += ' ' + std::to_string(kVersion) + ' ' + std::to_string(screenWidth_) + ' ' + std::to_string(screenHeight_);
    out += '\n';
    for (const Entry& entry : entries_) {
        out += std::to_string(entry.frame);
        out += ' ';
        out += ActionName(entry.input.action);
        out += ' ' + std::to_string(entry.input.pointerId) + ' ';
        AppendNumber(out, entry.input.position.x);
        out += ' ';
        AppendNumber(out, entry.input.position.y);
        out += '\n';
    }
    return out;
}

bool InputLog::Parse(std::string_view text, InputLog& log, std::string& error) {
    InputLog parsed;
    int lineNumber = 0;
    bool header = false;
    size_t pos = 0;
    while (pos <= text.size()) {
        size_t end = text.find('\n', pos);
        // The last line may lack a newline; pos then becomes size + 1, which ends the loop.
        if (end == std::string_view::npos) {
            end = text.size();
        }
        const std::vector<std::string_view> words = Words(text.substr(pos, end - pos));
        pos = end + 1;
        ++lineNumber;
        // Blank lines are skipped after being counted, so error messages still give the line
        // number in the file.
        if (words.empty()) {
            continue;
        }
        const auto fail = [&](std::string_view reason) {
            error = "line " + std::to_string(lineNumber) + ": " + std::string(reason);
            return false;
        };
        // The first line that is not blank must be the header. "torvask-input 2 800 600" has the
        // right shape and so reports an unsupported version, not a malformed header.
        if (!header) {
            int version = 0;
            if (words.size() != 4 || words[0] != kMagic || !ReadNumber(words[1], version)) {
                return fail("expected \"torvask-input 1 <width> <height>\"");
            }
            if (version != kVersion) {
                return fail("unsupported version");
            }
            if (!ReadNumber(words[2], parsed.screenWidth_) || !ReadNumber(words[3], parsed.screenHeight_) ||
                parsed.screenWidth_ <= 0 || parsed.screenHeight_ <= 0 || parsed.screenWidth_ > kMaxScreenSide ||
                parsed.screenHeight_ > kMaxScreenSide) {
                return fail("bad screen size");
            }
            header = true;
            continue;
        }
        if (words.size() != 5) {
            return fail("expected \"<frame> <action> <pointer> <x> <y>\"");
        }
        Entry entry;
        if (!ReadNumber(words[0], entry.frame) || entry.frame < 0) {
            return fail("bad frame");
        }
        size_t action = 0;
        while (action < kActionNames.size() && kActionNames[action] != words[1]) {
            ++action;
        }
        // The search ran off the end of the table, so the word names no action.
        if (action == kActionNames.size()) {
            return fail("unknown action");
        }
        entry.input.action = static_cast<PointerAction>(action);
        if (!ReadNumber(words[2], entry.input.pointerId) || entry.input.pointerId < 0 ||
            entry.input.pointerId > kMaxPointerId) {
            return fail("bad pointer");
        }
        // from_chars also accepts "inf" and "nan" for floats, hence the finite checks.
        if (!ReadNumber(words[3], entry.input.position.x) || !ReadNumber(words[4], entry.input.position.y) ||
            !std::isfinite(entry.input.position.x) || !std::isfinite(entry.input.position.y)) {
            return fail("bad position");
        }
        if (!parsed.Add(entry.frame, entry.input)) {
            return fail("frame goes backwards");
        }
    }
    // Reached without a header when the text is empty or has nothing but blank lines.
    if (!header) {
        error = "line 1: missing header";
        return false;
    }
    log = std::move(parsed);
    return true;
}

bool InputLog::Save(const std::string& path, std::string& error) const {
    // Binary mode keeps '\n' as written on every platform.
    std::ofstream file(path, std::ios::binary | std::ios::trunc);
    file << ToText();
    // Closing flushes the buffer, so a write that fails this late is still seen by the check
    // below.
    file.close();
    if (!file) {
        error = "cannot write " + path;
        return false;
    }
    return true;
}

bool InputLog::Load(const std::string& path, InputLog& log, std::string& error) {
    std::string reason;
    const std::optional<std::string> text = ReadRegularFile(path, reason, kMaxFileBytes);
    if (!text) {
        error = path + " " + reason;
        return false;
    }
    return Parse(*text, log, error);
}

}  // namespace Engine
