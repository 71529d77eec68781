/*
 * Checks that fixed-width text is blank-padded and cut to size.
 */
#include "platform/FixedText.h"

#include <gtest/gtest.h>

TEST(FixedText, PadsCutsAndKeepsNul) {
    FixedText<6> name;
    EXPECT_EQ(name.Str(), "      ");
    name = "ABC";
    EXPECT_EQ(name.Str(), "ABC   ");
    name = "ABCDEFGH";
    EXPECT_EQ(name.Str(), "ABCDEF");
    // Without the explicit length 3, the view would stop at the NUL and be empty.
    name = std::string_view("\0  ", 3);
    EXPECT_EQ(name.Str(), std::string("\0     ", 6));
}
