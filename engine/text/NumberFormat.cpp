/*
 * Turns integers, floating values and booleans into text. Each numeric entry point packs its value
 * into a NumberSource and hands it to FormatNumber, which settles NaN and the infinities, reads
 * the format and picks a writer. The source yields a DecimalNumber, a digit string with a decimal
 * scale, and the writer rounds and lays out that string, so no floating arithmetic happens once
 * the digits exist. Writers take the number by value because they change their own copy. Nothing
 * is remembered between calls, and a format that cannot be honoured ends in a FormatError.
 */
#include <algorithm>
#include <charconv>
#include <climits>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "engine/text/Format.h"

namespace Engine::Strings {
namespace {

constexpr int kDoubleDigits = 15;
// The long counts apply when a G precision exceeds the default. 17 digits tell any two doubles
// apart, and 9 do the same for floats.
constexpr int kDoubleDigitsLong = 17;
constexpr int kFloatDigits = 7;
constexpr int kFloatDigitsLong = 9;
constexpr int kDefaultDecimals = 2;

// A number as 0.d1d2d3... x 10^scale. The digit string has no trailing zeros; an empty one is zero,
// and zero is never negative.
struct DecimalNumber {
    bool negative = false;
    std::string digits;
    // When positive, the count of integer digits: 1234.5 is "12345" with scale 4, while 0.05 is
    // "5" with scale -1.
    int scale = 0;

    int length() const { return static_cast<int>(digits.size()); }
    // Reading '0' outside the string restores trimmed zeros: 1200 is held as "12" with scale 4,
    // and indexes 2 and 3 give its last two digits.
    char DigitAt(int index) const { return index >= 0 && index < length() ? digits[index] : '0'; }
};

// Restores the DecimalNumber rules after the digits change. Clearing the sign here is what makes
// -0.001 under "F2" come out as "0.00".
void TrimTrailingZeros(DecimalNumber& number) {
    const auto last = number.digits.find_last_not_of('0');
    number.digits.erase(last == std::string::npos ? 0 : last + 1);
    if (number.digits.empty()) {
        number.scale = 0;
        number.negative = false;
    }
}

// Keeps the first `count` digits, rounding up when the next digit is 5 or more; a negative count
// leaves zero.
void RoundDigits(DecimalNumber& number, int count) {
    // The first digit then lies beyond the place after the last kept one, so the value is below a
    // tenth of a unit and cannot round up: 0.05 to no decimals has scale -1 and count -1.
    if (count < 0) {
        number.digits.clear();
        TrimTrailingZeros(number);
        return;
    }
    if (count >= number.length()) {
        return;
    }
    const bool up = number.digits[count] >= '5';
    number.digits.resize(count);
    if (up) {
        int i = count - 1;
        while (i >= 0 && number.digits[i] == '9') {
            number.digits[i] = '0';
            --i;
        }
        if (i >= 0) {
            ++number.digits[i];
        } else {
            // The kept digits were all 9, or none was kept. 99.5 to two digits turns "99" into
            // "00", then "100" with scale 3; 0.6 to no decimals has count 0 and becomes "1" with
            // scale 1.
            number.digits.insert(number.digits.begin(), '1');
            ++number.scale;
        }
    }
    TrimTrailingZeros(number);
}

// Reads the digits and the exponent of printf's "%.Ne" output.
void ReadScientific(const char* text, std::string& digits, int& exponent) {
    digits.clear();
    const char* p = text;
    for (; *p != 'e'; ++p) {
        if (*p != '.') {
            digits.push_back(*p);
        }
    }
    // The loop stops on the 'e', and atoi accepts the sign after it, so "e-05" gives -5.
    exponent = std::atoi(p + 1);
}

// The value to `precision` significant digits, rounded from its exact binary value with halves
// away from zero. printf rounds correctly but breaks ties to even, so two guard digits are asked
// for; only when they read "50" can the exact value sit on the tie, and then every digit is printed.
DecimalNumber FromFloating(double value, int precision) {
    // The value must be finite: printf writes infinity and NaN without an 'e', and ReadScientific
    // would run past the end of the text. FormatNumber filters both out first.
    DecimalNumber number;
    const double magnitude = std::fabs(value);
    if (magnitude == 0) {
        return number;
    }
    number.negative = std::signbit(value);
    char text[48];
    // "%.Ne" puts one digit before the point, so precision + 1 decimals give precision + 2 digits,
    // the last two being the guards.
    std::snprintf(text, sizeof text, "%.*e", precision + 1, magnitude);
    int exponent = 0;
    ReadScientific(text, number.digits, exponent);
    // A value just below the tie can also read "50" here, as a tail of 497 does once printf has
    // rounded it. The long print shows the 4, so the value is not wrongly rounded up.
    if (number.digits[precision] == '5' && number.digits[precision + 1] == '0') {
        // 767 significant digits hold any double exactly.
        char exact[800];
        std::snprintf(exact, sizeof exact, "%.*e", 770, magnitude);
        ReadScientific(exact, number.digits, exponent);
    }
    // printf keeps one digit before the point and DecimalNumber none, so 1.5e+00 becomes "15" with
    // scale 1.
    number.scale = exponent + 1;
    RoundDigits(number, precision);
    TrimTrailingZeros(number);
    return number;
}

DecimalNumber FromInteger(std::uint64_t magnitude, bool negative) {
    DecimalNumber number;
    char text[24];
    const auto end = std::to_chars(text, text + sizeof text, magnitude).ptr;
    number.digits.assign(text, end);
    // Must come before trimming, while the length still counts every integer digit: 1200 gets
    // scale 4 and only then shrinks to "12".
    number.scale = number.length();
    number.negative = negative;
    TrimTrailingZeros(number);
    return number;
}

// What is being formatted: an integer (exact digits) or a floating value (digits on demand).
struct NumberSource {
    enum class Kind { Integer, Double, Float };
    Kind kind;
    double floating = 0;
    std::uint64_t magnitude = 0;
    bool negative = false;

