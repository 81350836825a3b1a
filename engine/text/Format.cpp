/*
 * Builds a string from a template with .NET-style items such as {0}, {1,-8} or {2:x}. A single
 * pass alternates between copying literal text and parsing one item, hands the item's value and
 * format text to that argument's own append function, then pads the result. `pos` moves forward
 * apart from steps back onto a brace, and `ch` carries the last character examined from one stage
 * of an item to the next. Malformed templates and indexes past the arguments throw FormatError.
 */
#include "engine/text/Format.h"

namespace Engine::Strings::Detail {
namespace {

// Index and alignment stop growing at this size, as .NET's parser does; a longer number is malformed.
constexpr int kNumberLimit = 1000000;

[[noreturn]] void Malformed() {
    throw FormatError("Input string was not in a correct format.");
}

bool IsDigit(char c) {
    return c >= '0' && c <= '9';
}

}  // namespace

std::string FormatArgs(std::string_view format, std::span<const FormatArg> args) {
    std::string out;
    out.reserve(format.size() + 16 * args.size());
    const std::size_t length = format.size();
    std::size_t pos = 0;
    while (true) {
        // Literal text up to the next item.
        while (pos < length) {
            const char ch = format[pos++];
            if (ch == '}') {
                if (pos < length && format[pos] == '}') {
                    ++pos;
                } else {
                    Malformed();
                }
            } else if (ch == '{') {
                if (pos < length && format[pos] == '{') {
                    ++pos;
                } else {
                    // Steps back onto the brace, so `pos` stays below `length` and the test after
                    // the loop can tell an item from the end of the text.
                    --pos;
                    break;
                }
            }
            out += ch;
        }
        if (pos == length) {
            return out;
        }

        // "{index"
        ++pos;
        if (pos == length || !IsDigit(format[pos])) {
            Malformed();
        }
        int index = 0;
        char ch = 0;
        // Stopping at the limit keeps `index` from overflowing int: the last digit can take it to
        // 9999999 at most.
        do {
            index = index * 10 + (format[pos] - '0');
            if (++pos == length) {
                Malformed();
            }
            ch = format[pos];
        } while (IsDigit(ch) && index < kNumberLimit);
        if (index >= static_cast<int>(args.size())) {
            throw FormatError(
                "Index (zero based) must be greater than or equal to zero and less than the size of the "
                "argument list.");
        }
        // Leaves `ch` at the first character after the spaces. If they run to the end, `ch` is
        // still a space and the closing-brace test below rejects the item.
        while (pos < length && (ch = format[pos]) == ' ') {
            ++pos;
        }

        // ",alignment"
        bool leftAlign = false;
        int width = 0;
        if (ch == ',') {
            ++pos;
            while (pos < length && format[pos] == ' ') {
                ++pos;
            }
            if (pos == length) {
                Malformed();
            }
            ch = format[pos];
            if (ch == '-') {
                leftAlign = true;
                if (++pos == length) {
                    Malformed();
                }
                ch = format[pos];
            }
            if (!IsDigit(ch)) {
                Malformed();
            }
            do {
                width = width * 10 + (ch - '0');
                if (++pos == length) {
                    Malformed();
                }
                ch = format[pos];
            } while (IsDigit(ch) && width < kNumberLimit);
        }
        while (pos < length && (ch = format[pos]) == ' ') {
            ++pos;
        }

        // ":format", where "{{" and "}}" stand for single braces.
        std::string itemFormat;
        if (ch == ':') {
            ++pos;
            // Doubled braces are taken first: in {0:x}}} the first two closing braces give one in
            // the format, x}, and the third ends the item.
            while (true) {
                if (pos == length) {
                    Malformed();
                }
                ch = format[pos++];
                if (ch == '{') {
                    if (pos < length && format[pos] == '{') {
                        ++pos;
                    } else {
                        Malformed();
                    }
                } else if (ch == '}') {
                    if (pos < length && format[pos] == '}') {
                        ++pos;
                    } else {
                        --pos;
                        break;
                    }
                }
                itemFormat += ch;
            }
        }
        // Catches whatever the optional parts left over, such as a letter after the index or
        // digits past the width limit.
        if (ch != '}') {
            Malformed();
        }
        ++pos;

        const std::size_t start = out.size();
        args[index].append(out, args[index].value, itemFormat);
        const std::size_t written = out.size() - start;
        // Width is a minimum: longer text is kept whole. For a value appended as 42, {0,5} inserts
        // three spaces at `start` and {0,-5} adds three at the end.
        if (written < static_cast<std::size_t>(width)) {
            const std::size_t padding = width - written;
            if (leftAlign) {
                out.append(padding, ' ');
            } else {
                out.insert(start, padding, ' ');
            }
        }
    }
}

}  // namespace Engine::Strings::Detail
