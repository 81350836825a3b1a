/*
 * Reads integers, floating values and booleans from text. The internal parsers trim white space,
 * check the whole text and report a ParseStatus, writing the result only on Ok. The public
 * functions come in pairs over the same parser: the TryParse form reduces the status to a bool and
 * leaves the caller's variable untouched on failure, while the Parse form passes it through
 * OrThrow, which turns it into an exception.
 */
#include "engine/text/Parse.h"

#include <locale.h>
#include <stdlib.h>

#include <cmath>
#include <limits>
#include <string>

namespace Engine::Strings {
namespace {

// Overflow means the text is well formed but its value does not fit; OrThrow gives it a different
// exception from Malformed.
enum class ParseStatus { Ok, Malformed, Overflow };

bool IsWhite(char c) {
    // The range from '\t' to '\r' also covers line feed, vertical tab and form feed.
    return c == ' ' || (c >= '\t' && c <= '\r');
}
bool IsDigit(char c) {
    return c >= '0' && c <= '9';
}

std::string_view TrimWhite(std::string_view text) {
    while (!text.empty() && IsWhite(text.front())) {
        text.remove_prefix(1);
    }
    while (!text.empty() && IsWhite(text.back())) {
        text.remove_suffix(1);
    }
    return text;
}

// [white][sign]digits[white] within [minimum, maximum].
ParseStatus ParseInteger(std::string_view text, std::int64_t minimum, std::int64_t maximum, std::int64_t& result) {
    text = TrimWhite(text);
    bool negative = false;
    if (!text.empty() && (text.front() == '-' || text.front() == '+')) {
        negative = text.front() == '-';
        text.remove_prefix(1);
    }
    // Catches blank text as well as a lone sign.
    if (text.empty()) {
        return ParseStatus::Malformed;
    }
    // The limit on the magnitude: |minimum| for negative numbers, maximum otherwise.
    const std::uint64_t limit =
        negative ? 0 - static_cast<std::uint64_t>(minimum) : static_cast<std::uint64_t>(maximum);
    std::uint64_t magnitude = 0;
    bool overflow = false;
    for (char c : text) {
        if (!IsDigit(c)) {
            return ParseStatus::Malformed;
        }
        const auto digit = static_cast<std::uint64_t>(c - '0');
        // Tests magnitude * 10 + digit > limit without overflowing; the limit must be at least 9
        // or the subtraction would wrap. For int, 214748364 followed by 7 passes, as (2147483647 -
        // 7) / 10 is 214748364; followed by 8 it fails, unless the number is negative, where the
        // limit is 2147483648.
        if (magnitude > (limit - digit) / 10) {
            // The loop goes on so that a later bad character still counts as Malformed:
            // "99999999999x" is not an overflow.
            overflow = true;
        } else {
            magnitude = magnitude * 10 + digit;
        }
    }
    if (overflow) {
        return ParseStatus::Overflow;
    }
    // Negating in the unsigned type lets a magnitude of 2^63 become INT64_MIN.
    result = negative ? static_cast<std::int64_t>(0 - magnitude) : static_cast<std::int64_t>(magnitude);
    return ParseStatus::Ok;
}

// [white][sign][digits with ","][.digits][(e|E)[sign]digits][white], or one of the symbols.
ParseStatus ParseFloating(std::string_view text, double& result) {
    text = TrimWhite(text);
    // The symbols must match exactly, including case; "+Infinity" is malformed.
    if (text == "Infinity") {
        result = std::numeric_limits<double>::infinity();
        return ParseStatus::Ok;
    }
    if (text == "-Infinity") {
        result = -std::numeric_limits<double>::infinity();
        return ParseStatus::Ok;
    }
    if (text == "NaN") {
        result = std::numeric_limits<double>::quiet_NaN();
        return ParseStatus::Ok;
    }

    // Rebuild the number without group separators for the C library to convert.
    std::string clean;
    std::size_t pos = 0;
    if (pos < text.size() && (text[pos] == '-' || text[pos] == '+')) {
        clean += text[pos++];
    }
    int mantissaDigits = 0;
    for (; pos < text.size(); ++pos) {
        if (IsDigit(text[pos])) {
            clean += text[pos];
            ++mantissaDigits;
        } else if (text[pos] != ',' || mantissaDigits == 0) {
            break;
        }
    }
    if (pos < text.size() && text[pos] == '.') {
        clean += text[pos++];
        for (; pos < text.size() && IsDigit(text[pos]); ++pos) {
            clean += text[pos];
            ++mantissaDigits;
        }
    }
    // Counts digits on both sides of the point, so ".5" and "5." are accepted and "." is not.
    if (mantissaDigits == 0) {
        return ParseStatus::Malformed;
    }
    if (pos < text.size() && (text[pos] == 'e' || text[pos] == 'E')) {
        clean += 'e';
        ++pos;
        if (pos < text.size() && (text[pos] == '-' || text[pos] == '+')) {
            clean += text[pos++];
        }
        int exponentDigits = 0;
        for (; pos < text.size() && IsDigit(text[pos]); ++pos) {
            clean += text[pos];
            ++exponentDigits;
        }
        if (exponentDigits == 0) {
            return ParseStatus::Malformed;
        }
    }
    // Anything left over is an error, such as the comma in "1.2,3".
    if (pos != text.size()) {
        return ParseStatus::Malformed;
    }

    // The process locale may use another decimal point, so conversion is tied to the "C" locale.
    // The object is created on first use and kept for later calls.
    static const locale_t cLocale = newlocale(LC_ALL_MASK, "C", locale_t{});
    const double value = strtod_l(clean.c_str(), nullptr, cLocale);
    // The symbols returned earlier, so an infinity here comes from a number too large for a
    // double, such as "1e999".
    if (std::isinf(value)) {
        return ParseStatus::Overflow;
    }
    // The reference runtime reads "-0" (and negative values too small to hold) as plain zero.
    result = value == 0 ? 0.0 : value;
    return ParseStatus::Ok;
}

// A float is read as a double and then narrowed; a finite text that narrows to infinity overflows.
ParseStatus ParseSingle(std::string_view text, float& result) {
    double value = 0;
    const ParseStatus status = ParseFloating(text, value);
    if (status != ParseStatus::Ok) {
        return status;
    }
    const auto narrowed = static_cast<float>(value);
    // "1e39" fits a double but not a float and overflows, while the text "Infinity" is already
    // infinite as a double and passes.
    if (std::isinf(narrowed) && !std::isinf(value)) {
        return ParseStatus::Overflow;
    }
    result = narrowed;
    return ParseStatus::Ok;
}

ParseStatus ParseBoolean(std::string_view text, bool& result) {
    text = TrimWhite(text);
    // Only the first argument is folded to lower case, so the second must already be lower case.
    const auto equalsIgnoreCase = [](std::string_view a, std::string_view b) {
        if (a.size() != b.size()) {
            return false;
        }
        for (std::size_t i = 0; i < a.size(); ++i) {
            const char c = a[i] >= 'A' && a[i] <= 'Z' ? static_cast<char>(a[i] - 'A' + 'a') : a[i];
            if (c != b[i]) {
                return false;
            }
        }
        return true;
    };
    if (equalsIgnoreCase(text, "true")) {
        result = true;
        return ParseStatus::Ok;
    }
    if (equalsIgnoreCase(text, "false")) {
        result = false;
        return ParseStatus::Ok;
    }
    return ParseStatus::Malformed;
}

// The type name carries its own article, as in "an Int32", because it ends the message. The value
// is returned only for Ok.
template <class T>
T OrThrow(ParseStatus status, T value, const char* typeName) {
    switch (status) {
        case ParseStatus::Ok:
            break;
        case ParseStatus::Malformed:
            throw FormatError("Input string was not in a correct format.");
        case ParseStatus::Overflow:
            throw OverflowError(std::string("Value was either too large or too small for ") + typeName + ".");
    }
    return value;
}

}  // namespace

bool TryParseInt(std::string_view text, int& result) {
    std::int64_t value = 0;
    if (ParseInteger(text, std::numeric_limits<int>::min(), std::numeric_limits<int>::max(), value) !=
        ParseStatus::Ok) {
        return false;
    }
    // The limits passed above keep the value within int, so the cast loses nothing.
    result = static_cast<int>(value);
    return true;
}

bool TryParseInt64(std::string_view text, std::int64_t& result) {
    return ParseInteger(text, std::numeric_limits<std::int64_t>::min(), std::numeric_limits<std::int64_t>::max(),
                        result) == ParseStatus::Ok;
}

bool TryParseFloat(std::string_view text, float& result) {
    return ParseSingle(text, result) == ParseStatus::Ok;
}

bool TryParseDouble(std::string_view text, double& result) {
    return ParseFloating(text, result) == ParseStatus::Ok;
}

bool TryParseBool(std::string_view text, bool& result) {
    return ParseBoolean(text, result) == ParseStatus::Ok;
}

int ParseInt(std::string_view text) {
    std::int64_t value = 0;
    const auto status = ParseInteger(text, std::numeric_limits<int>::min(), std::numeric_limits<int>::max(), value);
    return static_cast<int>(OrThrow(status, value, "an Int32"));
}

std::int64_t ParseInt64(std::string_view text) {
    std::int64_t value = 0;
    const auto status =
        ParseInteger(text, std::numeric_limits<std::int64_t>::min(), std::numeric_limits<std::int64_t>::max(), value);
    return OrThrow(status, value, "an Int64");
}

float ParseFloat(std::string_view text) {
    float value = 0;
    const auto status = ParseSingle(text, value);
    return OrThrow(status, value, "a Single");
}

double ParseDouble(std::string_view text) {
    double value = 0;
    const auto status = ParseFloating(text, value);
    return OrThrow(status, value, "a Double");
}

bool ParseBool(std::string_view text) {
    bool value = false;
    const auto status = ParseBoolean(text, value);
    return OrThrow(status, value, "a Boolean");
}

}  // namespace Engine::Strings
