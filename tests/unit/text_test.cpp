/*
 * Runs isValidUtf8 over a table of byte strings, each paired with the answer expected, and prints
 * the bytes when a row fails, so that the row can be told from the others.
 */
#include "platform/text.h"

#include <gtest/gtest.h>

#include <string>

using namespace mubo;

TEST(Text, Utf8IsTellingFromOtherBytes)
{
    const std::pair<std::string, bool> cases[] = {
        {"", true},
        {"plain", true},
        {"caf\xC3\xA9", true},
        {"\xF0\x9F\x8E\xB5 note", true},
        {"caf\xE9", false},               // Latin-1
        {"\xE2\x82", false},              // cut short
        {"\xC0\xAF", false},              // overlong
        {"\xED\xA0\x80", false},          // a surrogate
        {"\xF4\x90\x80\x80", false},      // above U+10FFFF
        {"\xC3\xA9\x80", false},          // a stray continuation byte
    };
    for (const auto& [bytes, utf8] : cases) EXPECT_EQ(isValidUtf8(bytes), utf8) << bytes;
}
