#include "tests/form/playback_fixture.h"

#include <gtest/gtest.h>

using namespace mubo;
using namespace mubo::test;

namespace {

using Texts = std::vector<std::string>;

// Two records share the text " Two", so one entry can yield two paths, B before D. No record has
// the text " Gone", which the tests use for an entry without a song.
const std::vector<std::string> kSongs{"/m/A - One.mp3", "/m/B - Two.mp3", "/m/C - Three.mp3", "/n/D - Two.mp3",
                                      "/m/E - Four.mp3", "/m/F - Five.mp3"};

} // namespace

// ---- play from the focused song onwards ---------------------------------------

TEST(PlayOnwards, ADoubleClickOnTheLastEntryPlaysOnlyItsSongs)
{
    Playback s(kSongs, {" One", " Three", " Four"});
    s.user.doubleClick(s.form.List4, 2);

    EXPECT_EQ(s.playlist(), crlf({"/m/E - Four.mp3"}));
    EXPECT_EQ(s.player.calls, kRelease + playlistStarted(s.listPath()));
    EXPECT_TRUE(s.dialogs.messages.empty());
    EXPECT_TRUE(s.selected(s.form.List4).empty());
    EXPECT_EQ(entries(s.form.List3), (Texts{" Four"}));
}

TEST(PlayOnwards, StartsAtTheFirstOfEqualTextsAndWritesEveryRecordOfATextInSongListOrder)
{
    Playback s(kSongs, {" One", " Two", " Three", " Two", " Gone", " Five"});
    s.user.doubleClick(s.form.List4, 3);

    EXPECT_EQ(s.playlist(), crlf({"/m/B - Two.mp3", "/n/D - Two.mp3", "/m/C - Three.mp3", "/m/B - Two.mp3",
                                  "/n/D - Two.mp3", "/m/F - Five.mp3"}));
    EXPECT_EQ(entries(s.form.List3), (Texts{" Two", " Three", " Two", " Gone", " Five"}));
}

TEST(PlayOnwards, WithNothingSelectedSaysSoAndStillStartsAtTheFocusedEntry)
{
    Playback s(kSongs, {" One", " Two", " Three"});
    s.user.click(s.form.List4, 1);  // selected
    // The selection is empty by the time the command runs, which brings the message, but the focus
    // stays on entry 1 and decides where playing starts.
    s.user.doubleClick(s.form.List4, 1); // its first click deselects it again

    EXPECT_EQ(s.dialogs.messages, (std::vector<Message>{{kNothingSelected, Buttons::Ok, kProgramTitle}}));
    EXPECT_EQ(s.playlist(), crlf({"/m/B - Two.mp3", "/n/D - Two.mp3", "/m/C - Three.mp3"}));
    EXPECT_EQ(s.player.calls, kRelease + playlistStarted(s.listPath()));
}

TEST(PlayOnwards, WithNoFocusedEntryStartsFromTheBeginningAsTheMessageSays)
{
    // No entry has been clicked, so there is no focus to start from and the whole list is written
    // from index 0.
    Playback s(kSongs, {" One", " Three"});
    s.dialogs.popupChoices.push_back("playall");
    s.user.click(s.form.playall);

    EXPECT_EQ(s.dialogs.texts(), (Texts{kNothingSelected}));
    EXPECT_EQ(s.playlist(), crlf({"/m/A - One.mp3", "/m/C - Three.mp3"}));
    EXPECT_EQ(s.player.calls, kRelease + playlistStarted(s.listPath()));
}

TEST(PlayOnwards, PlayallWorksOnTheListShown)
{
    Playback s(kSongs, {" One", " Three"});
    s.form.List6.addItem(" Four");
    s.form.List6.addItem(" Five");
    s.form.List4.setVisible(false);
    s.form.List6.setVisible(true);
    // This click both selects and focuses entry 1: the selection keeps the message away, and the
    // focus leaves " Four" out of the playlist.
    s.user.click(s.form.List6, 1);

    s.user.click(s.form.playall);

    EXPECT_EQ(s.playlist(), crlf({"/m/F - Five.mp3"}));
    EXPECT_TRUE(s.dialogs.messages.empty());
    EXPECT_TRUE(s.selected(s.form.List6).empty());
}

