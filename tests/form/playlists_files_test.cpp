/*
 * Checks saving the final playlist to a file and opening one again, against real files in the
 * test's own folders. Save turns the display texts of the shown final list into paths by looking
 * them up in the song list; Open goes the other way and also ticks the artists. The dialogs are
 * scripted: a test queues answers and chosen files before the click, then reads back which
 * questions and file requests were made. The order of queued answers matters, because the question
 * about the default playlist comes ahead of any question about overwriting. Later tests repeat
 * both commands while a panel covers the lists.
 */
#include "tests/form/playlists_fixture.h"

#include <filesystem>

using namespace mubo;
using namespace mubo::test;

namespace {

// These texts are compared whole, so a changed word or space in the program's messages fails the
// tests.
const std::string kMakeDefault = "Would you like to make this the default play list ?";
const std::string kOverwrite = "There is already a file by this name. Overwrite ?";
const std::string kOnlyPlaylists = "Sorry, you can only open a playlist! Try again!";

// Songs of three artists; " Twin" stands in two folders.
struct Files : Playlists {
    // The lists show the part after the artist, with its leading space: "/m/Alpha - One.mp3"
    // appears as " One". The last song has too many dashes to yield a display text and stands for
    // that case.
    Files()
        : Playlists{"/m/Alpha - One.mp3", "/m/Beta - Two.mp3", "/one/Alpha - Twin.mp3", "/two/Beta - Twin.mp3",
                    "/m/Gamma - Three.mp3", "/m/Alpha - A - B - C.mp3"}
    {
    }
    // Playlists go directly into the root folder; files of the program itself are reached through
    // appPath, hasFile and writeFile instead.
    std::string playlist(const std::string& name) const { return joinPath(root.path(), name); }
    // Queues one answer, enough for a name not yet taken. A test that expects the overwrite
    // question has to fill the answers itself. Both queues must be filled before the click, which
    // runs the whole command.
    void save(const std::string& chosen, Answer makeDefault = Answer::No)
    {
        dialogs.answers.push_back(makeDefault);
        dialogs.files.push_back(chosen);
        user.click(form.save);
    }
    void openFile(const std::string& chosen)
    {
        dialogs.files.push_back(chosen);
        user.click(form.open);
    }
    // True when the five controls of the open final group are hidden and Picture3, which opens it,
    // is shown again.
    bool finalGroupClosed() const
    {
        for (const Control* c : std::initializer_list<const Control*>{&form.Picture6, &form.Command11, &form.Command12,
                                                                      &form.Command3, &form.Command4})
            if (c->visible()) return false;
        return form.Picture3.visible();
    }
};

} // namespace

TEST(PlaylistSave, WritesEveryMatchingPathWithCrLfAndNothingElse)
{
    Files s;
    // Each entry is looked up by its text: " Twin" matches two records and gives two lines, "
    // Unknown" matches none and gives no line, and " One" standing twice is written twice. Five
    // entries thus become five lines, though not one for one.
    fill(s.form.List4, {" Two", " Twin", " Unknown", " One", " One"});
    s.save(s.playlist("mine.m3u"));
    EXPECT_EQ(readBytes(s.playlist("mine.m3u")),
              crlf({"/m/Beta - Two.mp3", "/one/Alpha - Twin.mp3", "/two/Beta - Twin.mp3", "/m/Alpha - One.mp3",
                    "/m/Alpha - One.mp3"}));
    // The default question is the sole message, so the entry without a song was passed over
    // silently.
    ASSERT_EQ(s.dialogs.messages.size(), 1u);
    EXPECT_EQ(s.dialogs.messages[0], (Message{kMakeDefault, Buttons::YesNo, "mubo"}));
    ASSERT_EQ(s.dialogs.fileRequests.size(), 1u);
    const FileDialogRequest& asked = s.dialogs.fileRequests[0];
    EXPECT_TRUE(asked.save);
    EXPECT_EQ(asked.title, "");
    EXPECT_EQ(asked.fileName, "*.m3u");
    EXPECT_EQ(asked.filter, "");
    EXPECT_EQ(asked.initialFolder, joinPath(s.form.appFolder, ""));
    EXPECT_FALSE(s.hasFile("default.m3u"));
    EXPECT_TRUE(s.finalGroupClosed());
}

