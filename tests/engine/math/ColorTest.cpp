/*
 * Checks how colours pass between floats, bytes and HTML text. Parsed text lands in a float Color,
 * which is narrowed to Color32 so that bytes can be compared exactly; the way back writes hex
 * digits without the leading #. The last test covers named constants and arithmetic, which works
 * per component with alpha included.
 */
#include <gtest/gtest.h>

#include <string>

#include "engine/math/Color.h"
#include "engine/math/Color32.h"
#include "engine/math/HtmlColor.h"
#include "tests/engine/math/MathTestSupport.h"

using Engine::Color;
using Engine::Color32;

TEST(ColorTest, ParseHtmlColorReadsHexAndNames) {
    const struct {
        const char* text;
        Color32 expected;
    } valid[] = {
        {"#2F822D", {0x2F, 0x82, 0x2D, 0xFF}}, {"#2f822d", {0x2F, 0x82, 0x2D, 0xFF}},
        {"#FF000080", {0xFF, 0, 0, 0x80}},     {"#00000000", {0, 0, 0, 0}},
        {"red", {0xFF, 0, 0, 0xFF}},           {"Grey", {0x80, 0x80, 0x80, 0xFF}},
        {"gray", {0x80, 0x80, 0x80, 0xFF}},    {"orange", {0xFF, 0xA5, 0, 0xFF}},
    };
    for (const auto& c : valid) {
        Color color;
        ASSERT_TRUE(Engine::ParseHtmlColor(c.text, color)) << c.text;
        EXPECT_EQ(Color32(color), c.expected) << c.text;
    }
    for (const char* text : {"", "#", "#12345", "#1234567", "#GG0000", "#12345G78", "2F822D", "nocolor", "red "}) {
        // Starting from a known colour shows that a failed parse leaves the output untouched. The
        // inputs have a wrong digit count, a non-hex digit, no #, an unknown name or a trailing
        // space.
        Color color(0.1f, 0.2f, 0.3f, 0.4f);
        EXPECT_FALSE(Engine::ParseHtmlColor(text, color)) << text;
        EXPECT_EQ(color, Color(0.1f, 0.2f, 0.3f, 0.4f)) << text;
    }
}

TEST(ColorTest, HtmlStringsAndByteConversionRoundAndClamp) {
    // 0.5 * 255 is 127.5, which rounds to 128 or 80 in hex.
    EXPECT_EQ(Engine::ToHtmlStringRGB(Color(1, 0.5f, 0, 0.2f)), "FF8000");
    EXPECT_EQ(Engine::ToHtmlStringRGBA(Color(1, 0.5f, 0, 0.2f)), "FF800033");
    // Components are clamped to 0..1 before scaling, so 2 gives FF and -1 gives 00; 0.999 * 255 is
    // 254.7 and rounds to FF.
    EXPECT_EQ(Engine::ToHtmlStringRGBA(Color(2, -1, 0.999f, 1)), "FF00FFFF");
    Color parsed;
    // These components are 51, 102, 153 and 204 out of 255, so a trip through bytes loses nothing.
    ASSERT_TRUE(Engine::ParseHtmlColor("#" + Engine::ToHtmlStringRGBA(Color(0.2f, 0.4f, 0.6f, 0.8f)), parsed));
    EXPECT_EQ(parsed, Color(0.2f, 0.4f, 0.6f, 0.8f));

    EXPECT_EQ(Color32(Color(1, 0, 0.5f, 1)), Color32(255, 0, 128, 255));
    const Color back = Color32(51, 102, 153, 204);
    EXPECT_EQ(back, Color(0.2f, 0.4f, 0.6f, 0.8f));
}

TEST(ColorTest, NamedColoursAndArithmetic) {
    EXPECT_EQ(Color::yellow(), Color(1, 0.92156863f, 0.015686275f, 1));
    EXPECT_EQ(Color::grey(), Color(0.5f, 0.5f, 0.5f, 1));
    EXPECT_EQ(Color::clear().a, 0.0f);
    EXPECT_EQ(Color::Lerp(Color::black(), Color::white(), 0.25f), Color(0.25f, 0.25f, 0.25f, 1));
    EXPECT_EQ(Color::Lerp(Color::black(), Color::white(), 3.0f), Color::white());
    EXPECT_EQ(Color::white() * Color(0.5f, 0.2f, 1, 0.5f), Color(0.5f, 0.2f, 1, 0.5f));
    // Alpha takes part too: 1 + 1 - 1 leaves the 1 that magenta needs.
    EXPECT_EQ(Color::red() + Color::blue() - Color(0, 0, 0, 1), Color::magenta());
    EXPECT_EQ(Color::gray() * 2.0f / 4.0f, Color(0.25f, 0.25f, 0.25f, 0.5f));
    EXPECT_NE(Color::red(), Color(0.99f, 0, 0, 1));
}
