/*
 * Checks which paths a playlist line may stand for, given the playlist's folder, and the
 * conversion from Windows-1252 to UTF-8. Tables of lines go through one helper that compares the
 * whole list of candidates, so their order counts as well as their content. The tables of paths
 * differ between Windows and other systems; blank lines and the conversion are tested on both.
 */
#include "playlists/playlist_lines.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace mubo;

namespace {

using Paths = std::vector<std::string>;

struct Case {
    const char* name;
    std::string line;
    Paths paths;
};

// An empty expected list means that the line names no song.
void check(const std::string& folder, std::initializer_list<Case> cases)
{
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(m3u::pathsNamedBy(c.line, folder), c.paths);
    }
}

} // namespace

TEST(PlaylistLines, BlankLinesAndCommentsNameNoSong)
{
    check("/home/me/Lists", {
        {"empty", "", {}},
        {"spaces and tabs", " \t ", {}},
        {"header", "#EXTM3U", {}},
        {"extended information", "#EXTINF:354,Queen - Bohemian Rhapsody", {}},
    });
}

#ifndef _WIN32

TEST(PlaylistLines, ALineIsTriedAsItStandsAndThenAsThePathItNames)
{
    // This path is already in its final form, so it is expected once: the cleaned-up path is
    // listed only when it differs from the line.
    const std::string song = "/home/me/Music/Queen - Opera - Bohemian Rhapsody.mp3";
    // The folder has three parts, so of four leading ".." three use them up and the fourth stays
    // at "/". The percent in "100%.mp3" has no two hex digits after it and is kept. %C3%B6 decodes
    // to valid UTF-8 and adds no more, but %E9 does not, so the path read as Windows-1252 follows
    // as a third candidate. A relative line that is not UTF-8 gives four: raw, raw in the folder,
    // converted, converted in the folder.
    check("/home/me/Lists", {
        {"a path as the song list stores it", song, {song}},
        {"dots and doubled separators taken out", "/home/me/Music/./Rock//../Queen - Opera - Bohemian Rhapsody.mp3",
         {"/home/me/Music/./Rock//../Queen - Opera - Bohemian Rhapsody.mp3", song}},
        {"relative to the playlist's folder", "Rock/Queen - Live.mp3",
         {"Rock/Queen - Live.mp3", "/home/me/Lists/Rock/Queen - Live.mp3"}},
        {"beside the playlist", "./Queen - Live.mp3", {"./Queen - Live.mp3", "/home/me/Lists/Queen - Live.mp3"}},
        {"up from the playlist's folder", "../Music/Queen - Opera - Bohemian Rhapsody.mp3",
         {"../Music/Queen - Opera - Bohemian Rhapsody.mp3", song}},
        {"never above the root", "../../../../Queen - Live.mp3", {"../../../../Queen - Live.mp3", "/Queen - Live.mp3"}},
        {"a colon is no URL", "Queen: Live/Intro.mp3", {"Queen: Live/Intro.mp3", "/home/me/Lists/Queen: Live/Intro.mp3"}},
        {"a file URL", "file:///home/me/Music/Queen%20-%20Opera%20-%20Bohemian%20Rhapsody.mp3",
         {"file:///home/me/Music/Queen%20-%20Opera%20-%20Bohemian%20Rhapsody.mp3", song}},
        {"localhost, the scheme in capitals, a stray percent", "FILE://localhost/home/me/100%.mp3",
         {"FILE://localhost/home/me/100%.mp3", "/home/me/100%.mp3"}},
        {"UTF-8 escapes", "file:///m/Bj%C3%B6rk%20-%20J%C3%B3ga.mp3",
         {"file:///m/Bj%C3%B6rk%20-%20J%C3%B3ga.mp3", "/m/Bj\xC3\xB6rk - J\xC3\xB3ga.mp3"}},
        {"single-slash form", "file:/m/a.mp3", {"file:/m/a.mp3", "/m/a.mp3"}},
        {"Windows-1252 escapes", "file:///m/Beyonc%E9%20-%20Halo.mp3",
         {"file:///m/Beyonc%E9%20-%20Halo.mp3", "/m/Beyonc\xE9 - Halo.mp3", "/m/Beyonc\xC3\xA9 - Halo.mp3"}},
        {"a file of another machine", "file://server/share/a.mp3", {"file://server/share/a.mp3"}},
        {"a stream", "http://radio.example/live.mp3", {"http://radio.example/live.mp3"}},
        {"Windows-1252 bytes, the raw bytes first", "/m/Beyonc\xE9 - Halo.mp3",
         {"/m/Beyonc\xE9 - Halo.mp3", "/m/Beyonc\xC3\xA9 - Halo.mp3"}},
        {"Windows-1252 and relative: the folder stays as it is", "Beyonc\xE9 - Halo.mp3",
         {"Beyonc\xE9 - Halo.mp3", "/home/me/Lists/Beyonc\xE9 - Halo.mp3", "Beyonc\xC3\xA9 - Halo.mp3",
          "/home/me/Lists/Beyonc\xC3\xA9 - Halo.mp3"}},
        {"spaces belong to the path", " a.mp3 ", {" a.mp3 ", "/home/me/Lists/ a.mp3 "}},
    });
    // The root already ends in a separator, so joining must not give "//a.mp3".
    check("/", {{"beside a playlist in the root", "a.mp3", {"a.mp3", "/a.mp3"}}});
    // Only the line is converted: \xE9 becomes \xC3\xA9 while the folder's \xC3\xBA stays.
    // Converting the joined path would turn those two bytes into four.
    check("/home/m\xC3\xBAsica", {{"a folder in UTF-8 and a line in Windows-1252", "caf\xE9.mp3",
                                   {"caf\xE9.mp3", "/home/m\xC3\xBAsica/caf\xE9.mp3", "caf\xC3\xA9.mp3",
                                    "/home/m\xC3\xBAsica/caf\xC3\xA9.mp3"}}});
}