TEST(PlayOnwards, ADoubleClickOnList6PlaysList6)
{
    Playback s(kSongs, {" One"});
    s.form.List6.addItem(" Three");
    s.form.List6.addItem(" Four");
    s.form.List4.setVisible(false);
    s.form.List6.setVisible(true);

    s.user.doubleClick(s.form.List6, 0);

    EXPECT_EQ(s.playlist(), crlf({"/m/C - Three.mp3", "/m/E - Four.mp3"}));
    // Playing onwards uses the short release even for List6; the one with the extra "stop" belongs
    // to playing all of List6.
    EXPECT_EQ(s.player.calls, kRelease + playlistStarted(s.listPath()));
}

// ---- play all ---------------------------------------------------------------

TEST(PlayAll, Picture7PlaysAllOfList4WithoutAMessageOrAChangeOfSelection)
{
    Playback s(kSongs, {" Four", " Two", " One"});
    // The two selected entries must not narrow what is played, and they must still be selected
    // afterwards, unlike after playing onwards.
    s.user.click(s.form.List4, 1);
    s.user.click(s.form.List4, 2);
    s.user.click(s.form.Picture7);

    EXPECT_EQ(s.playlist(), crlf({"/m/E - Four.mp3", "/m/B - Two.mp3", "/n/D - Two.mp3", "/m/A - One.mp3"}));
    EXPECT_EQ(s.player.calls, kRelease + playlistStarted(s.listPath()));
    EXPECT_TRUE(s.dialogs.messages.empty());
    EXPECT_EQ(s.selected(s.form.List4), (Texts{"1", "2"}));
}

TEST(PlayAll, WithList6ShownList6playPlaysItAfterItsOwnRelease)
{
    Playback s(kSongs, {" One"});
    s.form.List6.addItem(" Five");
    s.form.List6.addItem(" One");
    s.form.List4.setVisible(false);
    s.form.List6.setVisible(true);

    s.user.click(s.form.Picture7);

    EXPECT_EQ(s.playlist(), crlf({"/m/F - Five.mp3", "/m/A - One.mp3"}));
    EXPECT_EQ(s.player.calls, kReleaseForList6 + playlistStarted(s.listPath()));
}

TEST(PlayAll, AnEmptyFinalListWritesAnEmptyPlaylistAndStartsIt)
{
    Playback s(kSongs, {});
    // Old content shows that the file is really replaced by an empty one and not just left alone
    // when there is nothing to write.
    s.writeFile("list.m3u", "old\r\n");
    s.user.click(s.form.Picture7);

    EXPECT_TRUE(s.hasFile("list.m3u"));
    EXPECT_EQ(s.playlist(), "");
    EXPECT_EQ(s.player.calls, kRelease + playlistStarted(s.listPath()));
}

// ---- play alone ---------------------------------------------------------------

TEST(PlayAlone, PalPlaysTheFocusedEntryNotTheSelectedOne)
{
    Playback s(kSongs, {" One", " Two", " Three", " Four", " Five", " Two"});
    // Entry 2 keeps the selection from being empty, so pal goes ahead, but the song comes from the
    // focused entry 5.
    s.user.click(s.form.List4, 2); // selected
    s.user.click(s.form.List4, 5); // selected, focused
    s.user.click(s.form.List4, 5); // toggled off again, still focused
    s.writeFile("list.m3u", "kept\r\n");

    s.user.click(s.form.pal);

    EXPECT_EQ(s.player.calls, songStarted("/m/B - Two.mp3")); // the first record of " Two"
    // Entry 2 was never played, yet it is deselected too: pal clears the whole list's selection.
    EXPECT_TRUE(s.selected(s.form.List4).empty());
    EXPECT_EQ(s.playlist(), "kept\r\n");
    EXPECT_TRUE(s.dialogs.messages.empty());
}

TEST(PlayAlone, PalWithNothingSelectedSaysSoAndTouchesNothing)
{
    Playback s(kSongs, {" One", " Two"});
    s.user.click(s.form.List4, 1);
    // The second click toggles the entry off again but leaves it focused. Unlike playall, which
    // would start there after its message, pal stops when nothing is selected.
    s.user.click(s.form.List4, 1);
    s.writeFile("list.m3u", "kept\r\n");

    s.user.click(s.form.pal);

    EXPECT_EQ(s.dialogs.messages, (std::vector<Message>{{kSelectFirst, Buttons::Ok, kProgramTitle}}));
    EXPECT_TRUE(s.player.calls.empty());
    EXPECT_EQ(s.playlist(), "kept\r\n");
}

