#include "platform/text_index.h"

#include <algorithm>

#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace mubo;

namespace {

// The texts stand in a vector the table does not own; each new one is
// appended as the owner of a table does.
struct Owner {
    std::vector<std::string> texts;
    TextIndex index;
    auto textOf() const
    {
        return [this](std::uint32_t i) { return std::string_view(texts[i]); };
    }
    std::uint32_t add(const std::string& text)
    {
        const auto next = static_cast<std::uint32_t>(texts.size());
        const std::uint32_t at = index.insert(text, next, textOf());
        if (at == next) texts.push_back(text);
        return at;
    }
    std::uint32_t find(std::string_view text) const { return index.find(text, textOf()); }
};

} // namespace

TEST(TextIndex, AnEqualTextKeepsTheFirstPosition)
{
    Owner o;
    EXPECT_EQ(o.add("Band"), 0u);
    EXPECT_EQ(o.add("BAND"), 1u); // letter case counts: the texts are bytes
    EXPECT_EQ(o.add("Band"), 0u);
    EXPECT_EQ(o.add(""), 2u);
    EXPECT_EQ(o.add(std::string("a\0b", 3)), 3u);
    EXPECT_EQ(o.texts.size(), 4u);
    EXPECT_EQ(o.find("BAND"), 1u);
    EXPECT_EQ(o.find(""), 2u);
    EXPECT_EQ(o.find(std::string_view("a\0b", 3)), 3u);
    EXPECT_EQ(o.find("a"), TextIndex::kNone);
    EXPECT_EQ(o.find("Band "), TextIndex::kNone);
}

TEST(TextIndex, EveryTextIsFoundAfterTheTableGrows)
{
    Owner o;
    for (int i = 0; i < 5000; ++i) ASSERT_EQ(o.add("artist " + std::to_string(i)), static_cast<std::uint32_t>(i));
    for (int i = 0; i < 5000; ++i) ASSERT_EQ(o.find("artist " + std::to_string(i)), static_cast<std::uint32_t>(i));
    EXPECT_EQ(o.find("artist 5000"), TextIndex::kNone);
    EXPECT_EQ(o.index.size(), 5000u);
}

// Paths of one length and one ending look alike at a glance; only the whole text tells them apart.
TEST(TextIndex, TextsAlikeAtTheEndAreTold)
{
    Owner o;
    o.index.reserve(4);
    EXPECT_EQ(o.add("/a/Band - Intro.mp3"), 0u);
    EXPECT_EQ(o.add("/b/Band - Intro.mp3"), 1u);
    EXPECT_EQ(o.find("/b/Band - Intro.mp3"), 1u);
    EXPECT_EQ(o.find("/c/Band - Intro.mp3"), TextIndex::kNone);
    EXPECT_EQ(o.find("/a/Band - Intro.mp"), TextIndex::kNone);
}

TEST(TextIndex, ClearForgetsEveryText)
{
    Owner o;
    o.index.reserve(100);
    o.add("one");
    o.add("two");
    o.index.clear();
    o.texts.clear();
    EXPECT_EQ(o.find("one"), TextIndex::kNone);
    EXPECT_EQ(o.add("two"), 0u);
    EXPECT_EQ(o.find("two"), 0u);
}

// Every byte counts, in every chain and in the last 16 bytes: a table keyed
// by paths that share long beginnings must not find them all in one place.
TEST(TextIndex, TheHashTakesEveryByteAndTheLength)
{
    for (std::size_t length = 0; length <= 160; ++length) {
        SCOPED_TRACE(length);
        const std::string text(length, 'a');
        EXPECT_NE(hashText(text), hashText(text + '\0'));
        for (std::size_t at = 0; at < length; ++at) {
            std::string other = text;
            other[at] = 'b';
            ASSERT_NE(hashText(other), hashText(text)) << at;
        }
    }
}

// Paths of one folder that differ only in a number spread over the table's
// slots as random values would: about 60 % of the slots get one.
TEST(TextIndex, PathsAlikeSpreadOverTheSlots)
{
    constexpr std::size_t kSlots = 1 << 15, kPaths = 30000;
    for (const char* folder : {"/media/music/Artist - Album", "/m", "/home/someone/Music/A rather long folder name/CD 1"}) {
        SCOPED_TRACE(folder);
        std::vector<bool> used(kSlots);
        for (std::size_t i = 0; i < kPaths; ++i) {
            const std::string path = std::string(folder) + "/Artist - Album - Track " + std::to_string(i) + ".mp3";
            used[hashText(path) % kSlots] = true;
        }
        EXPECT_GT(std::count(used.begin(), used.end(), true), static_cast<std::ptrdiff_t>(kSlots * 55 / 100));
    }
}
