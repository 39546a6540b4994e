// Songs of one title by several artists: each row of the scratch and final
// playlists stands for the one song it was made from, so the rows of a
// shared title play, save, move and reopen as that many songs.

#include "tests/form/fileops_fixture.h"
#include "tests/form/playlists_fixture.h"
#include "playlists/m3u.h"

#include <algorithm>

using namespace mubo;
using namespace mubo::test;

namespace {

// A row's text is what follows the hyphen in the file name, leading space included; without that
// space rowsOf() would match nothing.
const std::string kHallelujah = " Hallelujah";

// Three covers of one song among seven songs of unique titles.
struct Covers : Playlists {
    // Gamma comes before Delta and Echo here but after them in kTenSongs, so a playlist that
    // merely kept this order would fail. Gamma's cover also lies in another folder than the other
    // two.
    Covers()
        : Playlists{"/m/Alpha - Hallelujah.mp3", "/m/Alpha - One.mp3",   "/m/Beta - Hallelujah.mp3",
                    "/m/Beta - Two.mp3",         "/m/Beta - Three.mp3",  "/x/Gamma - Hallelujah.mp3",
                    "/m/Gamma - Four.mp3",       "/m/Delta - Five.mp3",  "/m/Delta - Six.mp3",
                    "/m/Echo - Seven.mp3"}
    {
    }
    std::string playlist(const std::string& name) const { return joinPath(root.path(), name); }
    // Every artist ticked, then Add All: the ten songs in the final playlist.
    void buildTenRows()
    {
        user.click(form.Picture1);
        user.click(form.Command13);
        user.click(form.Picture2);
        user.click(form.Command8);
        // A failed ASSERT leaves only this helper, and the calling test carries on.
        ASSERT_EQ(form.List4.count(), 10);
    }
    // The answers are queued before the click because the command asks its questions while the
    // click runs: first a question answered No, then the file to write.
    void save(const std::string& chosen)
    {
        dialogs.answers.push_back(Answer::No);
        dialogs.files.push_back(chosen);
        user.click(form.save);
    }
    void openFile(const std::string& chosen)
    {
        dialogs.files.push_back(chosen);
        user.click(form.open);
    }
    // Rows come back in ascending order, so in a freshly built playlist the covers are rows 0, 2
    // and 8 and [1] is Beta's. Callers index the result without checking its size.
    std::vector<int> rowsOf(const ListBox& list, const std::string& text) const
    {
        std::vector<int> out;
        for (int i = 0; i < list.count(); ++i)
            if (list.text(i) == text) out.push_back(i);
        return out;
    }
    std::vector<std::string> played() const
    {
        // The play commands leave the songs they play in list.m3u, so its lines show which song
        // each row stood for. The lines are views into bytes, hence the copy into strings before
        // it goes out of scope.
        const std::string bytes = readFile("list.m3u");
        const std::vector<std::string_view> lines = m3u::lines(bytes);
        return {lines.begin(), lines.end()};
    }
};

// The songs of the ten rows in artist order, as Select all ticks them.
const Texts kTenSongs = {"/m/Alpha - Hallelujah.mp3", "/m/Alpha - One.mp3",  "/m/Beta - Hallelujah.mp3",
                         "/m/Beta - Two.mp3",         "/m/Beta - Three.mp3", "/m/Delta - Five.mp3",
                         "/m/Delta - Six.mp3",        "/m/Echo - Seven.mp3", "/x/Gamma - Hallelujah.mp3",
                         "/m/Gamma - Four.mp3"};

} // namespace

