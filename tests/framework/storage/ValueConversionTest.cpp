/*
 * Checks ConvertValue, the conversion behind typed reads of stored values, with one table of named
 * cases. Expect and Fails each wrap a stored value and its required outcome in a closure, which
 * lets cases with different target types share one array. The loop runs the closures one after
 * another, and a final block checks the wording of a cast error.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <limits>

#include "engine/text/FormatError.h"
#include "framework/storage/PersistentData.h"
#include "framework/storage/ValueConversion.h"

namespace Kelvane::DataStorage {
namespace {

// Red is 0 and Green is 1; the enum cases rely on these numbers.
enum class Colour { Red, Green };

using Engine::Strings::FormatError;
using Engine::Strings::OverflowError;

// The closure copies both arguments, as it runs long after this call has returned.
template <class T>
std::function<void()> Expect(Value stored, T expected) {
    return [=] { EXPECT_EQ(ConvertValue<T>(stored), expected); };
}

// Error is the exception type the conversion must throw; another type fails the case as well.
template <class T, class Error>
std::function<void()> Fails(Value stored) {
    return [=] { EXPECT_THROW(ConvertValue<T>(stored), Error); };
}

// A value out of range, text that is not a number and a pair of types with no conversion between
// them give three different errors: OverflowError, FormatError and InvalidCastError. Null becomes
// empty text or a null node, but is an invalid cast for numbers and ShortDouble.
TEST(ValueConversionTest, ReadsFollowTheGeneralConversionRules) {
    const double nan = std::numeric_limits<double>::quiet_NaN();
    // Rounding goes to the nearest integer, ties to the even one, and the range applies to the
    // rounded result. So 2147483647.4 gives the largest int, 2147483647.5 rounds to 2147483648 and
    // overflows, and -2147483648.5 rounds to the even -2147483648, which still fits. An enum is
    // read by its number alone: one stored under another type name still converts, and 99 stays 99
    // although it names no member.
    const std::pair<const char*, std::function<void()>> cases[] = {
        {"long that fits", Expect<int>(std::int64_t{5}, 5)},
        {"long too large", Fails<int, OverflowError>(std::int64_t{3000000000})},
        {"2.5 halves to even", Expect<int>(2.5, 2)},
        {"3.5 halves to even", Expect<int>(3.5, 4)},
        {"-2.5 halves to even", Expect<int>(-2.5, -2)},
        {"float rounds", Expect<int>(1.5f, 2)},
        {"just below int range end", Expect<int>(2147483647.4, 2147483647)},
        {"int range end", Fails<int, OverflowError>(2147483647.5)},
        {"int range start", Expect<int>(-2147483648.5, std::numeric_limits<int>::min())},
        {"NaN to int", Fails<int, OverflowError>(nan)},
        {"double to long", Expect<std::int64_t>(2.5, 2)},
        {"huge double to long", Fails<std::int64_t, OverflowError>(1e19)},
        {"int to bool", Expect<bool>(2, true)},
        {"zero to bool", Expect<bool>(0.0, false)},
        {"bool to int", Expect<int>(true, 1)},
        {"int to double", Expect<double>(7, 7.0)},
        {"float to double", Expect<double>(0.5f, 0.5)},
        {"double to float", Expect<float>(0.1, 0.1f)},
        {"long to float", Expect<float>(std::int64_t{1} << 40, 1099511627776.0f)},
        {"text to int", Expect<int>(std::string(" 42 "), 42)},
        {"text to bool", Expect<bool>(std::string("true"), true)},
        {"text to double", Expect<double>(std::string("1.5"), 1.5)},
        {"fraction text to int", Fails<int, FormatError>(std::string("1.5"))},
        {"word to int", Fails<int, FormatError>(std::string("many"))},
        {"int to text", Expect<std::string>(5, "5")},
        {"double to text", Expect<std::string>(0.1, "0.1")},
        {"bool to text", Expect<std::string>(false, "False")},
        {"enum to int", Expect<int>(EnumValue{"Kelvane.Tests.Colour", 1}, 1)},
        {"int to enum", Expect<Colour>(1, Colour::Green)},
        {"number naming no member", Expect<Colour>(99, static_cast<Colour>(99))},
        {"text to enum", Expect<Colour>(std::string("1"), Colour::Green)},
        {"enum of another type", Expect<Colour>(EnumValue{"Kelvane.Tests.Other", 0}, Colour::Red)},
        {"ShortDouble as double", Fails<double, InvalidCastError>(DataType::ShortDouble(1))},
        {"double as ShortDouble", Fails<DataType::ShortDouble, InvalidCastError>(1.0)},
        {"array as number", Fails<int, InvalidCastError>(std::vector<bool>{true})},
        {"enum as text", Fails<std::string, InvalidCastError>(EnumValue{"Kelvane.Tests.Colour", 1})},
        {"null as number", Fails<int, InvalidCastError>(Value())},
        {"null as ShortDouble", Fails<DataType::ShortDouble, InvalidCastError>(Value())},
        {"null as text", Expect<std::string>(Value(), "")},
        {"null as node", Expect<PersistentDataPtr>(Value(), nullptr)},
        {"ShortDouble as itself", Expect<DataType::ShortDouble>(DataType::ShortDouble(3), DataType::ShortDouble(3))},
        {"twin as engine vector",
         Expect<Engine::Vector3>(DataType::SVector3(Engine::Vector3(1, 2, 3)), Engine::Vector3(1, 2, 3))},
        {"engine vector as twin",
         Expect<DataType::SVector3>(Engine::Vector3(1, 2, 3), DataType::SVector3(Engine::Vector3(1, 2, 3)))},
        {"vector as rect", Fails<Engine::Rect, InvalidCastError>(Engine::Vector3())},
    };
    for (const auto& [name, check] : cases) {
        // The checks fail on the lines inside Expect and Fails, which all cases share, so the
        // trace is what names the case.
        SCOPED_TRACE(name);
        check();
    }
    // The table already requires this conversion to throw; here only the message is compared, with
    // the names it gives the two types.
    try {
        ConvertValue<DataType::ShortDouble>(1.0);
    } catch (const InvalidCastError& e) {
        EXPECT_STREQ(e.what(), "Invalid cast from double to ShortDouble.");
    }
}

}  // namespace
}  // namespace Kelvane::DataStorage