TEST(PlayAlone, PalWorksOnList6WhenItIsShown)
{
    Playback s(kSongs, {" One"});
    s.form.List6.addItem(" Three");
    s.form.List6.addItem(" Five");
    s.form.List4.setVisible(false);
    s.form.List6.setVisible(true);
    s.user.click(s.form.List6, 1);

    s.user.click(s.form.pal);

    EXPECT_EQ(s.player.calls, songStarted("/m/F - Five.mp3"));
    EXPECT_TRUE(s.selected(s.form.List6).empty());
}

TEST(PlayAlone, PalOnAnEntryWithoutASongPlaysNothingButDeselects)
{
    Playback s(kSongs, {" Gone"});
    s.user.click(s.form.List4, 0);
    s.user.click(s.form.pal);

    EXPECT_TRUE(s.player.calls.empty());
    EXPECT_TRUE(s.dialogs.messages.empty());
    // The selection is cleared even though no song was found, so clearing does not depend on
    // playing.
    EXPECT_TRUE(s.selected(s.form.List4).empty());
}

TEST(PlayAlone, PlayOnTheScratchPlaylistDeselectsItWhetherOrNotASongIsFound)
{
    struct Case {
        const char* name;
        Texts scratch;
        int focus; // -1: none
        Calls calls;
    } cases[] = {
        {"found", {" One", " Four"}, 1, songStarted("/m/E - Four.mp3")},
        {"not found", {" One", " Gone"}, 1, {}},
        {"no focused entry", {" One", " Four"}, -1, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "case " << &c - std::begin(cases));
        Playback s(kSongs, {});
        for (const std::string& t : c.scratch) s.form.List1.addItem(t);
        for (int i = 0; i < s.form.List1.count(); ++i) s.form.List1.setSelected(i, true);
        if (c.focus >= 0) s.form.List1.setListIndex(c.focus);

        s.user.click(s.form.play);

        EXPECT_EQ(s.player.calls, c.calls) << c.name;
        EXPECT_TRUE(s.selected(s.form.List1).empty()) << c.name;
        EXPECT_TRUE(s.dialogs.messages.empty()) << c.name;
    }
}

TEST(PlayAlone, EnterPlaysTheCurrentTextAndLeavesTheSelection)
{
    Playback s(kSongs, {" One", " Two", " Three"});
    s.user.click(s.form.List4, 0);
    s.user.click(s.form.List4, 1);

    // Entry 1 was clicked last and has the focus, so its song plays, and both entries stay
    // selected, where pal would have cleared them.
    s.user.key(s.form.List4, key::Enter, key::Enter);

    EXPECT_EQ(s.player.calls, songStarted("/m/B - Two.mp3"));
    EXPECT_EQ(s.selected(s.form.List4), (Texts{"0", "1"}));

    // Hiding the host makes the next start show it again, so "visible" is expected once more. The
    // calls are cleared afterwards because hiding records a "hidden" of its own.
    s.form.MediaPlayer1.setVisible(false);
    s.player.calls.clear();
    s.form.List1.addItem(" Three");
    s.user.click(s.form.List1, 0);
    s.user.key(s.form.List1, key::Enter, key::Enter);
    EXPECT_EQ(s.player.calls, songStarted("/m/C - Three.mp3"));
    EXPECT_EQ(s.selected(s.form.List1), (Texts{"0"}));
}

TEST(PlayAlone, EnterWithoutASongOrAnEntryDoesNothing)
{
    Playback s(kSongs, {" Gone"});
    s.user.key(s.form.List1, key::Enter, key::Enter); // empty list
    s.user.key(s.form.List4, key::Enter, key::Enter); // no focused entry
    // Now an entry is focused but its text has no record, so the lookup fails instead of the
    // focus; the selection from this click must survive.
    s.user.click(s.form.List4, 0);
    s.user.key(s.form.List4, key::Enter, key::Enter); // no such song

    EXPECT_TRUE(s.player.calls.empty());
    EXPECT_TRUE(s.dialogs.messages.empty());
    EXPECT_EQ(s.selected(s.form.List4), (Texts{"0"}));
}