TEST(SharedTitles, TenRowsPlayAsTenSongsSaveAsTenLinesAndReopenAsTenRows)
{
    Covers s;
    s.buildTenRows();
    EXPECT_EQ(s.rowsOf(s.form.List4, kHallelujah).size(), 3u);

    s.user.click(s.form.Picture7); // play all
    EXPECT_EQ(s.played(), kTenSongs);

    const std::string first = s.playlist("covers.m3u"), second = s.playlist("again.m3u");
    s.save(first);
    // Comparing whole files rather than songs also pins the encoding and the line ends.
    EXPECT_EQ(readBytes(first), m3u::encode(kTenSongs));
    s.openFile(first);
    EXPECT_EQ(s.form.List4.count(), 10);
    s.save(second);
    EXPECT_EQ(readBytes(second), readBytes(first)) << "Save, Open, Save gives the same bytes";
    s.openFile(second);
    s.user.click(s.form.Picture7);
    EXPECT_EQ(s.played(), kTenSongs);
}

// Sorting, shuffling and the move keys carry each row's song along.
TEST(SharedTitles, EveryRowKeepsItsSongThroughSortShuffleAndMove)
{
    // Each act queues its popup choice before the right press that opens the menu. The lambdas
    // capture nothing, so they convert to plain function pointers.
    struct Case {
        const char* name;
        void (*act)(Covers&);
    } cases[] = {
        {"sort", [](Covers& s) { s.dialogs.popupChoices.push_back("sort"); s.user.press(s.form.List4, MouseButton::Right); }},
        {"shuffle",
         [](Covers& s) { s.dialogs.popupChoices.push_back("Shuffle"); s.user.press(s.form.List4, MouseButton::Right); }},
        {"shuffle, then Large reloads the window",
         [](Covers& s) {
             s.dialogs.popupChoices.push_back("Shuffle");
             s.user.press(s.form.List4, MouseButton::Right);
             s.user.click(s.form.large);
             // The rows are now shown in List6 instead of List4, which is why the checks below go
             // through activeFinalList().
             ASSERT_TRUE(s.form.List6.visible());
         }},
        {"q on the second cover, w on the last row",
         [](Covers& s) {
             s.user.focus(s.form.List4);
             focusEntry(s.user, s.form.List4, s.rowsOf(s.form.List4, kHallelujah)[1]);
             // q marks row 2, Beta's cover, and w on row 9 puts it below the last row.
             type(s.user, s.form.List4, 'q');
             focusEntry(s.user, s.form.List4, 9);
             type(s.user, s.form.List4, 'w');
             ASSERT_TRUE(s.form.List6.visible());
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Covers s;
        s.buildTenRows();
        c.act(s);
        ListBox& shown = s.form.activeFinalList();
        ASSERT_EQ(shown.count(), 10);
        // Text and item data must have moved together. This alone can't tell one cover from
        // another, as all three have the same title; the comparison of the played songs below does
        // that.
        for (int i = 0; i < shown.count(); ++i)
            EXPECT_EQ(std::string(songlist::displayText(songlist::recordFor(shown.itemData(i)).title)), shown.text(i))
                << "row " << i;
        s.user.click(s.form.Picture7);
        // A shuffle has no predictable order, so both sides are sorted. What remains is that each
        // song is played exactly once: a cover played twice in place of another would still fail.
        Texts played = s.played(), expected = kTenSongs;
        std::sort(played.begin(), played.end());
        std::sort(expected.begin(), expected.end());
        EXPECT_EQ(played, expected);
    }
}

TEST(SharedTitles, TheMoveKeysMoveTheMarkedCoverAloneAndKeepTheOthers)
{
    Covers s;
    s.buildTenRows();
    const std::vector<int> covers = s.rowsOf(s.form.List4, kHallelujah); // Alpha's, Beta's, Gamma's
    s.user.focus(s.form.List4);
    focusEntry(s.user, s.form.List4, covers[1]);
    type(s.user, s.form.List4, 'q');
    focusEntry(s.user, s.form.List4, 0);
    type(s.user, s.form.List4, 'w');
    s.user.click(s.form.Picture7);
    Texts expected = kTenSongs;
    // Beta's cover leaves index 2 and goes in at index 1, just below row 0 where w was typed. The
    // row typed on lies above the gap, so its index doesn't shift. The result starts Alpha's
    // cover, Beta's cover, Alpha's One.
    expected.erase(expected.begin() + covers[1]);
    expected.insert(expected.begin() + 1, "/m/Beta - Hallelujah.mp3");
    EXPECT_EQ(s.played(), expected);
}

// Double-click, Enter and x on the second of the three covers work on that row.
TEST(SharedTitles, TheKeysAndTheDoubleClickWorkOnTheCoverPointedAt)
{
    Covers s;
    s.buildTenRows();
    const int beta = s.rowsOf(s.form.List4, kHallelujah)[1];

    s.user.doubleClick(s.form.List4, beta);
    // Playing starts at row 2 and runs to the end, eight songs in all, without wrapping round to
    // Alpha's two.
    EXPECT_EQ(s.played(), Texts(kTenSongs.begin() + beta, kTenSongs.end())) << "from Beta's cover on";

    // Cleared so that the search below can only find a call that Enter caused, not one left by the
    // double-click.
    s.player.calls.clear();
    type(s.user, s.form.List4, '\r');
    EXPECT_NE(std::find(s.player.calls.begin(), s.player.calls.end(), "open /m/Beta - Hallelujah.mp3"),
              s.player.calls.end());

    // The focus is still on the row double-clicked, so x takes out Beta's cover and leaves nine
    // songs, the other two covers among them.
    type(s.user, s.form.List4, 'x');
    s.user.click(s.form.Picture7);
    Texts rest = kTenSongs;
    rest.erase(rest.begin() + beta);
    EXPECT_EQ(s.played(), rest);
}

TEST(SharedTitles, TheScratchRowsOfACoverAddTheirOwnSongs)
{
    Covers s;
    s.tick("GAMMA");
    s.tick("ALPHA");
    // Scratch rows follow the order of ticking, Gamma before Alpha, so the two covers are rows 0
    // and 2. The row numbers used below depend on this.
    ASSERT_EQ(entries(s.form.List1), (Texts{kHallelujah, " Four", kHallelujah, " One"}));
    s.user.doubleClick(s.form.List1, 2); // Alpha's
    type(s.user, s.form.List1, ' ');     // Space adds the focused row again
    s.user.click(s.form.List1, 0);       // Gamma's
    s.user.click(s.form.Picture2);
    s.user.click(s.form.Command1); // Add to playlist
    s.user.click(s.form.Picture7);
    // Two rows come from the double-click and Space on row 2, and the last from the button, which
    // adds the selected row 0. Adding a song again gives a second row instead of being ignored.
    EXPECT_EQ(s.played(), (Texts{"/m/Alpha - Hallelujah.mp3", "/m/Alpha - Hallelujah.mp3", "/x/Gamma - Hallelujah.mp3"}));
    s.user.press(s.form.List1, MouseButton::Middle);
    EXPECT_EQ(s.form.List1.tooltip(), "Gamma") << "the artist of the row pointed at";
}

// ---- the file commands on one of two same-title rows ----------------------

namespace {

// The two files hold different bytes, "band" and "other", so a test can tell which song it has
// after a rename or a copy, when the name no longer says so. The different lengths serve the size
// test.
struct TwoCovers : FileopsScenario {
    TwoCovers() : FileopsScenario{{"Band - Song.mp3", "band"}, {"In/Other - Song.mp3", "other"}}
    {
        music.folder("Dest");
        startSearching();
        // Ticking Band first makes it row 0, which fileOf() relies on. The check below can't show
        // this order, as both rows read the same.
        tick("BAND");
        tick("OTHER");
        EXPECT_EQ(entries(form.List1), (Texts{" Song", " Song"}));
    }
    static std::string fileOf(int row) { return row == 0 ? "Band - Song.mp3" : "In/Other - Song.mp3"; }
    // Only rows 0 and 1 make sense here, since the other row is found as 1 - row.
    static std::string otherFile(int row) { return fileOf(1 - row); }
};

} // namespace

TEST(SharedTitles, DeleteSelectedDeletesTheSongOfTheRowAlone)
{
    // Each row gets a scenario of its own, because the command changes the files on the drive.
    for (int row : {0, 1}) {
        SCOPED_TRACE(row);
        TwoCovers s;
        s.user.click(s.form.List1, row);
        // Yes confirms the deletion and No declines the new search, in the order the two questions
        // appear.
        s.dialogs.answers = {Answer::Yes, Answer::No};
        s.clickScratchButton(s.form.Command10);
        EXPECT_EQ(s.dialogs.texts(),
                  (Texts{"You are gonna have to say goodbye to the selected files! You sure ??",
                         "The Files have been deleted! Do you want to re-scan your hard drive for Mp3s? "}));
        EXPECT_FALSE(s.has(TwoCovers::fileOf(row)));
        EXPECT_EQ(s.bytesOf(TwoCovers::otherFile(row)), row == 0 ? "other" : "band");
    }
}

TEST(SharedTitles, RenameGivesTheRowsSongTheNewNameAndTakesOnlyItsRowsAway)
{
    for (int row : {0, 1}) {
        SCOPED_TRACE(row);
        TwoCovers s;
        s.user.click(s.form.List1, row);
        s.dialogs.inputs = {"New - Name"};
        s.dialogs.answers = {Answer::No};
        s.user.click(s.form.rename);
        ASSERT_EQ(s.dialogs.inputRequests.size(), 1u);
        // The suggested name is the artist without the space before the hyphen, then a hyphen,
        // then the title with its leading space: "Band - Song.mp3" gives "Band- Song".
        EXPECT_EQ(s.dialogs.inputRequests[0].defaultText, row == 0 ? "Band- Song" : "Other- Song");
        const std::string folder = row == 0 ? "" : "In/";
        // The name typed has no extension and no folder; the file keeps its .mp3 and stays where
        // it was, so the second song ends up in In/.
        EXPECT_EQ(s.bytesOf(folder + "New - Name.mp3"), row == 0 ? "band" : "other");
        EXPECT_FALSE(s.has(TwoCovers::fileOf(row)));
        EXPECT_TRUE(s.has(TwoCovers::otherFile(row)));
        ASSERT_EQ(s.form.List1.count(), 1) << "the other artist's row stays";
        // The item data identifies the song left in the list, which the text " Song" could not.
        EXPECT_EQ(s.form.List1.itemData(0), s.song(TwoCovers::otherFile(row)));
    }
}

TEST(SharedTitles, InformationShowsTheSongOfTheRow)
{
    for (int row : {0, 1}) {
        SCOPED_TRACE(row);
        TwoCovers s;
        s.user.click(s.form.List1, row);
        s.user.click(s.form.info);
        ASSERT_EQ(s.dialogs.messages.size(), 1u);
        const std::string size = row == 0 ? "4" : "5"; // "band", "other"
        // rfind with position 0 matches only at the very start, so this compares the beginning of
        // the message and leaves the rest open.
        EXPECT_EQ(s.dialogs.messages[0].text.rfind("The Selected file is  Song.mp3\r\n\r\nThe Size of the file is " + size +
                                                       " bytes\r\n",
                                                   0),
                  0u);
    }
}

TEST(SharedTitles, CopyCopiesTheSongOfTheRowAlone)
{
    for (int row : {0, 1}) {
        SCOPED_TRACE(row);
        TwoCovers s;
        s.user.click(s.form.List1, row);
        s.user.click(s.form.cop);
        s.form.Dir2.setPath(s.song("Dest"));
        s.user.click(s.form.Command6);
        // The copy lands directly in Dest: the In/ folder of the second song is not recreated
        // there.
        const std::string name = row == 0 ? "Band - Song.mp3" : "Other - Song.mp3";
        EXPECT_EQ(s.bytesOf("Dest/" + name), row == 0 ? "band" : "other");
        EXPECT_FALSE(s.has(row == 0 ? "Dest/Other - Song.mp3" : "Dest/Band - Song.mp3"));
        EXPECT_TRUE(s.dialogs.texts().empty());
    }
}
