/*
 * Turns a stored Value into the scalar type a caller asks for and builds the errors for pairs that
 * do not convert. Each conversion tests the variant for the kinds it accepts, one by one, and ends
 * in InvalidCast when none matches. The tests look at the exact stored kind, so C++ implicit
 * conversions play no part: a ShortDouble is not taken as a double. Floating values bound for an
 * integer pass through the rounding helpers, which check the range before casting.
 */
#include "framework/storage/ValueConversion.h"

#include <cmath>
#include <limits>

#include "engine/text/Format.h"
#include "engine/text/Parse.h"

namespace Kelvane::DataStorage::Detail {

namespace {

// Merges several lambdas into one callable for std::visit, which then picks the overload for the
// stored kind. The using line is needed because call operators inherited from different bases do
// not overload each other by themselves.
template <class... F>
struct Overloaded : F... {
    using F::operator()...;
};

[[noreturn]] void Overflow(const char* type) {
    throw Engine::Strings::OverflowError(std::string("Value was either too large or too small for an ") + type + ".");
}

// Halves to even, as the default rounding mode does.
std::int32_t RoundToInt32(double value) {
    // The range is tested on the rounded value, not the input: 2147483647.4 becomes 2147483647 and
    // fits, while 2147483647.5 goes to the even 2147483648 and overflows.
    const double rounded = std::nearbyint(value);
    // Written as a negated "inside" test so that NaN, for which both comparisons are false,
    // overflows too instead of reaching the cast, which would be undefined.
    if (!(rounded >= -2147483648.0 && rounded <= 2147483647.0)) {
        Overflow("Int32");
    }
    return static_cast<std::int32_t>(rounded);
}

std::int64_t RoundToInt64(double value) {
    const double rounded = std::nearbyint(value);
    // The upper bound is strict because the largest int64 has no exact double; the nearest one is
    // 2^63, already one too large. The lower bound, -2^63, is exact and allowed.
    if (!(rounded >= -9223372036854775808.0 && rounded < 9223372036854775808.0)) {
        Overflow("Int64");
    }
    return static_cast<std::int64_t>(rounded);
}

}  // namespace

// Each alternative of Value has its own lambda, and the exact match wins over conversions such as
// bool to int. A kind added to Value needs a lambda here as well. ConvertValue also calls this on
// a default-built value to name the target type.
std::string KindName(const Value& value) {
    return std::visit(Overloaded{
                          [](std::monostate) -> std::string { return "null"; },
                          [](bool) -> std::string { return "bool"; },
                          [](std::int32_t) -> std::string { return "int"; },
                          [](std::int64_t) -> std::string { return "long"; },
                          [](float) -> std::string { return "float"; },
                          [](double) -> std::string { return "double"; },
                          [](const std::string&) -> std::string { return "string"; },
                          [](const std::vector<bool>&) -> std::string { return "bool[]"; },
                          [](const EnumValue& e) { return e.typeName.empty() ? std::string("enum") : e.typeName; },
                          [](const DataType::ShortDouble&) -> std::string { return "ShortDouble"; },
                          [](const DataType::SVector2&) -> std::string { return "SVector2"; },
                          [](const DataType::SVector3&) -> std::string { return "SVector3"; },
                          [](const Engine::Vector3&) -> std::string { return "Vector3"; },
                          [](const Engine::Rect&) -> std::string { return "Rect"; },
                          [](const Engine::Bounds&) -> std::string { return "Bounds"; },
                          [](const PersistentDataPtr&) -> std::string { return "PersistentData"; },
                      },
                      value);
}

void InvalidCast(const Value& input, std::string_view target) {
    throw InvalidCastError("Invalid cast from " + KindName(input) + " to " + std::string(target) + ".");
}

bool ToBoolean(const Value& input) {
    if (const auto* b = std::get_if<bool>(&input)) {
        return *b;
    }
    if (const auto* i = std::get_if<std::int32_t>(&input)) {
        return *i != 0;
    }
    if (const auto* l = std::get_if<std::int64_t>(&input)) {
        return *l != 0;
    }
    // No rounding happens before the test, so 0.4 is true although ToInt32 makes it 0. NaN differs
    // from zero and is true as well; -0.0 is false.
    if (const auto* f = std::get_if<float>(&input)) {
        return *f != 0.0f;
    }
    if (const auto* d = std::get_if<double>(&input)) {
        return *d != 0.0;
    }
    if (const auto* s = std::get_if<std::string>(&input)) {
        return Engine::Strings::ParseBool(*s);
    }
    if (const auto* e = std::get_if<EnumValue>(&input)) {
        return e->value != 0;
    }
    InvalidCast(input, "bool");
}

std::int32_t ToInt32(const Value& input) {
    if (const auto* b = std::get_if<bool>(&input)) {
        return *b ? 1 : 0;
    }
    if (const auto* i = std::get_if<std::int32_t>(&input)) {
        return *i;
    }
    if (const auto* l = std::get_if<std::int64_t>(&input)) {
        // Checked before the cast, which would otherwise silently keep only the low 32 bits:
        // 4294967297 would read as 1.
        if (*l < std::numeric_limits<std::int32_t>::min() || *l > std::numeric_limits<std::int32_t>::max()) {
            Overflow("Int32");
        }
        return static_cast<std::int32_t>(*l);
    }
    // The float widens to double without loss, so both floating kinds share one rounding rule: 2.5
    // gives 2 and 3.5 gives 4.
    if (const auto* f = std::get_if<float>(&input)) {
        return RoundToInt32(*f);
    }
    if (const auto* d = std::get_if<double>(&input)) {
        return RoundToInt32(*d);
    }
    if (const auto* s = std::get_if<std::string>(&input)) {
        return Engine::Strings::ParseInt(*s);
    }
    if (const auto* e = std::get_if<EnumValue>(&input)) {
        return e->value;
    }
    InvalidCast(input, "int");
}

std::int64_t ToInt64(const Value& input) {
    if (const auto* b = std::get_if<bool>(&input)) {
        return *b ? 1 : 0;
    }
    if (const auto* i = std::get_if<std::int32_t>(&input)) {
        return *i;
    }
    if (const auto* l = std::get_if<std::int64_t>(&input)) {
        return *l;
    }
    if (const auto* f = std::get_if<float>(&input)) {
        return RoundToInt64(*f);
    }
    if (const auto* d = std::get_if<double>(&input)) {
        return RoundToInt64(*d);
    }
    if (const auto* s = std::get_if<std::string>(&input)) {
        return Engine::Strings::ParseInt64(*s);
    }
    // The enumeration's number is 32 bits wide, so widening it cannot overflow.
    if (const auto* e = std::get_if<EnumValue>(&input)) {
        return e->value;
    }
    InvalidCast(input, "long");
}

float ToSingle(const Value& input) {
    if (const auto* f = std::get_if<float>(&input)) {
        return *f;
    }
    if (const auto* s = std::get_if<std::string>(&input)) {
        return Engine::Strings::ParseFloat(*s);
    }
    if (std::holds_alternative<double>(input)) {
        return static_cast<float>(std::get<double>(input));
    }
    // Large integers lose precision, since a float has 24 significant bits: 16777217 reads as
    // 16777216.
    if (std::holds_alternative<std::int64_t>(input)) {
        return static_cast<float>(std::get<std::int64_t>(input));
    }
    // For these three kinds ToInt32 neither rounds nor fails, so it serves as the common step to
    // an integer.
    if (std::holds_alternative<bool>(input) || std::holds_alternative<std::int32_t>(input) ||
        std::holds_alternative<EnumValue>(input)) {
        return static_cast<float>(ToInt32(input));
    }
    InvalidCast(input, "float");
}

double ToDouble(const Value& input) {
    if (const auto* d = std::get_if<double>(&input)) {
        return *d;
    }
    // Widening is exact and keeps the float's own error: a stored 0.1f reads as about 0.100000001,
    // not as the double 0.1.
    if (const auto* f = std::get_if<float>(&input)) {
        return *f;
    }
    if (const auto* s = std::get_if<std::string>(&input)) {
        return Engine::Strings::ParseDouble(*s);
    }
    // Exact up to 2^53 in magnitude; beyond that the nearest double is taken, so 9007199254740993
    // reads as 9007199254740992.
    if (std::holds_alternative<std::int64_t>(input)) {
        return static_cast<double>(std::get<std::int64_t>(input));
    }
    if (std::holds_alternative<bool>(input) || std::holds_alternative<std::int32_t>(input) ||
        std::holds_alternative<EnumValue>(input)) {
        return ToInt32(input);
    }
    InvalidCast(input, "double");
}

std::string ToText(const Value& input) {
    if (const auto* s = std::get_if<std::string>(&input)) {
        return *s;
    }
    // Null is accepted here and gives empty text, while the number and bool conversions reject it.
    if (std::holds_alternative<std::monostate>(input)) {
        return {};
    }
    if (const auto* b = std::get_if<bool>(&input)) {
        return Engine::Strings::ToString(*b);
    }
    if (const auto* i = std::get_if<std::int32_t>(&input)) {
        return Engine::Strings::ToString(*i);
    }
    if (const auto* l = std::get_if<std::int64_t>(&input)) {
        return Engine::Strings::ToString(*l);
    }
    if (const auto* f = std::get_if<float>(&input)) {
        return Engine::Strings::ToString(*f);
    }
    if (const auto* d = std::get_if<double>(&input)) {
        return Engine::Strings::ToString(*d);
    }
    // An enumeration's text is its member name, which the store does not know.
    InvalidCast(input, "string");
}

}  // namespace Kelvane::DataStorage::Detail
