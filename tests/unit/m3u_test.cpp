/*
 * Checks writing and reading playlists as M3U text: paths are joined with line ends, entries are
 * turned into paths through a song index, and bytes are split into lines again. The expected text
 * for entries is built with the same encoder that the first test pins to literal bytes.
 */
#include "library/song_index.h"
#include "playlists/m3u.h"

#include <gtest/gtest.h>

using namespace mubo;

TEST(M3uWriting, OnePathALineEachEndedByCrLf)
{
    EXPECT_EQ(m3u::encode({}), "");
    EXPECT_EQ(m3u::encode({"/m/a b.mp3", "/m/c.mp3"}), "/m/a b.mp3\r\n/m/c.mp3\r\n");
}

TEST(M3uWriting, EachEntryGivesItsOwnSongOrElseEveryRecordOfItsTextInSongListOrder)
{
    const SongIndex index(songlist::encode({{"/x/A - One.mp3", "A", "Don't know!", " One.mp3"},
                           {"/y/B - Two.mp3", "B", "Don't know!", " Two.mp3"},
                           {"/z/C - One.mp3", "C", "Don't know!", " One.mp3"}}));
    // With an empty second field the text decides: " One" gives both /x and /z, "unknown" gives
    // nothing, and the repeated " Two" is written twice.
    EXPECT_EQ(m3u::playlistOf({{" Two", ""}, {" One", ""}, {"unknown", ""}, {" Two", ""}}, index),
              m3u::encode({"/y/B - Two.mp3", "/x/A - One.mp3", "/z/C - One.mp3", "/y/B - Two.mp3"}));
    // A path picks one record out of several with the same text, and here the entries' order wins
    // over the song list's.
    EXPECT_EQ(m3u::playlistOf({{" One", "/z/C - One.mp3"}, {" Two", "/y/B - Two.mp3"}, {" One", "/x/A - One.mp3"}},
                              index),
              m3u::encode({"/z/C - One.mp3", "/y/B - Two.mp3", "/x/A - One.mp3"}));
    EXPECT_EQ(m3u::playlistOf({}, index), "");
}

TEST(M3uReading, AcceptsTheLineEndsAndMarkOfOtherPrograms)
{
    using Lines = std::vector<std::string_view>;
    // In the mixed case \r\n is one line end but \n\r is two, which puts an empty line between /d
    // and /e.
    struct Case {
        const char* name;
        std::string bytes;
        Lines lines;
    } cases[] = {
        {"crlf", "/a\r\n/b\r\n", {"/a", "/b"}},
        {"lf", "/a\n/b\n", {"/a", "/b"}},
        {"cr", "/a\r/b\r", {"/a", "/b"}},
        {"mixed line ends", "/a\r\n/b\n/c\r/d\n\r/e", {"/a", "/b", "/c", "/d", "", "/e"}},
        {"no end on the last line", "/a\r\n/b", {"/a", "/b"}},
        {"byte-order mark", "\xEF\xBB\xBF/a\r\n", {"/a"}},
        {"blank lines kept for the caller to skip", "/a\n\n/b\r\n\r\n", {"/a", "", "/b", ""}},
        {"empty", "", {}},
        {"mark only on the first line", "/a\n\xEF\xBB\xBF/b\n", {"/a", "\xEF\xBB\xBF/b"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(m3u::lines(c.bytes), c.lines);
    }
}