#else

TEST(PlaylistLines, ALineIsTriedAsItStandsAndThenAsThePathItNamesOnWindows)
{
    // A line with a single leading backslash takes its drive, C:, from the playlist's folder.
    // Unlike on other systems, a host in a file URL gives a share path, and ".." stops at
    // \\server\share as at a root.
    check("C:\\Users\\me\\Lists", {
        {"a path as the song list stores it", "C:\\Music\\a.mp3", {"C:\\Music\\a.mp3"}},
        {"forward slashes", "C:/Music/a.mp3", {"C:/Music/a.mp3", "C:\\Music\\a.mp3"}},
        {"relative to the playlist's folder", "Rock\\a.mp3", {"Rock\\a.mp3", "C:\\Users\\me\\Lists\\Rock\\a.mp3"}},
        {"up from the playlist's folder", "../Music/a.mp3", {"../Music/a.mp3", "C:\\Users\\me\\Music\\a.mp3"}},
        {"on the playlist's drive", "\\Music\\a.mp3", {"\\Music\\a.mp3", "C:\\Music\\a.mp3"}},
        {"a file URL", "file:///C:/Music/a%20b.mp3", {"file:///C:/Music/a%20b.mp3", "C:\\Music\\a b.mp3"}},
        {"a file URL of a share", "file://server/share/a.mp3",
         {"file://server/share/a.mp3", "\\\\server\\share\\a.mp3"}},
        {"a share never climbed out of", "\\\\server\\share\\..\\a.mp3",
         {"\\\\server\\share\\..\\a.mp3", "\\\\server\\share\\a.mp3"}},
    });
}

#endif

TEST(PlaylistLines, Windows1252ReadsAsUtf8)
{
    // \xE9 is U+00E9 and takes two bytes; \x80 is the euro sign U+20AC and takes three. A byte
    // without a character becomes the control code of the same number: \x81 gives U+0081, written
    // \xC2\x81.
    const std::pair<std::string, std::string> cases[] = {
        {"abc", "abc"},
        {"caf\xE9", "caf\xC3\xA9"},
        {"\x80", "\xE2\x82\xAC"},
        {"\x93quoted\x94", "\xE2\x80\x9Cquoted\xE2\x80\x9D"},
        {"\x9F\xFF", "\xC5\xB8\xC3\xBF"},
        {"\x81\x8D", "\xC2\x81\xC2\x8D"}, // undefined in the code page
    };
    for (const auto& [bytes, utf8] : cases) EXPECT_EQ(m3u::utf8FromWindows1252(bytes), utf8) << bytes;
}
