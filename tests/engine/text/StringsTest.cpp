/*
 * Pins how Split, Join and ToUpper treat empty pieces, an empty list and bytes outside ASCII.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/text/Strings.h"

namespace Engine::Strings {
namespace {

TEST(StringsTest, SplitKeepsEmptyPieces) {
    using Pieces = std::vector<std::string>;
    EXPECT_EQ(Split("stage_3", '_'), (Pieces{"stage", "3"}));
    EXPECT_EQ(Split("a__b_", '_'), (Pieces{"a", "", "b", ""}));
    EXPECT_EQ(Split("", '_'), (Pieces{""}));
    EXPECT_EQ(Split("plain", '_'), (Pieces{"plain"}));
}

TEST(StringsTest, JoinAndUpperCase) {
    const std::vector<std::string> pieces{"a", "", "b"};
    EXPECT_EQ(Join(pieces, ", "), "a, , b");
    EXPECT_EQ(Join({}, ", "), "");
    // The bytes C3 A9 form one UTF-8 letter and must pass through unchanged while the ASCII
    // letters are raised.
    EXPECT_EQ(ToUpper("Iron Sword x2 \xC3\xA9"), "IRON SWORD X2 \xC3\xA9");
}

}  // namespace
}  // namespace Engine::Strings
