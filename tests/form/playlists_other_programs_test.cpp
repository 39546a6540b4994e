// Playlists written by other programs, opened with the user's Open command.
//
// One fixture folder a form: the playlist at its place in the folder;
// "songs.txt", the files of the song list, one a line (a relative path lies
// in the folder); "final.txt", the final list the Open command builds; and
// "message.txt", the one message it shows, "{playlist}" standing for the
// playlist's path. Without "final.txt" the lists stay as they were. Where
// Windows, which takes file names in any letter case for one, opens the
// playlist otherwise, "on-windows" holds what it shows instead.

#include "tests/form/playlists_fixture.h"

#include <algorithm>
#include <filesystem>

using namespace mubo;
using namespace mubo::test;

namespace {

// The fixture's folder made again in the temporary folder, and the program
// started on its song list.
struct OtherProgramsPlaylist : Playlists {
    OtherProgramsPlaylist(const std::string& name, const std::string& playlistPlace)
        : Playlists(NotStarted{}), fixture(fixturePath(name)), folder(joinPath(root.path(), name)),
          playlist(joinPath(folder, nativePath(playlistPlace)))
    {
        writeBytes(playlist, readBytes(fixture + "/" + playlistPlace));
        Texts songs;
        for (const std::string& song : linesOf(readBytes(fixture + "/songs.txt")))
            songs.push_back(isSeparator(song.front()) ? song : joinPath(folder, nativePath(song)));
        startOn(songs);
    }
    bool has(const std::string& file) const { return fileExists(outcome + "/" + file); }
    Texts expected(const std::string& file) const { return linesOf(readBytes(outcome + "/" + file)); }
    std::string expectedMessage() const
    {
        std::string text = expected("message.txt").front();
        const std::string mark = "{playlist}";
        return text.replace(text.find(mark), mark.size(), playlist);
    }
    void open()
    {
        dialogs.files.push_back(playlist);
        user.click(form.Picture3);
        user.click(form.Command3);
    }

    const std::string fixture, folder, playlist;
    // Where the files of what the Open command shows are.
    const std::string windowsOutcome = fixture + "/on-windows";
    const std::string outcome =
        kFileNamesIgnoreCase && std::filesystem::is_directory(windowsOutcome) ? windowsOutcome : fixture;
};

// What the user has built before the Open: the first artist ticked, and its
// first song on the final list.
struct Built {
    Texts final, scratch, ticked;
    bool operator==(const Built&) const = default;
};

Built listsOf(const OtherProgramsPlaylist& s)
{
    return {entries(s.form.activeFinalList()), entries(s.form.List1), s.ticked()};
}

} // namespace

TEST(PlaylistOpen, PlaylistsOfOtherProgramsOpenAsTheirSongs)
{
    struct Case {
        const char* name;
        const char* playlist;
        bool posixPaths; // its URLs name Linux paths
    };
    const Case cases[] = {
        {"playlist_extended_crlf", "Lists/party.m3u", false},
        {"playlist_bom_lf", "Lists/road.m3u", false},
        {"playlist_file_urls", "Lists/urls.m3u", true},
        {"playlist_relative", "Lists/relative.m3u", false},
        {"playlist_m3u8", "Lists/nordic.m3u8", false},
        {"playlist_windows1252", "Lists/latin.m3u", false},
        {"playlist_one_missing", "Lists/missing.m3u", false},
        {"playlist_none_known", "Lists/elsewhere.m3u", false},
        {"playlist_other_case", "Lists/case.m3u", false},
        {"playlist_case_twins", "Lists/twins.m3u", false},
    };
    for (const Case& c : cases) {
#ifdef _WIN32
        if (c.posixPaths) continue;
#endif
        SCOPED_TRACE(c.name);
        OtherProgramsPlaylist s(c.name, c.playlist);
        s.user.tick(s.form.List2, 0);
        s.user.doubleClick(s.form.List1, 0);
        const Built before = listsOf(s);
        ASSERT_EQ(before.final.size(), 1u);

        Texts finalWhileTold;
        s.dialogs.whileShowing = [&] { finalWhileTold = entries(s.form.activeFinalList()); };
        s.open();

        const Texts told = s.has("message.txt") ? Texts{s.expectedMessage()} : Texts{};
        EXPECT_EQ(s.dialogs.texts(), told);
        if (s.has("final.txt")) {
            EXPECT_EQ(entries(s.form.activeFinalList()), s.expected("final.txt"));
            if (!told.empty()) {
                EXPECT_EQ(finalWhileTold, s.expected("final.txt")) << "told once the lists are filled";
            }
            EXPECT_TRUE(s.form.Picture7.visible());
        }
        else {
            EXPECT_EQ(listsOf(s), before);
            EXPECT_FALSE(s.form.Picture7.visible()) << "as after a refused playlist";
        }
    }
}

// The artists of the opened songs are ticked, and their songs fill the scratch list.
TEST(PlaylistOpen, AnOpenedM3u8TicksTheArtistsOfItsSongs)
{
    OtherProgramsPlaylist s("playlist_m3u8", "Lists/nordic.m3u8");
    s.open();
    EXPECT_EQ(s.ticked(), (Texts{"BJ\xC3\xB6RK", "SIGUR R\xC3\xB3S"}));
    EXPECT_EQ(entries(s.form.List3), (Texts{"SIGUR R\xC3\xB3S", "BJ\xC3\xB6RK"}));
    EXPECT_EQ(entries(s.form.List1), (Texts{" Hopp\xC3\xADpolla", " Army of Me"})) << "ticked in the order of the playlist";
}

// Saved again, a playlist of another program holds the song list's own paths.
TEST(PlaylistOpen, APlaylistOfRelativePathsSavesAsTheSongListsPaths)
{
    OtherProgramsPlaylist s("playlist_relative", "Lists/relative.m3u");
    s.open();
    s.dialogs.answers.push_back(Answer::No);
    s.dialogs.files.push_back(joinPath(s.folder, "again.m3u"));
    s.user.click(s.form.save);
    const auto at = [&](const char* relative) { return joinPath(s.folder, nativePath(relative)); };
    EXPECT_EQ(readBytes(joinPath(s.folder, "again.m3u")),
              crlf({at("Lists/Rock/Queen - Innuendo - The Show Must Go On.mp3"),
                    at("Music/ABBA - Arrival - Dancing Queen.mp3"), at("Lists/ABBA - Arrival - Money, Money, Money.mp3"),
                    at("Lists/ABBA - Arrival - Money, Money, Money.mp3")}));
}