TEST(PlaylistSave, AnEmptyFinalListGivesZeroBytesAndOnYesAnEmptyDefault)
{
    Files s;
    s.save(s.playlist("empty.m3u"), Answer::Yes);
    ASSERT_TRUE(fileExists(s.playlist("empty.m3u")));
    // Zero bytes, not a lone line end. The file must still be created, and the default copied from
    // it must exist and be empty too.
    EXPECT_EQ(readBytes(s.playlist("empty.m3u")), "");
    ASSERT_TRUE(s.hasFile("default.m3u"));
    EXPECT_EQ(s.readFile("default.m3u"), "");
}

TEST(PlaylistSave, YesMakesTheSavedPlaylistTheDefaultOne)
{
    Files s;
    // An older default exists, so the check shows that Yes replaces the content and does not
    // append to it.
    s.writeFile("default.m3u", "old default\r\n");
    fill(s.form.List4, {" Three"});
    s.save(s.playlist("mine.m3u"), Answer::Yes);
    EXPECT_EQ(s.readFile("default.m3u"), crlf({"/m/Gamma - Three.mp3"}));
}

TEST(PlaylistSave, TheExtensionIsAddedUnlessTheNameEndsInItInAnyCase)
{
    // The dot counts as part of the extension: "endsm3u" gets ".m3u" added. Another extension is
    // kept and extended, so "list.mp3" becomes "list.mp3.m3u".
    const std::pair<std::string, std::string> cases[] = {
        {"name", "name.m3u"}, {"X.M3U", "X.M3U"}, {"a.m3u", "a.m3u"}, {"b.M3u", "b.M3u"},
        {"list.mp3", "list.mp3.m3u"}, {"endsm3u", "endsm3u.m3u"},
    };
    for (const auto& [chosen, written] : cases) {
        SCOPED_TRACE(chosen);
        Files s;
        fill(s.form.List4, {" One"});
        s.save(s.playlist(chosen));
        EXPECT_EQ(readBytes(s.playlist(written)), crlf({"/m/Alpha - One.mp3"}));
        // The iterator does not descend into subfolders, so it counts just what was saved beside
        // them. A stray second file such as X.M3U.m3u would raise the count to 2.
        std::size_t files = 0;
        for (const auto& e : std::filesystem::directory_iterator(s.root.path()))
            files += e.is_regular_file() ? 1 : 0;
        EXPECT_EQ(files, 1u) << "one file, no second extension";
    }
}

TEST(PlaylistSave, OverwriteNoShowsTheDialogAgainAndYesReplacesTheFile)
{
    Files s;
    writeBytes(s.playlist("taken.m3u"), "keep me\r\n");
    fill(s.form.List4, {" Two"});
    // In order: No to the default, No to overwriting, then Yes to overwriting after the second
    // dialog.
    s.dialogs.answers = {Answer::No, Answer::No, Answer::Yes};
    // The first choice lacks the extension, and no file "taken" exists. That the overwrite
    // question still comes shows that the extension is added before the program looks for an
    // existing file.
    s.dialogs.files = {s.playlist("taken"), s.playlist("taken.m3u")};
    s.user.click(s.form.Picture3);
    s.user.click(s.form.Command4);
    // The default question is asked once for the whole command, not again with the second dialog.
    EXPECT_EQ(s.dialogs.texts(), (Texts{kMakeDefault, kOverwrite, kOverwrite}));
    EXPECT_EQ(s.dialogs.fileRequests.size(), 2u);
    EXPECT_EQ(readBytes(s.playlist("taken.m3u")), crlf({"/m/Beta - Two.mp3"}));
    EXPECT_TRUE(s.finalGroupClosed());
}

TEST(PlaylistSave, OverwriteNoThenACancelLeavesTheOldFile)
{
    Files s;
    writeBytes(s.playlist("taken.m3u"), "keep me\r\n");
    fill(s.form.List4, {" Two"});
    // Yes to the default, No to overwriting. The second dialog is then cancelled, which must also
    // drop the earlier Yes.
    s.dialogs.answers = {Answer::Yes, Answer::No};
    s.dialogs.files = {s.playlist("taken.m3u"), std::nullopt};
    s.user.click(s.form.save2);
    EXPECT_EQ(readBytes(s.playlist("taken.m3u")), "keep me\r\n");
    EXPECT_FALSE(s.hasFile("default.m3u")) << "a cancel makes no copy whatever the first answer";
}

