#include <gtest/gtest.h>

#include "engine/text/Utf8.h"

namespace Engine::Utf8 {
namespace {

TEST(Utf8Test, EachMaximalSubpartBecomesOneReplacement) {
    const std::string r = "\xef\xbf\xbd";
    struct Case {
        std::string text;
        std::size_t firstInvalid;
        std::string replaced;
    };
    const Case cases[] = {
        {"", kValid, ""},
        {"caf\xc3\xa9 \xe2\x82\xac \xf0\x9f\x98\x80 \xf4\x8f\xbf\xbf", kValid,
         "caf\xc3\xa9 \xe2\x82\xac \xf0\x9f\x98\x80 \xf4\x8f\xbf\xbf"},
        {"a\xff"
         "b",
         1, "a" + r + "b"},
        {"\xe2\x82", 0, r},  // cut at the end
        {"\xe2\x82"
         "a",
         0, r + "a"},                            // cut by the next character
        {"\xf0\x9f\x98", 0, r},                  // a cut four-byte sequence is one subpart
        {"\xc0\xaf", 0, r + r},                  // overlong: C0 never starts a sequence
        {"\xe0\x80\x9f", 0, r + r + r},          // overlong three-byte form
        {"\xed\xa0\x80", 0, r + r + r},          // a surrogate
        {"\xf4\x90\x80\x80", 0, r + r + r + r},  // above U+10FFFF
        {"\x80\xbf", 0, r + r},                  // lone continuation bytes
        {"ok\xc2", 2, "ok" + r},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(FirstInvalidByte(c.text), c.firstInvalid) << c.replaced;
        EXPECT_EQ(ReplaceInvalid(c.text), c.replaced);
        EXPECT_EQ(FirstInvalidByte(ReplaceInvalid(c.text)), kValid);
    }
}

}  // namespace
}  // namespace Engine::Utf8