    bool IsInteger() const { return kind == Kind::Integer; }
    int DefaultDigits() const { return kind == Kind::Float ? kFloatDigits : kDoubleDigits; }
    int LongDigits() const { return kind == Kind::Float ? kFloatDigitsLong : kDoubleDigitsLong; }

    // An integer ignores the precision and gives all its digits, so callers may pass 0 for it.
    DecimalNumber Digits(int precision) const {
        return IsInteger() ? FromInteger(magnitude, negative) : FromFloating(floating, precision);
    }
};

[[noreturn]] void InvalidSpecifier() {
    throw FormatError("Format specifier was invalid.");
}

// A standard format is one letter with at most two digits of precision; anything else is custom.
bool ParseStandard(std::string_view format, char& letter, int& precision) {
    const auto isDigit = [](char c) { return c >= '0' && c <= '9'; };
    // The format must not be empty; FormatNumber checks that before calling.
    const char first = format[0];
    if (!((first >= 'A' && first <= 'Z') || (first >= 'a' && first <= 'z'))) {
        return false;
    }
    if (format.size() > 3 || !std::all_of(format.begin() + 1, format.end(), isDigit)) {
        return false;
    }
    letter = first;
    // -1 means that no precision was given, which differs from 0: "F" writes two decimals and "F0"
    // none.
    precision = -1;
    if (format.size() > 1) {
        precision = 0;
        for (char c : format.substr(1)) {
            precision = precision * 10 + (c - '0');
        }
    }
    return true;
}

// Integer digits of a number (at least one, "0" for zero), with "," between groups of three when asked.
void AppendIntegerPart(std::string& out, const DecimalNumber& number, int minimumDigits, bool group) {
    // A scale of zero or less means there are no integer digits, so the minimum supplies the
    // zeros. 42 with a minimum of 5 has count 5 and 3 leading zeros, giving "00042"; 0.05 with a
    // minimum of 1 gives "0".
    const int count = std::max(number.scale, minimumDigits);
    const int leadingZeros = count - std::max(number.scale, 0);
    for (int i = 0; i < count; ++i) {
        out += i < leadingZeros ? '0' : number.DigitAt(i - leadingZeros);
        const int remaining = count - i - 1;
        if (group && remaining > 0 && remaining % 3 == 0) {
            out += ',';
        }
    }
}

std::string FormatDecimal(DecimalNumber number, int minimumDigits) {
    std::string out = number.negative ? "-" : "";
    AppendIntegerPart(out, number, std::max(minimumDigits, 1), false);
    return out;
}

std::string FormatFixed(DecimalNumber number, int decimals, bool group) {
    // The integer digits plus the decimals are kept. 1234.567 with two decimals keeps 4 + 2 digits
    // and becomes "123457"; 0.005 has scale -2, so count 0 rounds it up to "1" with scale -1,
    // written "0.01".
    RoundDigits(number, number.scale + decimals);
    std::string out = number.negative ? "-" : "";
    AppendIntegerPart(out, number, 1, group);
    if (decimals > 0) {
        out += '.';
        for (int k = 0; k < decimals; ++k) {
            // Uses the scale as rounding left it, since a carry may have raised it. Negative
            // indexes give the zeros between the point and the first digit.
            out += number.DigitAt(number.scale + k);
        }
    }
    return out;
}

std::string FormatGeneral(DecimalNumber number, int precision, bool lowerCase) {
    RoundDigits(number, precision);
    if (number.digits.empty()) {
        return "0";
    }
    std::string out = number.negative ? "-" : "";
    // Tested after rounding, because a carry can push the scale over the limit. 0.0001 has scale
    // -3 and stays plain, 0.00001 has scale -4 and becomes "1E-05", and 123456 at precision 3 has
    // scale 6 and becomes "1.23E+05".
    const bool scientific = number.scale > precision || number.scale < -3;
    if (!scientific) {
        if (number.scale <= 0) {
            out += "0.";
            out.append(-number.scale, '0');
            out += number.digits;
        } else {
            AppendIntegerPart(out, number, 1, false);
            if (number.length() > number.scale) {
                out += '.';
                out += number.digits.substr(number.scale);
            }
        }
        return out;
    }
    out += number.digits[0];
    if (number.length() > 1) {
        out += '.';
        out += number.digits.substr(1);
    }
    const int exponent = number.scale - 1;
    out += lowerCase ? 'e' : 'E';
    out += exponent < 0 ? '-' : '+';
    const std::string exponentDigits = std::to_string(std::abs(exponent));
    if (exponentDigits.size() < 2) {
        out += '0';
    }
    out += exponentDigits;
    return out;
}

[[noreturn]] void UnsupportedCustom(std::string_view format, std::string_view what) {
    throw FormatError("Custom numeric format \"" + std::string(format) + "\": " + std::string(what) +
                      " is not supported.");
}

std::string FormatCustom(DecimalNumber number, std::string_view format) {
    // First pass: where the digit placeholders, the decimal point and the commas stand.
    int digitCount = 0;
    // Positions are counted in placeholders, not characters. "##00.0#" gives decimalPos 4,
    // firstDigit 2 (the first '0') and lastDigit 5 (one past the last '0').
    int decimalPos = -1;
    int firstDigit = INT_MAX;
    int lastDigit = 0;
    int thousandPos = -1;
    int thousandCount = 0;
    bool thousandSeps = false;
    for (std::size_t i = 0; i < format.size(); ++i) {
        const char ch = format[i];
        switch (ch) {
            case '#':
                ++digitCount;
                break;
            case '0':
                if (firstDigit == INT_MAX) {
                    firstDigit = digitCount;
                }
                ++digitCount;
                lastDigit = digitCount;
                break;
            case '.':
                if (decimalPos < 0) {
                    decimalPos = digitCount;
                }
                break;
            case ',':
                // Commas before the first placeholder or after the point have no effect. Adjacent
                // commas add to one run; a comma at a new position proves that the earlier run
                // stood between digits, so it groups, and a new run starts.
                if (digitCount > 0 && decimalPos < 0) {
                    if (thousandPos >= 0) {
                        if (thousandPos == digitCount) {
                            ++thousandCount;
                            break;
                        }
                        thousandSeps = true;
                    }
                    thousandPos = digitCount;
                    thousandCount = 1;
                }
                break;
            case '\'':
            case '"': {
                const auto close = format.find(ch, i + 1);
                // An unclosed quote runs to the end of the format. Both passes must skip quoted
                // and escaped text alike, or the placeholder counts would not match what is
                // written.
                i = close == std::string_view::npos ? format.size() : close;
                break;
            }
            case '\\':
                ++i;
                break;
            case ';':
                UnsupportedCustom(format, "a section separator");
            case '%':
                UnsupportedCustom(format, "a percent sign");
            case 'E':
            case 'e': {
                // An 'E' is refused only when it would begin an exponent; otherwise it is literal
                // text.
                const std::string_view rest = format.substr(i + 1);
                if (rest.starts_with('0') || rest.starts_with("+0") || rest.starts_with("-0")) {
                    UnsupportedCustom(format, "an exponent");
                }
                break;
            }
            default:
                if (format.substr(i).starts_with("\u2030")) {
                    UnsupportedCustom(format, "a per mille sign");
                }
                break;
        }
    }
    if (decimalPos < 0) {
        decimalPos = digitCount;
    }
    int scaleAdjust = 0;
    if (thousandPos >= 0) {
        // Commas right before the decimal point divide by 1000 each; elsewhere they group.
        if (thousandPos == decimalPos) {
            // "0,," has two commas at the point, so 1234567890 goes from scale 10 to scale 4 and
            // is written as "1235".
            scaleAdjust = -3 * thousandCount;
        } else {
            thousandSeps = true;
        }
    }
    if (!number.digits.empty()) {
        number.scale += scaleAdjust;
        // Keeps the integer digits plus one digit for each placeholder after the point. Rounding
        // to zero resets scale and sign, so the positions below must be worked out afterwards.
        RoundDigits(number, number.scale + digitCount - decimalPos);
    }

    // Second pass: write the digits into the placeholders and copy the literal text.
    const int zeroFrom = firstDigit < decimalPos ? decimalPos - firstDigit : 0;
    // zeroFrom and zeroTo bound the places where a missing digit is written as '0'. "##00.0#"
    // gives 2 and -1: the tens and units, and the first decimal.
    const int zeroTo = lastDigit > decimalPos ? decimalPos - lastDigit : 0;
    // The place being written, counting down: 1 is the units digit, 0 the first decimal, -1 the
    // second.
    int digitPos = std::max(number.scale, decimalPos);
    // Above zero, the digits that have no placeholder of their own; below zero, the placeholders
    // passed before the first digit. 1234.5 in "0.0" gives 3, and 5 in "000" gives -2.
    int adjust = number.scale - decimalPos;
    int next = 0;
    bool decimalWritten = false;
    std::string out = number.negative ? "-" : "";
    const auto emitDigit = [&](char digit) {
        out += digit;
        // The comma follows the digits at places 4, 7 and so on, where a multiple of three integer
        // places remains.
        if (thousandSeps && digitPos > 1 && (digitPos - 1) % 3 == 0) {
            out += ',';
        }
    };
    for (std::size_t i = 0; i < format.size(); ++i) {
        const char ch = format[i];
        if (adjust > 0 && (ch == '#' || ch == '0' || ch == '.')) {
            // More integer digits than placeholders: they all go before the first placeholder.
            for (; adjust > 0; --adjust, --digitPos) {
                emitDigit(number.DigitAt(next++));
            }
        }
        switch (ch) {
            case '#':
            case '0': {
                char digit = 0;
                if (adjust < 0) {
                    ++adjust;
                    // No digit has been reached yet. 5 in "000" writes '0' at places 3 and 2,
                    // while '#' placeholders to the left of every '0' write nothing; zero in "#"
                    // therefore gives an empty text.
                    digit = digitPos <= zeroFrom ? '0' : 0;
                } else if (next < number.length()) {
                    digit = number.digits[next++];
                } else {
                    // The digits have run out. Integer places still need their trimmed zeros, even
                    // under '#', so 1200 in "####" stays "1200"; decimals are filled only up to
                    // the last '0'.
                    digit = digitPos > zeroTo ? '0' : 0;
                }
                if (digit != 0) {
                    emitDigit(digit);
                }
                --digitPos;
                break;
            }
            case '.':
                // The point needs a '0' after it or digits still to write: "0.##" gives "5" for 5
                // and "5.2" for 5.2.
                if (digitPos == 0 && !decimalWritten &&
                    (zeroTo < 0 || (decimalPos < digitCount && next < number.length()))) {
                    out += '.';
                    decimalWritten = true;
                }
                break;
            case ',':
                break;
            case '\'':
            case '"': {
                auto close = format.find(ch, i + 1);
                if (close == std::string_view::npos) {
                    close = format.size();
                }
                out += format.substr(i + 1, close - i - 1);
                i = close;
                break;
            }
            case '\\':
                if (i + 1 < format.size()) {
                    out += format[++i];
                }
                break;
            default:
                out += ch;
                break;
        }
    }
    return out;
}

std::string FormatNumber(const NumberSource& source, std::string_view format) {
    // Comes before the format is read, so these values ignore the format, even an invalid one.
    if (!source.IsInteger()) {
        if (std::isnan(source.floating)) {
            return "NaN";
        }
        if (std::isinf(source.floating)) {
            return source.floating < 0 ? "-Infinity" : "Infinity";
        }
    }
    char letter = 'G';
    int precision = -1;
    if (!format.empty() && !ParseStandard(format, letter, precision)) {
        return FormatCustom(source.Digits(source.DefaultDigits()), format);
    }
    switch (letter) {
        case 'D':
        case 'd':
            if (!source.IsInteger()) {
                InvalidSpecifier();
            }
            return FormatDecimal(source.Digits(0), precision);
        case 'F':
        case 'f':
            return FormatFixed(source.Digits(source.DefaultDigits()), precision < 0 ? kDefaultDecimals : precision,
                               false);
        case 'N':
        case 'n':
            return FormatFixed(source.Digits(source.DefaultDigits()), precision < 0 ? kDefaultDecimals : precision,
                               true);
        case 'G':
        case 'g': {
            if (source.IsInteger() && precision <= 0) {
                return FormatDecimal(source.Digits(0), 0);
            }
            const int digits = precision <= 0 ? source.DefaultDigits() : precision;
            // "G17" on 0.1 takes 17 digits and shows 0.10000000000000001. "G10" still starts from
            // 15 digits, which FormatGeneral then rounds to 10.
            const int generated = digits > source.DefaultDigits() ? source.LongDigits() : source.DefaultDigits();
            return FormatGeneral(source.Digits(generated), digits, letter == 'g');
        }
        case 'C':
        case 'c':
        case 'E':
        case 'e':
        case 'P':
        case 'p':
        case 'R':
        case 'r':
        case 'X':
        case 'x':
            throw FormatError("Format specifier '" + std::string(1, letter) + "' is not supported.");
        default:
            InvalidSpecifier();
    }
}

}  // namespace

std::string ToString(double value, std::string_view format) {
    return FormatNumber({NumberSource::Kind::Double, value}, format);
}

std::string ToString(float value, std::string_view format) {
    return FormatNumber({NumberSource::Kind::Float, value}, format);
}

std::string ToString(bool value) {
    return value ? "True" : "False";
}

namespace Detail {

std::string FormatSigned(std::int64_t value, std::string_view format) {
    // The magnitude of INT64_MIN only fits the unsigned type.
    const std::uint64_t magnitude = value < 0 ? 0 - static_cast<std::uint64_t>(value) : value;
    // Subtracting in the unsigned type wraps to the magnitude: -5 converts to 2^64 - 5, and 0
    // minus that is 5.
    return FormatNumber({NumberSource::Kind::Integer, 0, magnitude, value < 0}, format);
}

std::string FormatUnsigned(std::uint64_t value, std::string_view format) {
    return FormatNumber({NumberSource::Kind::Integer, 0, value, false}, format);
}

}  // namespace Detail
}  // namespace Engine::Strings