TEST(PlaylistSave, ACancelledDialogWritesNothing)
{
    // Two kinds of cancel: no name at all, and the proposed "*.m3u" coming back unchanged. The
    // second must not be taken for a file name, hence the check that no such file was made.
    for (std::optional<std::string> cancel : {std::optional<std::string>{}, std::optional<std::string>{"*.m3u"}}) {
        Files s;
        fill(s.form.List4, {" One"});
        s.dialogs.answers = {Answer::Yes};
        s.dialogs.files = {cancel};
        s.user.click(s.form.Picture3);
        s.user.click(s.form.Command4);
        EXPECT_FALSE(s.hasFile("default.m3u"));
        EXPECT_FALSE(fileExists(s.appPath("*.m3u")));
        EXPECT_TRUE(s.finalGroupClosed());
        // The question comes even though the dialog is cancelled afterwards, and no overwrite
        // question follows.
        EXPECT_EQ(s.dialogs.texts(), (Texts{kMakeDefault}));
    }
}

TEST(PlaylistSave, AFailedWriteKeepsTheOldFileAndTellsTheUser)
{
    Files s;
    const std::string target = s.playlist("taken.m3u");
    writeBytes(target, "keep me\r\n");
    s.writeFile("default.m3u", "old default\r\n");
    s.fs.unwritable = {target};
    fill(s.form.List4, {" One"});
    s.dialogs.answers = {Answer::Yes, Answer::Yes};
    s.dialogs.files = {target};
    s.user.click(s.form.save);
    EXPECT_EQ(readBytes(target), "keep me\r\n");
    EXPECT_EQ(s.readFile("default.m3u"), "old default\r\n") << "nothing is copied after a failed save";
    // The default question, the overwrite question and the failure, in this order; the third has
    // to name the file.
    ASSERT_EQ(s.dialogs.messages.size(), 3u);
    EXPECT_NE(s.dialogs.messages[2].text.find(target), std::string::npos) << s.dialogs.messages[2].text;
}

TEST(PlaylistSave, ADefaultThatCannotBeReplacedIsNamedAndTheSaveStands)
{
    Files s;
    s.writeFile("default.m3u", "old default\r\n");
    // Here the playlist can be written and just the copy fails. The saved file must stay, and the
    // second message names the default, not the playlist.
    s.fs.unwritable = {s.appPath("default.m3u")};
    fill(s.form.List4, {" One"});
    s.save(s.playlist("mine.m3u"), Answer::Yes);
    EXPECT_EQ(readBytes(s.playlist("mine.m3u")), crlf({"/m/Alpha - One.mp3"}));
    EXPECT_EQ(s.readFile("default.m3u"), "old default\r\n");
    ASSERT_EQ(s.dialogs.messages.size(), 2u);
    EXPECT_NE(s.dialogs.messages[1].text.find(s.appPath("default.m3u")), std::string::npos);
}

TEST(PlaylistSave, SavingOverTheDefaultItselfWritesItOnce)
{
    Files s;
    s.writeFile("default.m3u", "old default\r\n");
    fill(s.form.List4, {" Three"});
    s.dialogs.answers = {Answer::Yes, Answer::Yes};
    // The chosen file and the default are the same path. The two questions are the complete list
    // of messages, so making the file the default of itself reports no error.
    s.dialogs.files = {s.appPath("default.m3u")};
    s.user.click(s.form.save);
    EXPECT_EQ(s.readFile("default.m3u"), crlf({"/m/Gamma - Three.mp3"}));
    EXPECT_EQ(s.dialogs.texts(), (Texts{kMakeDefault, kOverwrite}));
}

TEST(PlaylistSave, AMissingSongListIsToldAndNothingIsWritten)
{
    Files s;
    // Removed after the start, when the form has already read it. The message shows that Save
    // needs the file again at the moment of saving and does not rely on what is on screen.
    std::filesystem::remove(s.appPath("mubo.kel"));
    fill(s.form.List4, {" One"});
    s.save(s.playlist("mine.m3u"), Answer::Yes);
    EXPECT_FALSE(fileExists(s.playlist("mine.m3u")));
    EXPECT_FALSE(s.hasFile("default.m3u"));
    EXPECT_EQ(s.dialogs.texts(), (Texts{kMakeDefault, kMissingListMessage}));
}

