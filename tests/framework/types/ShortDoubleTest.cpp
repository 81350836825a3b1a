/*
 * Pins down how ShortDouble turns numbers into short text with unit suffixes, and how it computes,
 * rounds, compares and hashes. The text depends on a unit table chosen through the static SetUnit,
 * which the fixture sets back to 0 after each test. Most tests run through tables of a value and
 * its expected result and print the value on failure. A last test covers the serializable vector
 * twins.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "engine/text/Format.h"
#include "framework/types/SVector2.h"
#include "framework/types/SVector3.h"
#include "framework/types/ShortDouble.h"

namespace Kelvane::DataType {
namespace {

constexpr double kInf = std::numeric_limits<double>::infinity();
const double kNaN = std::numeric_limits<double>::quiet_NaN();

class ShortDoubleTest : public ::testing::Test {
protected:
    // The chosen unit is static and would otherwise carry over into the next test.
    void TearDown() override { ShortDouble::SetUnit(0); }
};

struct TextCase {
    double value;
    const char* text;
};

TEST_F(ShortDoubleTest, ShortTextWithTheDefaultUnits) {
    // The unit is chosen before rounding to one decimal, so 999999 is 999.999k and becomes 1000k,
    // not 1m, and 999.96 becomes 1000 without a suffix. Ties in the text go away from zero: 2250
    // is 2.25k and gives 2.3k. A value that rounds to zero loses its sign, as -0.04 shows. For
    // 1.7e308 the unit is 1e306, dz, which leaves 170.
    const TextCase cases[] = {
        {1500, "1.5k"},
        {1234567, "1.2m"},
        {-2500, "-2.5k"},
        {999999, "1000k"},
        {999.96, "1000"},
        {0, "0"},
        {0.04, "0"},
        {-0.04, "0"},
        {0.5, "0.5"},
        {1000, "1k"},
        {1450, "1.5k"},
        {2250, "2.3k"},
        {1.5e15, "1.5aa"},
        {2.5e93, "2.5bb"},
        {3e12, "3t"},
        {1.7e308, "170dz"},
        {kInf, "Infinity or NaN"},
        {-kInf, "Infinity or NaN"},
        {kNaN, "Infinity or NaN"},
    };
    for (const TextCase& c : cases) {
        EXPECT_EQ(ShortDouble(c.value).ToString(), c.text) << c.value;
    }
    EXPECT_EQ(ShortDouble(1500).ToString("0.00"), "1.50k");
    // Passing the unit explicitly switches off the choice by size, so 1234 is not shortened to
    // 1.2k.
    EXPECT_EQ(ShortDouble(1234).ToString(ShortDouble::Unit0::Zero(), "0.#"), "1234");
    // Composite formatting goes through the same text; without a format the figure takes the general format.
    EXPECT_EQ(Engine::Strings::Format("{0:0.#} <sprite=0>", ShortDouble(1500)), "1.5k <sprite=0>");
    EXPECT_EQ(Engine::Strings::Format("{0}", ShortDouble(1234)), "1.234k");
}

TEST_F(ShortDoubleTest, OtherUnitTables) {
    // In this table the names after T are exponents themselves, so 2.5e20 is the figure 2.5
    // followed by the suffix e20.
    ShortDouble::SetUnit(1);
    for (const TextCase& c : std::initializer_list<TextCase>{
             {1.5e15, "1.5e15"}, {2.5e20, "2.5e20"}, {1500, "1.5K"}, {1e308, "1e308"}, {12, "12"}}) {
        EXPECT_EQ(ShortDouble(c.value).ToString(), c.text) << c.value;
    }
    // The suffixes here end with Ce at 1e66. A value of 2e69 is a thousand times beyond that, so
    // it is written out in full, 2 and 69 zeros, with the marker for values past the table. Case
    // matters: q stands for 1e15 and Q for 1e18.
    ShortDouble::SetUnit(7);
    EXPECT_EQ(ShortDouble(2e66).ToString(), "2Ce");
    EXPECT_EQ(ShortDouble(2e69).ToString(), "2" + std::string(69, '0') + "(VeryBIG)");
    EXPECT_EQ(ShortDouble(1.5e15).ToString(), "1.5q");
    EXPECT_EQ(ShortDouble(1.5e18).ToString(), "1.5Q");
}

TEST_F(ShortDoubleTest, SuffixTablesAreBuiltAsDescribed) {
    const auto& u0 = ShortDouble::Unit0::Units();
    ASSERT_EQ(u0.size(), 120u);
    // Row n stands for the exponent 3n. Two-letter names start at row 5, and each first letter
    // begins with its own double: aa to az fills rows 5 to 30, bb to bz rows 31 to 55, cc to cz
    // rows 56 to 79. A name such as ba therefore does not occur.
    const std::pair<std::size_t, const char*> rows[] = {{0, ""},    {4, "t"},   {5, "aa"},  {30, "az"},  {31, "bb"},
                                                        {55, "bz"}, {56, "cc"}, {80, "dd"}, {103, "ee"}, {119, "eu"}};
    for (const auto& [row, name] : rows) {
        EXPECT_EQ(u0[row].name, name) << row;
        EXPECT_EQ(u0[row].exponent, static_cast<int>(row) * 3) << row;
    }
    for (const auto& unit : u0) {
        EXPECT_NE(unit.name, "ba");
    }
    const auto& u1 = ShortDouble::Unit1::Units();
    // From row 5 on the exponent grows by one per row instead of three, so it is the row plus 10:
    // row 303 has exponent 313. The size is asserted first because the lines below index up to the
    // last row.
    ASSERT_EQ(u1.size(), 304u);
    EXPECT_EQ(u1[4].name, "T");
    EXPECT_EQ(u1[4].exponent, 12);
    EXPECT_EQ(u1[5].name, "e15");
    EXPECT_EQ(u1[303].name, "e313");
    EXPECT_EQ(u1[303].exponent, 313);
    const auto& u2 = ShortDouble::Unit2::Units();
    ASSERT_EQ(u2.size(), 23u);
    EXPECT_EQ(u2[22].name, "Ce");
    EXPECT_EQ(u2[22].exponent, 66);
    EXPECT_EQ(ShortDouble::Unit0::Infinity().name, "(VeryBIG)");
}

TEST_F(ShortDoubleTest, ArithmeticAndComparisonsAreThoseOfDoubles) {
    ShortDouble gold = 10;
    gold += 5;
    // Mixes int, float and ShortDouble operands: 2 * 15 - 1 + 0.5 = 29.5.
    gold = 2 * gold - ShortDouble(1) + 0.5f;
    EXPECT_EQ(gold.Value(), 29.5);
    EXPECT_TRUE(gold > 29 && gold >= 29.5 && gold < ShortDouble(30) && 29 <= gold);
    const double asDouble = gold;
    EXPECT_EQ(asDouble, 29.5);

    // The division is done in floating point even with an integer zero on the right, so it gives
    // infinity instead of failing.
    const ShortDouble infinite = ShortDouble(1) / 0;
    EXPECT_TRUE(std::isinf(infinite.Value()));
    EXPECT_EQ(infinite.ToString(), "Infinity or NaN");
    const ShortDouble nan = ShortDouble(0) / 0;
    // With NaN each of these operators is false, even against itself; CompareTo and Equals behave
    // differently, as the order test shows.
    EXPECT_FALSE(nan < 1 || nan > 1 || nan <= 1 || nan >= 1 || nan < nan);

    EXPECT_EQ(ShortDouble::Max(1, 2).Value(), 2);
    EXPECT_EQ(ShortDouble::Min(1, 2).Value(), 1);
    EXPECT_EQ(ShortDouble::Max(nan, 1).Value(), 1);  // a > b is false with NaN, so b
    EXPECT_EQ(ShortDouble::Clamp(5, 0, 3).Value(), 3);
    EXPECT_EQ(ShortDouble::Clamp(-1, 0, 3).Value(), 0);
    EXPECT_EQ(ShortDouble(2).Pow(10).Value(), 1024);
    EXPECT_EQ(ShortDouble(-1.5).Floor().Value(), -2);
    EXPECT_EQ(ShortDouble(-1.5).Ceiling().Value(), -1);
}

TEST_F(ShortDoubleTest, RoundingAndNarrowing) {
    // Round sends ties to the even neighbour, 2.5 to 2 and 3.5 to 4, unlike ToString, where ties
    // go away from zero.
    const std::pair<double, double> rounds[] = {{0.5, 0},   {1.5, 2}, {2.5, 2},  {3.5, 4},
                                                {-2.5, -2}, {2.4, 2}, {-2.6, -3}};
    for (const auto& [value, rounded] : rounds) {
        EXPECT_EQ(ShortDouble(value).Round().Value(), rounded) << value;
    }
    // AsInt cuts off the fraction towards zero, stops at the ends of the int range instead of
    // wrapping, and turns NaN into 0.
    const std::pair<double, std::int32_t> ints[] = {
        {3.9, 3},
        {-3.9, -3},
        {2147483647.0, std::numeric_limits<std::int32_t>::max()},
        {1e10, std::numeric_limits<std::int32_t>::max()},
        {-1e10, std::numeric_limits<std::int32_t>::min()},
        {kInf, std::numeric_limits<std::int32_t>::max()},
        {-kInf, std::numeric_limits<std::int32_t>::min()},
        {kNaN, 0},
    };
    for (const auto& [value, asInt] : ints) {
        EXPECT_EQ(ShortDouble(value).AsInt(), asInt) << value;
    }
    // True compares with a threshold of about 0.3, not with zero, and 0.3 itself does not pass;
    // AsBool takes the threshold from the caller.
    EXPECT_FALSE(ShortDouble(0.3).True());
    EXPECT_TRUE(ShortDouble(0.31).True());
    EXPECT_TRUE(ShortDouble(2).AsBool(1.5f));
    EXPECT_EQ(ShortDouble(0.1).AsFloat(), 0.1f);
}

TEST_F(ShortDoubleTest, OrderEqualityAndHash) {
    const ShortDouble nan(kNaN);
    // CompareTo gives a total order for sorting: NaN comes before numbers and equals itself.
    EXPECT_EQ(nan.CompareTo(1), -1);
    EXPECT_EQ(ShortDouble(1).CompareTo(nan), 1);
    EXPECT_EQ(nan.CompareTo(nan), 0);
    EXPECT_EQ(ShortDouble(-0.0).CompareTo(0.0), 0);
    EXPECT_EQ(ShortDouble(1).CompareTo(2), -1);
    EXPECT_TRUE(nan.Equals(nan));
    EXPECT_FALSE(ShortDouble(1).Equals(2));
    // Values that count as equal must hash alike, so both zeros share a hash, and so do NaNs of
    // either sign.
    EXPECT_EQ(ShortDouble(0.0).GetHashCode(), ShortDouble(-0.0).GetHashCode());
    EXPECT_EQ(nan.GetHashCode(), ShortDouble(-kNaN).GetHashCode());
    EXPECT_NE(ShortDouble(1).GetHashCode(), ShortDouble(2).GetHashCode());
}

TEST(SVectorTest, CopyTheEngineVectorsUnchanged) {
    const SVector2 v2(Engine::Vector2(1.5f, -2.0f));
    EXPECT_EQ(v2, SVector2(1.5f, -2.0f));
    // Converts back implicitly, which lets a twin stand wherever an engine vector is expected.
    const Engine::Vector2 back2 = v2;
    EXPECT_EQ(back2.y, -2.0f);
    const SVector3 v3(Engine::Vector3(1, 2, 3));
    const Engine::Vector3 back3 = v3;
    EXPECT_EQ(back3.x, 1.0f);
    EXPECT_EQ(back3.z, 3.0f);
}

}  // namespace
}  // namespace Kelvane::DataType