TEST(PlayAlone, TheCallOrdersFollowOneAnotherCommandByCommand)
{
    Playback s(kSongs, {" One", " Three"});
    s.user.click(s.form.List4, 1);
    s.user.click(s.form.pal);
    // The observer records this as "hidden", and Picture7 then has to show the host again. The
    // double-click and playAlone after it find the host visible, so their expected calls pass
    // through shownAlready.
    s.form.MediaPlayer1.setVisible(false); // as the help panel hides it
    s.user.click(s.form.Picture7);
    s.user.doubleClick(s.form.List4, 0);
    s.form.playAlone(s.form.List4);

    // Each playlist start is preceded by its own release, while the single songs at both ends have
    // none, since they do not touch "list.m3u".
    EXPECT_EQ(s.player.calls, songStarted("/m/C - Three.mp3") + Calls{"hidden"} + kRelease +
                                  playlistStarted(s.listPath()) + kRelease +
                                  shownAlready(playlistStarted(s.listPath())) +
                                  shownAlready(songStarted("/m/A - One.mp3")));
    EXPECT_TRUE(s.form.MediaPlayer1.visible());
}

// ---- a missing song list, a playlist that cannot be written ----------------------

TEST(PlayCommands, AMissingSongListIsSaidAndNothingPlays)
{
    struct Case {
        const char* name;
        void (*command)(Playback&);
    } cases[] = {
        {"double-click", [](Playback& s) { s.user.doubleClick(s.form.List4, 0); }},
        {"playall", [](Playback& s) { s.user.click(s.form.playall); }},
        {"Picture7", [](Playback& s) { s.user.click(s.form.Picture7); }},
        {"pal", [](Playback& s) { s.user.click(s.form.pal); }},
        {"play", [](Playback& s) { s.user.click(s.form.play); }},
        {"Enter", [](Playback& s) { s.form.playAlone(s.form.List4); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "case " << &c - std::begin(cases));
        Playback s(kSongs, {" One", " Two"});
        s.form.List1.addItem(" One");
        s.user.click(s.form.List1, 0);
        s.user.click(s.form.List4, 1);
        s.user.click(s.form.List4, 0);
        s.dialogs.messages.clear();
        s.writeFile("list.m3u", "kept\r\n");
        s.fs.removeForced(s.appPath(songlist::kFileName));

        c.command(s);

        const std::string missing = songlist::kMissingMessage;
        EXPECT_EQ(s.dialogs.texts().back(), missing) << c.name;
        EXPECT_TRUE(s.player.calls.empty()) << c.name;
        EXPECT_EQ(s.playlist(), "kept\r\n") << c.name;
    }
}

TEST(PlayCommands, APlaylistThatCannotBeWrittenIsSaidKeptWholeAndNotStartedAndTheListIsStillDeselected)
{
    Playback s(kSongs, {" One", " Two"});
    s.writeFile("list.m3u", "/m/old.mp3\r\n");
    s.fs.unwritable.push_back(s.listPath());
    s.user.click(s.form.List4, 0);

    s.user.doubleClick(s.form.List4, 1);

    EXPECT_EQ(s.form.List4.selCount(), 0) << "the command's last step";
    EXPECT_EQ(s.dialogs.texts(),
              (Texts{"Mubo could not write the playlist to play, " + s.listPath() +
                     "! Please check that its folder can be written to."}));
    EXPECT_EQ(s.playlist(), "/m/old.mp3\r\n");
    EXPECT_EQ(s.player.calls, kRelease);
    EXPECT_FALSE(s.form.MediaPlayer1.visible());
}

TEST(PlayCommands, AReScanIsSeenByTheNextPlay)
{
    Playback s(kSongs, {" One"});
    s.user.click(s.form.Picture7);
    // The entry keeps its text while the record behind it changes, so the new path can only come
    // from reading the song list again for the second click.
    s.writeFile(songlist::kFileName, songlist::encode({songlist::recordFor("/z/New - One.mp3")}));
    s.user.click(s.form.Picture7);

    EXPECT_EQ(s.playlist(), crlf({"/z/New - One.mp3"}));
}