TEST(PlaylistOpen, AsksWithItsTitleAndKeepsTheLinesThatNameSongs)
{
    Files s;
    // Four lines count as songs: the comment line and the empty line do not. "/m/Not listed.mp3"
    // is unknown, and "m/Beta - Two.mp3" lacks the leading slash, so a path must match in full.
    // That gives 2 of 4 left out.
    writeBytes(s.playlist("ext.m3u"), crlf({"#EXTM3U", "/m/Gamma - Three.mp3", "/m/Not listed.mp3", "", "m/Beta - Two.mp3",
                                            "/m/Beta - Two.mp3"}));
    s.openFile(s.playlist("ext.m3u"));
    EXPECT_EQ(entries(s.form.List4), (Texts{" Three", " Two"}));
    ASSERT_EQ(s.dialogs.fileRequests.size(), 1u);
    const FileDialogRequest& asked = s.dialogs.fileRequests[0];
    EXPECT_FALSE(asked.save);
    EXPECT_EQ(asked.title, "Open your play list file");
    EXPECT_EQ(asked.fileName, "*.m3u");
    EXPECT_EQ(asked.initialFolder, joinPath(s.form.appFolder, ""));
    EXPECT_EQ(asked.filter, "Playlists (*.m3u *.m3u8)|*.m3u;*.m3u8");
    EXPECT_EQ(s.dialogs.texts(), (Texts{"2 of the 4 songs in the playlist " + s.playlist("ext.m3u") +
                                        " are not in the song list and were left out."}));
    // List3 holds the chosen artists in the order the playlist brings them, while ticked() gives
    // them in the order of the artist list.
    EXPECT_EQ(entries(s.form.List3), (Texts{"GAMMA", "BETA"}));
    EXPECT_EQ(s.ticked(), (Texts{"BETA", "GAMMA"}));
    // The scratch list follows the order of ticking: Gamma's song first, then both of Beta's. "
    // Twin" appears although the playlist does not name it, because a ticked artist brings all
    // songs with a display text.
    EXPECT_EQ(entries(s.form.List1), (Texts{" Three", " Two", " Twin"})) << "the ticks list the artists' songs";
    for (const Control* c : std::initializer_list<const Control*>{&s.form.Picture1, &s.form.Picture2,
                                                                  &s.form.Picture3, &s.form.Picture7})
        EXPECT_TRUE(c->visible()) << c->name();
    for (const Control* c : std::initializer_list<const Control*>{&s.form.Picture4, &s.form.Picture5,
                                                                  &s.form.Picture6, &s.form.Command3})
        EXPECT_FALSE(c->visible()) << c->name();
}

TEST(PlaylistOpen, OtherProgramsLineEndsAndAByteOrderMarkReadLikeCrLf)
{
    // The last two cases also end without a line end, so an unfinished last line still has to
    // count. An unremoved byte order mark would spoil the first path and lose " One".
    const std::pair<const char*, std::string> cases[] = {
        {"CR LF", "/m/Alpha - One.mp3\r\n/m/Beta - Two.mp3\r\n"},
        {"LF", "/m/Alpha - One.mp3\n/m/Beta - Two.mp3\n"},
        {"CR", "/m/Alpha - One.mp3\r/m/Beta - Two.mp3"},
        {"BOM", "\xEF\xBB\xBF/m/Alpha - One.mp3\r\n/m/Beta - Two.mp3"},
    };
    for (const auto& [name, bytes] : cases) {
        SCOPED_TRACE(name);
        Files s;
        writeBytes(s.playlist("other.m3u"), bytes);
        s.openFile(s.playlist("other.m3u"));
        EXPECT_EQ(entries(s.form.List4), (Texts{" One", " Two"}));
    }
}

// An empty playlist, as Save writes for an empty final list, opens as one:
// nothing in it is missing from the song list.
TEST(PlaylistOpen, APlaylistWithoutSongsOpensAsAnEmptyFinalList)
{
    for (const char* bytes : {"", "#EXTM3U\r\n\r\n"}) {
        SCOPED_TRACE(bytes);
        Files s;
        // A tick and an entry are set first, so that an empty playlist can be seen to clear the
        // earlier state and not merely to add nothing.
        s.tick("ALPHA");
        fill(s.form.List4, {" One"});
        writeBytes(s.playlist("empty.m3u"), bytes);
        s.openFile(s.playlist("empty.m3u"));
        EXPECT_TRUE(s.dialogs.messages.empty());
        EXPECT_EQ(s.form.List4.count(), 0);
        EXPECT_TRUE(s.ticked().empty());
        EXPECT_EQ(s.form.List1.count(), 0);
    }
}

TEST(PlaylistOpen, APathOfTwoRecordsGivesTwoEntries)
{
    // Two records share one path. The single line in the playlist matches both, so it gives two
    // entries, as the scratch list also shows two.
    Playlists s{"/m/Alpha - One.mp3", "/m/Alpha - One.mp3"};
    writeBytes(joinPath(s.root.path(), "p.m3u"), crlf({"/m/Alpha - One.mp3"}));
    s.dialogs.files = {joinPath(s.root.path(), "p.m3u")};
    s.user.click(s.form.openyh);
    EXPECT_EQ(entries(s.form.List4), (Texts{" One", " One"}));
    EXPECT_EQ(entries(s.form.List1), (Texts{" One", " One"}));
}

