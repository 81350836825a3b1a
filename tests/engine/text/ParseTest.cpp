/*
 * Runs tables of texts through the TryParse and Parse functions for int, 64-bit int, double, float
 * and bool. Each table row states a value or a kind of failure, and Check holds both functions to
 * it: they must agree on the value, or TryParse must return false while Parse throws the matching
 * exception. Two short tests cover what Check cannot see, namely that a failed TryParse leaves its
 * result alone and that zero comes back without a minus sign.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <limits>
#include <string>
#include <variant>

#include "engine/text/Parse.h"

namespace Engine::Strings {
namespace {

constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();
constexpr double kInf = std::numeric_limits<double>::infinity();
// Needs numeric_limits because a literal would be a minus applied to 9223372036854775808, which
// does not fit in 64 signed bits.
constexpr std::int64_t kInt64Min = std::numeric_limits<std::int64_t>::min();

// Parse tells the two failures apart by exception type, while TryParse returns false for both. A
// scoped enum does not convert to a number or bool, so the variant below cannot take a failure for
// a value.
enum class Failure { Malformed, Overflow };
constexpr Failure kMalformed = Failure::Malformed;
constexpr Failure kOverflow = Failure::Overflow;

// Holds the wanted value or the kind of failure. The variant's converting constructor refuses
// narrowing, so a double is not taken for a float and the float column needs float values.
template <class T>
using Expect = std::variant<T, Failure>;

// Counts NaN as equal to NaN, which == would not. 0 and -0 still compare equal here.
template <class T>
bool SameValue(T a, T b) {
    if constexpr (std::is_floating_point_v<T>) {
        if (std::isnan(a) || std::isnan(b)) {
            return std::isnan(a) && std::isnan(b);
        }
    }
    return a == b;
}

// Checks TryParse and Parse against one expected outcome.
template <class T, class TryParse, class Parse>
void Check(const char* text, const Expect<T>& expected, TryParse tryParse, Parse parse) {
    T value{};
    const bool ok = tryParse(text, value);
    if (const T* wanted = std::get_if<T>(&expected)) {
        // A failed ASSERT_TRUE leaves this helper, as the value means nothing then, but the loop
        // in the calling test goes on with its next check.
        ASSERT_TRUE(ok) << "text \"" << text << "\"";
        EXPECT_TRUE(SameValue(value, *wanted)) << "text \"" << text << "\" gave " << value;
        EXPECT_TRUE(SameValue(parse(text), *wanted)) << "text \"" << text << "\"";
    } else if (std::get<Failure>(expected) == Failure::Malformed) {
        EXPECT_FALSE(ok) << "text \"" << text << "\"";
        EXPECT_THROW(parse(text), FormatError) << "text \"" << text << "\"";
    } else {
        EXPECT_FALSE(ok) << "text \"" << text << "\"";
        EXPECT_THROW(parse(text), OverflowError) << "text \"" << text << "\"";
    }
}

// Each parser has its own column because one text can suit one and fail in another: "2147483648"
// overflows int, fits in 64 bits and is exact as double and float.
struct NumberCase {
    const char* text;
    Expect<int> asInt;
    Expect<std::int64_t> asInt64;
    Expect<double> asDouble;
    Expect<float> asFloat;
};

// Outcomes of int.Parse, long.Parse, double.Parse and float.Parse in the .NET runtime (Mono), invariant culture.
TEST(ParseTest, NumbersMatchReferenceRuntime) {
    // Syntax is judged before range: twenty nines overflow an integer, but with an "x" behind them
    // they are malformed. Commas are skipped once a digit has been read and until the decimal
    // point or exponent, so "1,,2" is 12 and "1,e5" is 100000, while ",1" and "1.2,5" are
    // malformed. A huge exponent is an overflow with a nonzero mantissa and plain zero with
    // "0e99999999999". Results too small for the type become 0 and are no failure.
    const NumberCase cases[] = {
        {"12", 12, std::int64_t{12}, 12.0, 12.0f},
        {" 12 ", 12, std::int64_t{12}, 12.0, 12.0f},
        {"\t+12\n", 12, std::int64_t{12}, 12.0, 12.0f},
        {"\v\f\r-12", -12, std::int64_t{-12}, -12.0, -12.0f},
        {"-0", 0, std::int64_t{0}, 0.0, 0.0f},
        {"00012", 12, std::int64_t{12}, 12.0, 12.0f},
        {"+-1", kMalformed, kMalformed, kMalformed, kMalformed},
        {"1 2", kMalformed, kMalformed, kMalformed, kMalformed},
        {"- 1", kMalformed, kMalformed, kMalformed, kMalformed},
        {"1-", kMalformed, kMalformed, kMalformed, kMalformed},
        {"", kMalformed, kMalformed, kMalformed, kMalformed},
        {" ", kMalformed, kMalformed, kMalformed, kMalformed},
        {"+", kMalformed, kMalformed, kMalformed, kMalformed},
        {"1,000", kMalformed, kMalformed, 1000.0, 1000.0f},
        {"1.0", kMalformed, kMalformed, 1.0, 1.0f},
        {"1e3", kMalformed, kMalformed, 1000.0, 1000.0f},
        {"0x10", kMalformed, kMalformed, kMalformed, kMalformed},
        {"2147483647", 2147483647, std::int64_t{2147483647}, 2147483647.0, 2147483648.0f},
        {"2147483648", kOverflow, std::int64_t{2147483648}, 2147483648.0, 2147483648.0f},
        {"-2147483648", std::numeric_limits<int>::min(), std::int64_t{-2147483648}, -2147483648.0, -2147483648.0f},
        {"-2147483649", kOverflow, std::int64_t{-2147483649}, -2147483649.0, -2147483648.0f},
        {"9223372036854775807", kOverflow, std::int64_t{9223372036854775807}, 9.223372036854776e18,
         9.2233720368547758E+18f},
        {"9223372036854775808", kOverflow, kOverflow, 9.223372036854776e18, 9.223372e18f},
        {"-9223372036854775808", kOverflow, kInt64Min, -9.223372036854776e18, -9.223372e18f},
        {"99999999999999999999", kOverflow, kOverflow, 1e20, 1e20f},
        {"99999999999999999999x", kMalformed, kMalformed, kMalformed, kMalformed},
        {".5", kMalformed, kMalformed, 0.5, 0.5f},
        {"5.", kMalformed, kMalformed, 5.0, 5.0f},
        {".", kMalformed, kMalformed, kMalformed, kMalformed},
        {"-.5", kMalformed, kMalformed, -0.5, -0.5f},
        {"+.5e-1", kMalformed, kMalformed, 0.05, 0.05f},
        {"1e", kMalformed, kMalformed, kMalformed, kMalformed},
        {"1e+", kMalformed, kMalformed, kMalformed, kMalformed},
        {"1E+3", kMalformed, kMalformed, 1000.0, 1000.0f},
        {" 1.5e2 ", kMalformed, kMalformed, 150.0, 150.0f},
        {"1e0012", kMalformed, kMalformed, 1000000000000.0, 1e12f},
        {"1e3.5", kMalformed, kMalformed, kMalformed, kMalformed},
        {"1.5 e2", kMalformed, kMalformed, kMalformed, kMalformed},
        {"1,234.5", kMalformed, kMalformed, 1234.5, 1234.5f},
        {",1", kMalformed, kMalformed, kMalformed, kMalformed},
        {"-,1", kMalformed, kMalformed, kMalformed, kMalformed},
        {"1,", kMalformed, kMalformed, 1.0, 1.0f},
        {"1,,2", kMalformed, kMalformed, 12.0, 12.0f},
        {"1,.5", kMalformed, kMalformed, 1.5, 1.5f},
        {"1,e5", kMalformed, kMalformed, 100000.0, 100000.0f},
        {"1.2,5", kMalformed, kMalformed, kMalformed, kMalformed},
        {".e5", kMalformed, kMalformed, kMalformed, kMalformed},
        {"1e400", kMalformed, kMalformed, kOverflow, kOverflow},
        {"-1e400", kMalformed, kMalformed, kOverflow, kOverflow},
        {"1e-400", kMalformed, kMalformed, 0.0, 0.0f},
        {"1e99999999999", kMalformed, kMalformed, kOverflow, kOverflow},
        {"0e99999999999", kMalformed, kMalformed, 0.0, 0.0f},
        {"Infinity", kMalformed, kMalformed, kInf, float(kInf)},
        {"-Infinity", kMalformed, kMalformed, -kInf, -float(kInf)},
        {"NaN", kMalformed, kMalformed, kNaN, float(kNaN)},
        {" NaN ", kMalformed, kMalformed, kNaN, float(kNaN)},
        {"infinity", kMalformed, kMalformed, kMalformed, kMalformed},
        {"+Infinity", kMalformed, kMalformed, kMalformed, kMalformed},
        {"Infinityx", kMalformed, kMalformed, kMalformed, kMalformed},
        {"1.7976931348623157e308", kMalformed, kMalformed, 1.7976931348623157e308, kOverflow},
        {"1.7976931348623159e308", kMalformed, kMalformed, kOverflow, kOverflow},
        {"3.40282356e38", kMalformed, kMalformed, 3.40282356e38, 3.4028235e38f},
        {"3.40282357e38", kMalformed, kMalformed, 3.40282357e38, kOverflow},
        {"1e-46", kMalformed, kMalformed, 1e-46, 0.0f},
        {"1.00000005960464477539062500001", kMalformed, kMalformed, 1.0000000596046448, 1.0f},
        {"0.1", kMalformed, kMalformed, 0.1, 0.1f},
    };
    for (const auto& c : cases) {
        Check<int>(c.text, c.asInt, TryParseInt, ParseInt);
        Check<std::int64_t>(c.text, c.asInt64, TryParseInt64, ParseInt64);
        Check<double>(c.text, c.asDouble, TryParseDouble, ParseDouble);
        // The float results match rounding to double first and to float second.
        // "1.00000005960464477539062500001" lies just above the midpoint between 1 and the next
        // float, but the double nearest to it is that midpoint, and the tie then goes to the even
        // neighbour, 1. At the upper end 3.40282356e38 still rounds to the largest float, while
        // 3.40282357e38 is past the rounding limit and overflows.
        Check<float>(c.text, c.asFloat, TryParseFloat, ParseFloat);
    }
}

struct BoolCase {
    const char* text;
    Expect<bool> expected;
};

TEST(ParseTest, BooleansMatchReferenceRuntime) {
    // Letter case and surrounding white space do not matter, but digits, other words and text
    // after the word are malformed. Overflow does not occur for bool.
    const BoolCase cases[] = {
        {"True", true},      {"true", true},   {" TRUE ", true},       {"False", false},
        {"false ", false},   {"tRuE", true},   {"1", kMalformed},      {"0", kMalformed},
        {"yes", kMalformed}, {"", kMalformed}, {"True x", kMalformed},
    };
    for (const auto& c : cases) {
        Check<bool>(c.text, c.expected, TryParseBool, ParseBool);
    }
}

TEST(ParseTest, FailedTryParseLeavesResultUntouched) {
    // Check starts from a zero value and does not look at it after a failure, so a value that
    // neither text could produce is used here, once for malformed text and once for overflow.
    int number = 41;
    EXPECT_FALSE(TryParseInt("x", number));
    EXPECT_FALSE(TryParseInt("2147483648", number));
    EXPECT_EQ(number, 41);
}

// Looks at the sign bit because 0 == -0 holds. The second text reaches zero by underflow, and its
// minus sign must be dropped as well.
TEST(ParseTest, NegativeZeroReadsAsPlainZero) {
    EXPECT_FALSE(std::signbit(ParseDouble("-0")));
    EXPECT_FALSE(std::signbit(ParseFloat("-1e-400")));
}

}  // namespace
}  // namespace Engine::Strings