TEST(PlaylistOpen, EmptiesTheListsAndUnticksBeforeTickingTheOpenedArtists)
{
    Files s;
    s.tick("ALPHA");
    s.tick("GAMMA");
    // List6 is filled while List4 is the one shown, to check that Open empties both final lists.
    fill(s.form.List6, {"six"});
    fill(s.form.List4, {"four"});
    writeBytes(s.playlist("b.m3u"), crlf({"/two/Beta - Twin.mp3", "/m/Gamma - Three.mp3"}));
    s.openFile(s.playlist("b.m3u"));
    EXPECT_EQ(entries(s.form.List4), (Texts{" Twin", " Three"}));
    EXPECT_EQ(s.form.List6.count(), 0);
    // ALPHA is gone and GAMMA, ticked before as well, is ticked once. The scratch list then
    // follows the playlist's order of artists, Beta before Gamma, without songs left over from
    // before.
    EXPECT_EQ(s.ticked(), (Texts{"BETA", "GAMMA"}));
    EXPECT_EQ(entries(s.form.List1), (Texts{" Two", " Twin", " Three"}));
}

TEST(PlaylistOpen, APlaylistLongerThanTheFinalPlaylistSaysHowManySongsWereNotAdded)
{
    Files s;
    std::string bytes;
    // 32767 + 4 equal lines and one more make 32772 songs, 5 beyond the limit. The last line lies
    // past the limit too and is counted in the message like the others.
    for (int i = 0; i < ListBox::kMaxEntries + 4; ++i) bytes += "/m/Alpha - One.mp3\r\n";
    bytes += "/one/Alpha - Twin.mp3\r\n";
    writeBytes(s.playlist("long.m3u"), bytes);
    s.openFile(s.playlist("long.m3u"));
    EXPECT_EQ(s.form.List4.count(), ListBox::kMaxEntries);
    EXPECT_EQ(s.dialogs.texts(),
              Texts{"The final playlist is full: it holds at most 32767 songs. 5 songs were not added."});
    EXPECT_EQ(s.ticked(), Texts{"ALPHA"}) << "the lists are filled before the message";
}

TEST(PlaylistOpen, WithList6ShownTheEntriesGoThere)
{
    Files s;
    // Visibility is set directly here; with List4 hidden Open must fill List6 and leave List4
    // empty.
    s.form.List4.setVisible(false);
    s.form.List6.setVisible(true);
    writeBytes(s.playlist("p.m3u"), crlf({"/m/Alpha - One.mp3"}));
    s.openFile(s.playlist("p.m3u"));
    EXPECT_EQ(entries(s.form.List6), (Texts{" One"}));
    EXPECT_EQ(s.form.List4.count(), 0);
}

TEST(PlaylistOpen, ASongWithoutDisplayTextTicksItsArtistButAddsNoEntry)
{
    Files s;
    // The song is in the song list, so its artist is known, but there is no text to show for it.
    // Picture7 appears all the same, although the final list stays empty.
    writeBytes(s.playlist("p.m3u"), crlf({"/m/Alpha - A - B - C.mp3"}));
    s.openFile(s.playlist("p.m3u"));
    EXPECT_EQ(s.form.List4.count(), 0);
    EXPECT_EQ(s.ticked(), (Texts{"ALPHA"}));
    EXPECT_TRUE(s.form.Picture7.visible());
}

TEST(PlaylistOpen, ASongWhoseArtistFieldHasSpacesAroundTicksTheArtistListed)
{
    // A song list written by another hand; the artist list shows the artist trimmed.
    struct SpacedArtist : Playlists {
        // The base is built without starting the form, because the song list and the settings must
        // be on disk before start() reads them.
        SpacedArtist() : Playlists(NotStarted{})
        {
            SongRecord spaced = songlist::recordFor("/m/Alpha - One.mp3");
            spaced.artist = "  Alpha ";
            writeFile("mubo.kel", songlist::encode({spaced, songlist::recordFor("/m/Beta - Two.mp3")}));
            writeFile("mubo.ini", SettingsFile().bytes());
            start();
            // As in the ordinary fixture, messages from the start are dropped.
            dialogs.messages.clear();
        }
    } s;
    // A precondition: the artist list shows the name trimmed and in capitals. Open has to bring
    // the record's "  Alpha " to the same form, or it would find no line to tick.
    ASSERT_EQ(s.form.List2.text(s.artist("ALPHA")), "ALPHA");
    const std::string playlist = joinPath(s.root.path(), "p.m3u");
    writeBytes(playlist, crlf({"/m/Alpha - One.mp3"}));
    s.dialogs.files.push_back(playlist);
    s.user.click(s.form.open);
    EXPECT_EQ(entries(s.form.List4), (Texts{" One"}));
    EXPECT_EQ(s.ticked(), (Texts{"ALPHA"}));
    EXPECT_EQ(entries(s.form.List1), (Texts{" One"}));
}

TEST(PlaylistOpen, OnlyPlaylistEndingsAreAccepted)
{
    // Open looks at the last letters without asking for a dot, so "noDotm3u" is accepted, whereas
    // Save would add an extension to such a name. An ending in the middle, as in "i.m3u8.txt",
    // does not count.
    const std::pair<std::string, bool> cases[] = {
        {"a.m3u", true}, {"b.M3U", true}, {"c.m3U", true}, {"d.M3u", true}, {"noDotm3u", true},
        {"f.m3u8", true}, {"h.M3U8", true}, {"e.mp3", false}, {"g.txt", false}, {"i.m3u8.txt", false},
        {"j.m3u9", false},
    };
    for (const auto& [name, accepted] : cases) {
        SCOPED_TRACE(name);
        Files s;
        s.tick("ALPHA");
        fill(s.form.List4, {"kept"});
        // The file is written in the refused cases too, with a valid song in it, so the refusal
        // can come from the name alone.
        writeBytes(s.playlist(name), crlf({"/m/Beta - Two.mp3"}));
        s.openFile(s.playlist(name));
        if (accepted) {
            EXPECT_EQ(entries(s.form.List4), (Texts{" Two"}));
            EXPECT_TRUE(s.dialogs.messages.empty());
        } else {
            // A refusal happens before anything is cleared: the entry, the tick and Alpha's songs
            // are all still there.
            EXPECT_EQ(s.dialogs.texts(), (Texts{kOnlyPlaylists}));
            EXPECT_EQ(entries(s.form.List4), (Texts{"kept"}));
            EXPECT_EQ(s.ticked(), (Texts{"ALPHA"}));
            EXPECT_EQ(entries(s.form.List1), (Texts{" One", " Twin"}));
            EXPECT_FALSE(s.form.Picture7.visible());
            EXPECT_TRUE(s.form.Picture1.visible());
        }
    }
}

TEST(PlaylistOpen, ACancelHidesThePlayAllPictureAndChangesNoList)
{
    Files s;
    fill(s.form.List4, {" One"});
    // Opens the final group, so that the check below can see the cancelled command close it.
    s.user.click(s.form.Picture3);
    s.dialogs.files = {std::nullopt};
    s.user.click(s.form.Command3);
    EXPECT_EQ(entries(s.form.List4), (Texts{" One"}));
    EXPECT_FALSE(s.form.Picture7.visible());
    EXPECT_TRUE(s.finalGroupClosed());
    for (const Control* c : std::initializer_list<const Control*>{&s.form.Picture1, &s.form.Picture2})
        EXPECT_TRUE(c->visible()) << c->name();
    EXPECT_FALSE(s.form.Picture4.visible());
    EXPECT_FALSE(s.form.Picture5.visible());
}

TEST(PlaylistOpen, AnUnreadablePlaylistOrAMissingSongListChangesNothing)
{
    for (bool songListMissing : {false, true}) {
        Files s;
        s.tick("ALPHA");
        fill(s.form.List4, {"kept"});
        // In the first case this file is never created, so reading the playlist fails and the
        // message must name it. In the second the playlist is fine and the song list is missing.
        std::string chosen = s.playlist("p.m3u");
        if (songListMissing) {
            writeBytes(chosen, crlf({"/m/Beta - Two.mp3"}));
            std::filesystem::remove(s.appPath("mubo.kel"));
        }
        s.openFile(chosen);
        ASSERT_EQ(s.dialogs.messages.size(), 1u);
        if (songListMissing) EXPECT_EQ(s.dialogs.messages[0].text, kMissingListMessage);
        else EXPECT_NE(s.dialogs.messages[0].text.find(chosen), std::string::npos) << s.dialogs.messages[0].text;
        // Both files have to be read before the lists are emptied; clearing first would lose the
        // kept entry and the tick on either failure.
        EXPECT_EQ(entries(s.form.List4), (Texts{"kept"}));
        EXPECT_EQ(s.ticked(), (Texts{"ALPHA"}));
        // Alpha's two songs with a display text, " One" and " Twin"; the third has none and is not
        // listed.
        EXPECT_EQ(s.form.List1.count(), 2);
        EXPECT_TRUE(s.form.Picture3.visible());
    }
}

// A folder stands where the playlist should be: refused for what it is, and told once.
TEST(PlaylistOpen, APlaylistThatIsNoFileIsNamedOnceWithTheReason)
{
    Files s;
    fill(s.form.List4, {"kept"});
    const std::string chosen = s.playlist("folder.m3u");
    // A folder with a valid playlist ending passes the check of the name and is caught when it is
    // to be read.
    std::filesystem::create_directory(chosen);
    s.openFile(chosen);
    ASSERT_EQ(s.dialogs.messages.size(), 1u);
    EXPECT_EQ(s.dialogs.messages[0].text, "Mubo did not read " + chosen + ": it is not an ordinary file.");
    EXPECT_EQ(entries(s.form.List4), (Texts{"kept"}));
}

TEST(PlaylistFiles, ASavedPlaylistOpensAsTheSameFinalList)
{
    Files s;
    // " One" stands twice to check that repeats survive. " Twin" is left out because one such
    // entry is saved as two paths and would come back as two entries.
    const Texts final{" Three", " One", " Two", " One"};
    fill(s.form.List4, final);
    s.save(s.playlist("round"));
    // Emptied by hand, so that the entries found afterwards must come from the file.
    s.form.List4.clear();
    s.openFile(s.playlist("round.m3u"));
    EXPECT_EQ(entries(s.form.List4), final);
}

TEST(PlaylistFiles, EveryTriggerRunsItsCommand)
{
    Files s;
    // The group is opened before Command3 and again before Command4, since the command before it
    // has closed it. The menu entries need no such step.
    s.user.click(s.form.Picture3);
    s.user.click(s.form.Command3);
    s.user.click(s.form.open);
    s.user.click(s.form.openyh);
    EXPECT_EQ(s.dialogs.fileRequests.size(), 3u);
    s.user.click(s.form.Picture3);
    s.user.click(s.form.Command4);
    s.user.click(s.form.save);
    s.user.click(s.form.save2);
    ASSERT_EQ(s.dialogs.fileRequests.size(), 6u);
    // The first three requests must be for opening, the last three for saving. A trigger wired to
    // the wrong command would break this pattern even with the right total.
    for (std::size_t i = 0; i < 6; ++i) EXPECT_EQ(s.dialogs.fileRequests[i].save, i >= 3);
    EXPECT_EQ(s.dialogs.texts(), (Texts{kMakeDefault, kMakeDefault, kMakeDefault}));
}

// The help (Ctrl+Y), the drive panel (Ctrl+E) and the copy panel hide both
// final-playlist boxes but leave the menu's Open and Save at hand.
TEST(PlaylistFiles, UnderAPanelSaveWritesTheFinalListThePanelCovers)
{
    struct Case {
        const char* name;
        bool list6Shown;
        // Opens the panel in question; afterwards neither final list is visible.
        void (*cover)(Files&);
        std::string saved;
    };
    const std::string both = crlf({"/m/Alpha - One.mp3", "/m/Beta - Two.mp3"});
    const Case cases[] = {
        {"help over List4", false, [](Files& s) { s.user.click(s.form.mubo); }, both},
        {"help over List6", true, [](Files& s) { s.user.click(s.form.mubo); }, crlf({"/m/Gamma - Three.mp3"})},
        {"drive panel", false, [](Files& s) { s.user.click(s.form.sodf); }, both},
        {"copy panel", false, [](Files& s) { s.user.click(s.form.cop); }, both},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Files s;
        fill(s.form.List4, {" One", " Two"});
        fill(s.form.List6, {" Three"});
        // The two lists hold different songs, so the saved file tells which one Save read.
        s.form.showFinalList(c.list6Shown ? s.form.List6 : s.form.List4);
        c.cover(s);
        // With both lists hidden their visibility no longer tells which one is current, so Save
        // has to know which list the panel covers.
        ASSERT_FALSE(s.form.List4.visible() || s.form.List6.visible());
        // Taken after the panel has opened, as panels differ in whether they hide the picture
        // buttons. Save closes the group afterwards and may show Picture3 just where one of the
        // two was visible.
        const bool groupShown = s.form.Picture3.visible() || s.form.Picture6.visible();
        s.save(s.playlist("covered.m3u"));
        EXPECT_EQ(readBytes(s.playlist("covered.m3u")), c.saved);
        EXPECT_EQ(s.form.Picture3.visible(), groupShown) << "no picture button is offered beside a panel that hid it";
        EXPECT_FALSE(s.form.Picture6.visible());
    }
}

TEST(PlaylistFiles, APlaylistOpenedUnderTheHelpIsInTheListItUncovers)
{
    for (bool list6Shown : {false, true}) {
        SCOPED_TRACE(list6Shown ? "List6" : "List4");
        Files s;
        fill(s.form.List4, {" One"});
        s.form.showFinalList(list6Shown ? s.form.List6 : s.form.List4);
        // The file is opened while the help covers the list; Command19 then closes the help and
        // uncovers it. Entries put into the other list would stay out of sight.
        s.user.click(s.form.mubo);
        writeBytes(s.playlist("p.m3u"), crlf({"/m/Gamma - Three.mp3", "/m/Beta - Two.mp3"}));
        s.openFile(s.playlist("p.m3u"));
        s.user.click(s.form.Command19);
        ListBox& shown = list6Shown ? s.form.List6 : s.form.List4;
        ASSERT_TRUE(shown.visible());
        EXPECT_EQ(entries(shown), (Texts{" Three", " Two"}));
    }
}

// Under the help the final buttons stay shown, and the keyboard reaches them.
TEST(PlaylistFiles, TheFinalButtonsUnderTheHelpWorkOnTheListItUncovers)
{
    Files s;
    fill(s.form.List4, {" Three", " Two"});
    s.user.click(s.form.mubo);
    s.user.click(s.form.Picture3);
    s.user.click(s.form.Command12);
    EXPECT_EQ(entries(s.form.List4), (Texts{" Three", " Two"})) << "nothing was selected to remove";
    // The group is opened a second time because Command12 has closed it, even though it removed
    // nothing.
    s.user.click(s.form.Picture3);
    s.user.click(s.form.Command11);
    EXPECT_EQ(s.form.List4.count(), 0);
}

// A panel that hides the picture buttons keeps them hidden through an Open;
// the help, which leaves them, gets them back as they were.
TEST(PlaylistOpen, UnderAPanelThePictureButtonsStayAsThePanelSetThem)
{
    const std::pair<const char*, MenuItem Form1::*> panels[] = {
        {"help", &Form1::mubo}, {"drive panel", &Form1::sodf}, {"copy panel", &Form1::cop}};
    for (const auto& [name, panel] : panels) {
        SCOPED_TRACE(name);
        Files s;
        // Leaving the group open gives Open something to fold away, where the panel still shows
        // it.
        s.user.click(s.form.Picture3); // the final group open
        s.user.click(s.form.*panel);
        // The order matters below: index 2 is Picture3, index 5 is Picture6.
        PictureButton* pictures[] = {&s.form.Picture1, &s.form.Picture2, &s.form.Picture3, &s.form.Picture4,
                                     &s.form.Picture5, &s.form.Picture6, &s.form.Picture7};
        std::vector<bool> before;
        // Recorded after the panel has opened, so the comparison is with the state the panel set
        // and not with the form before it.
        for (const PictureButton* p : pictures) before.push_back(p->visible());
        writeBytes(s.playlist("p.m3u"), crlf({"/m/Gamma - Three.mp3"}));
        s.openFile(s.playlist("p.m3u"));
        EXPECT_EQ(entries(s.form.List4), (Texts{" Three"}));
        const bool groupsShown = before[2] || before[5];
        for (std::size_t i = 0; i < 7; ++i) {
            const PictureButton* p = pictures[i];
            // Picture6 must end hidden, and Picture3 takes its place if either of them was
            // visible. With Picture6 shown and Picture3 hidden before, the two swap; with both
            // hidden, both stay hidden. The other five keep their state.
            const bool expected = i == 5 ? false : i == 2 ? groupsShown : before[i];
            EXPECT_EQ(p->visible(), expected) << p->name();
        }
        // The buttons of the final group must be hidden under each of the three panels, whether
        // the panel or the command closed the group.
        for (const Control* c : std::initializer_list<const Control*>{&s.form.Command11, &s.form.Command12,
                                                                      &s.form.Command3, &s.form.Command4})
            EXPECT_FALSE(c->visible()) << c->name();
    }
}
