/*
 * Starts the form on a stored song list and checks how the artist list List2 and the song rows of
 * List1 follow each other. Ticking an artist appends the display texts of its songs to List1, and
 * unticking takes rows out by comparing text, so equal titles of different artists can affect one
 * another. The select and deselect commands, reached by button or popup, do the same for the whole
 * list. Calling display() rebuilds the view and reports a missing or empty song list. The colour
 * editor borrows the same lists for its sample lines, so several tests check that song handling
 * stays out of them meanwhile.
 */
#include "tests/form/playlists_fixture.h"
#include "tests/form/prefs_helpers.h"

#include <gtest/gtest.h>

#include <algorithm>

using namespace mubo;
using namespace mubo::test;

namespace {

// Started on a stored song list of the given song files (start-up only loads it).
using Loaded = Playlists;

} // namespace

// The key is the artist part trimmed and put in capitals, so band, BAND and "  Band  " share one
// entry, while Loose.mp3, which has no dash, goes under MISCELLANEOUS. List2 is sorted, but
// TreeView1 keeps the order in which the keys were first met.
TEST(ArtistList, ShowsEachArtistKeyOnceSorted)
{
    Loaded s{"/m/band - One.mp3", "/m/Zed - Two.mp3", "/m/BAND - Three.mp3", "/m/  Band  - Four.mp3",
             "/m/abba - Five.mp3", "/m/Loose.mp3"};
    EXPECT_EQ(entries(s.form.List2), (Texts{"ABBA", "BAND", "MISCELLANEOUS", "ZED"}));
    EXPECT_EQ(s.form.TreeView1.nodes(), (Texts{"BAND", "ZED", "ABBA", "MISCELLANEOUS"}));
    EXPECT_FALSE(s.form.TreeView1.visible());
    for (int i = 0; i < s.form.List2.count(); ++i) EXPECT_FALSE(s.form.List2.ticked(i));
    for (Control* c : std::initializer_list<Control*>{&s.form.List1, &s.form.List2, &s.form.List4, &s.form.Picture1,
                                                      &s.form.Picture2, &s.form.Picture3, &s.form.Picture7,
                                                      &s.form.Shape1, &s.form.Shape2, &s.form.Shape3})
        EXPECT_TRUE(c->visible()) << c->name();
    EXPECT_EQ(s.form.state(), WindowState::Maximized);
    EXPECT_TRUE(s.dialogs.messages.empty());
}

TEST(ArtistList, TickingAppendsTheArtistsSongsInFileOrderAndScrollsToTheEnd)
{
    // The title is the second part between dashes, or the third where there is one, and the
    // display text is what stands before its first dot. So "Live - Two.mp3" gives " Two" and "Vol.
    // 3.mp3" gives " Vol", but in "A - B - C.mp3" the title is " B ", which has no dot and adds no
    // row. With the row already there that makes four, and the last has index 3.
    Loaded s{"/m/band - One.mp3", "/m/Other - Else.mp3", "/m/BAND - Live - Two.mp3", "/m/Band - Vol. 3.mp3",
             "/m/Band - A - B - C.mp3"};
    s.form.List1.addItem("already there");
    s.tick("BAND");
    EXPECT_EQ(entries(s.form.List1), (Texts{"already there", " One", " Two", " Vol"}));
    EXPECT_EQ(s.form.List1.topIndex(), 3);
    EXPECT_EQ(s.form.List2.listIndex(), s.artist("BAND"));
}

TEST(ArtistList, AnArtistWhoseTitlesHaveNoDotAddsNothing)
{
    // Both titles are the third part, " C " and " Y ". The dot of the file extension lies in the
    // fourth part and doesn't count.
    Loaded s{"/m/A - B - C - D.mp3", "/m/A - X - Y - Z.mp3"};
    s.tick("A");
    EXPECT_EQ(s.form.List1.count(), 0);
    EXPECT_TRUE(s.form.List2.ticked(0));
}

TEST(ArtistList, UntickingRemovesByTextInOnePassPerSong)
{
    // Each song of the unticked artist makes one pass over List1 and removes rows equal to its
    // text, stepping on after a removal. In the first case the rows are A1, Intro, Intro, B1. The
    // pass for B's Intro removes row 1, the second Intro moves up into row 1, and the pass goes on
    // at row 2, so one Intro stays. In the case "apart" the rows are Intro, A2, Intro, B2: after
    // row 0 is removed the other Intro stands at row 1, is met next and goes too.
    struct Case {
        const char* name;
        std::initializer_list<std::string> files;
        Texts ticks;
        std::string untick;
        Texts before, after;
    } cases[] = {
        // Adjacent equal texts: the one moving up into the removed place is not looked at again.
        {"adjacent", {"/m/A - A1.mp3", "/m/A - Intro.mp3", "/m/B - Intro.mp3", "/m/B - B1.mp3"}, {"A", "B"}, "B",
         {" A1", " Intro", " Intro", " B1"}, {" A1", " Intro"}},
        {"adjacent, other artist", {"/m/A - A1.mp3", "/m/A - Intro.mp3", "/m/B - Intro.mp3", "/m/B - B1.mp3"},
         {"A", "B"}, "A", {" A1", " Intro", " Intro", " B1"}, {" Intro", " B1"}},
        // Apart, the pass meets both and takes both, whichever artist they came from.
        {"apart", {"/m/A - Intro.mp3", "/m/A - A2.mp3", "/m/B - Intro.mp3", "/m/B - B2.mp3"}, {"A", "B"}, "B",
         {" Intro", " A2", " Intro", " B2"}, {" A2"}},
        // Two songs of one artist with the same text: one pass each.
        {"same text twice", {"/one/A - Intro.mp3", "/two/A - Intro.mp3"}, {"A"}, "A", {" Intro", " Intro"}, {}},
        // A title without a dot matches an entry equal to the whole title part.
        {"whole title", {"/m/X - C .mp3", "/m/A - B - C - D.mp3"}, {"X", "A"}, "A", {" C "}, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Loaded s(c.files);
        for (const std::string& t : c.ticks) s.tick(t);
        ASSERT_EQ(entries(s.form.List1), c.before);
        // The artist is ticked already, so ticking it once more turns the box off.
        s.tick(c.untick);
        EXPECT_FALSE(s.form.List2.ticked(s.artist(c.untick)));
        EXPECT_EQ(entries(s.form.List1), c.after);
    }
}

TEST(ArtistList, WhileColoursAreEditedTickingChangesOnlyTheBox)
{
    Loaded s{"/m/A - One.mp3"};
    prefs::openColourEditor(s);
    // Taken after the editor has filled the list, so the comparison below is with the sample lines
    // and not with song rows.
    const Texts samples = entries(s.form.List1);
    const int top = s.form.List1.topIndex();
    s.user.tick(s.form.List2, 1); // "This is the Artist Playlist"
    EXPECT_TRUE(s.form.List2.ticked(1));
    EXPECT_EQ(entries(s.form.List1), samples);
    EXPECT_EQ(s.form.List1.topIndex(), top) << "the scratch list is not scrolled to its end";
}

TEST(ArtistList, SelectAllTicksEveryArtistInListOrder)
{
    // A title without "." has no display text and adds no row.
    Loaded s{"/m/Zed - Z1.mp3", "/m/Abba - A1.mp3", "/m/Zed - Z0", "/m/Zed - Z2.mp3", "/m/Mid - M1.mp3"};
    s.user.click(s.form.Picture1);
    ASSERT_TRUE(s.form.Command13.visible());
    // MID is ticked beforehand, so its song stays the first row. Select all must neither add M1 a
    // second time nor untick the artist; it appends ABBA's and then ZED's songs below.
    s.tick("MID");
    s.user.click(s.form.Command13);
    EXPECT_EQ(entries(s.form.List1), (Texts{" M1", " A1", " Z1", " Z2"}));
    // A row carries the path of its own song. Z0 adds no row between Z1 and Z2, and the paths must
    // not slip by one because of it.
    EXPECT_EQ(s.form.List1.itemData(3), "/m/Zed - Z2.mp3");
    for (int i = 0; i < s.form.List2.count(); ++i) EXPECT_TRUE(s.form.List2.ticked(i));
    EXPECT_FALSE(s.form.Command13.visible());
    EXPECT_FALSE(s.form.Command14.visible());
    EXPECT_FALSE(s.form.Picture4.visible());
    EXPECT_TRUE(s.form.Picture1.visible());
}

TEST(ArtistList, SelectAllWithNoArtistsOnlyClosesTheButtons)
{
    Loaded s{};
    s.user.click(s.form.Picture1);
    s.user.click(s.form.Command13);
    EXPECT_EQ(s.form.List1.count(), 0);
    EXPECT_FALSE(s.form.Command13.visible());
    EXPECT_TRUE(s.form.Picture1.visible());
    EXPECT_TRUE(s.dialogs.messages.empty());
}

TEST(ArtistList, DeselectAllRebuildsTheListUnticked)
{
    Loaded s{"/m/A - One.mp3", "/m/B - Two.mp3"};
    s.user.click(s.form.Picture1);
    s.user.click(s.form.Command13);
    // Select all has closed the buttons again, so Picture1 has to be clicked once more before
    // Command14 can be reached.
    s.user.click(s.form.Picture1);
    s.user.click(s.form.Command14);
    EXPECT_EQ(entries(s.form.List2), (Texts{"A", "B"}));
    EXPECT_FALSE(s.form.List2.anyTicked());
    EXPECT_EQ(s.form.List1.count(), 0);
    EXPECT_FALSE(s.form.Command14.visible());
}

TEST(ArtistList, ThePopupOfTheArtistListRunsTheSameCommands)
{
    Loaded s{"/m/A - One.mp3", "/m/B - Two.mp3"};
    // The answer is queued before the press, because the popup takes its choice from this queue
    // while the press is being handled.
    s.dialogs.popupChoices.push_back("sel");
    s.user.press(s.form.List2, MouseButton::Right);
    EXPECT_EQ(s.dialogs.popups, Texts{"pop3"});
    EXPECT_EQ(entries(s.form.List1), (Texts{" One", " Two"}));
    s.dialogs.popupChoices.push_back("des");
    s.user.press(s.form.List2, MouseButton::Right);
    EXPECT_FALSE(s.form.List2.anyTicked());
    EXPECT_EQ(s.form.List1.count(), 0);
    s.user.press(s.form.List2, MouseButton::Middle);
    s.user.press(s.form.List2, MouseButton::Left);
    // Still the two popups of the right button: the middle and left buttons have opened none.
    EXPECT_EQ(s.dialogs.popups.size(), 2u);
}

TEST(ArtistList, AMissingSongListGivesBothMessagesInOrderAndLeavesTheListsHidden)
{
    Scenario s;
    s.writeFile("mubo.ini", SettingsFile().bytes());
    s.start();
    EXPECT_EQ(s.dialogs.texts(), (Texts{kMissingListMessage, kNoSongsMessage}));
    s.dialogs.messages.clear();
    // The lists are hidden by hand after the start, so that a display() which showed them in spite
    // of the missing file would be noticed.
    for (ListBox* l : {&s.form.List1, &s.form.List2}) l->setVisible(false);
    s.form.display();
    EXPECT_EQ(s.dialogs.texts(), (Texts{kMissingListMessage, kNoSongsMessage}));
    EXPECT_FALSE(s.form.List1.visible());
    EXPECT_FALSE(s.form.List2.visible());
}

TEST(ArtistList, AnEmptySongListGivesTheNoSongsMessageOnly)
{
    Loaded s{};
    // The song list file exists here but holds no records, so the message about a missing file
    // must not come, and the artist list stays in view though it is empty.
    s.form.display();
    EXPECT_EQ(s.dialogs.texts(), Texts{kNoSongsMessage});
    EXPECT_TRUE(s.form.List2.visible());
}

TEST(ArtistList, HoldsTheFirst5000ArtistsAndSaysHowManyWereLeftOut)
{
    Scenario s;
    // There are 5003 different artists and one more record whose key, ARTIST 7, is already held.
    // That record must not count as a new artist, so the message speaks of 5003 names and of 3
    // left out.
    std::vector<SongRecord> records;
    for (int i = 0; i < 5003; ++i) records.push_back(songlist::recordFor("/m/Artist " + std::to_string(i) + " - x.mp3"));
    records.push_back(songlist::recordFor("/m/artist 7 - again.mp3"));
    s.writeFile("mubo.kel", songlist::encode(records));
    s.writeFile("mubo.ini", SettingsFile().neitherSearchNorLoad().bytes());
    s.start();
    EXPECT_EQ(s.form.List2.count(), 5000);
    EXPECT_EQ(s.form.TreeView1.nodes().size(), 5003u);
    const Texts listed = entries(s.form.List2);
    const auto has = [&](const std::string& key) { return std::find(listed.begin(), listed.end(), key) != listed.end(); };
    // The limit works in the order of finding and not in sorted order: ARTIST 5000 would sort
    // before ARTIST 7 as plain text, yet it is the one left out.
    EXPECT_TRUE(has("ARTIST 0") && has("ARTIST 7") && has("ARTIST 4999"));
    EXPECT_FALSE(has("ARTIST 5000") || has("ARTIST 5001") || has("ARTIST 5002"));
    EXPECT_EQ(s.dialogs.texts(),
              Texts{"The song list names 5003 artists, but the artist list holds only 5000: the 3 artists found "
                    "last are not listed."});
    // Neighbours are compared with the list's own ordering, since a plain string comparison might
    // disagree with it.
    for (int i = 1; i < s.form.List2.count(); ++i)
        EXPECT_FALSE(ListOrder::current().less(s.form.List2.text(i), s.form.List2.text(i - 1)));
}

TEST(ArtistList, ShowsTheSecondFinalListWhenItHoldsEntries)
{
    Loaded s{"/m/A - One.mp3"};
    s.form.List4.setVisible(false);
    s.form.List6.addItem(" One");
    s.form.display();
    EXPECT_TRUE(s.form.List6.visible());
    EXPECT_FALSE(s.form.List4.visible());
}

// The artist as stored, of the row's own song: of two songs of one title,
// the one the row was made from.
TEST(ScratchList, MiddleButtonShowsTheStoredArtistOfTheRowsSong)
{
    Loaded s{"/m/band - Intro.mp3", "/m/Other - Intro.mp3", "/m/BAND - Solo.mp3"};
    const std::string first = s.form.List1.tooltip();
    s.user.press(s.form.List1, MouseButton::Middle);
    EXPECT_EQ(s.form.List1.tooltip(), first); // no entry
    s.tick("BAND");
    s.tick("OTHER");
    // Rows 0 and 2 have the same text but come from different artists, so a lookup by text alone
    // would give one name for both.
    ASSERT_EQ(entries(s.form.List1), (Texts{" Intro", " Solo", " Intro"}));
    const struct {
        int row;
        const char* artist;
    } cases[] = {{0, "band"}, {1, "BAND"}, {2, "Other"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << "case " << &c - std::begin(cases));
        s.user.click(s.form.List1, c.row);
        s.user.press(s.form.List1, MouseButton::Middle);
        EXPECT_EQ(s.form.List1.tooltip(), c.artist) << c.row;
    }
}

// An empty sample line of the editor is the display text of a song with an empty title.
TEST(ScratchList, MiddleButtonWhileColoursAreEditedShowsNoArtist)
{
    Loaded s{"/m/Quiet -.mp3"};
    const std::string before = s.form.List1.tooltip();
    prefs::openColourEditor(s);
    // The song's title part is ".mp3", so its display text is empty and equals this sample line. A
    // lookup by text would find Quiet here.
    ASSERT_EQ(s.form.List1.text(2), "");
    s.user.click(s.form.List1, 2);
    s.user.press(s.form.List1, MouseButton::Middle);
    EXPECT_EQ(s.form.List1.tooltip(), before);
}

// A row without a song of its own shows the artist of the last record of its text.
TEST(ScratchList, MiddleButtonOnARowWithoutASongShowsTheLastRecordsArtist)
{
    Loaded s{"/m/band - Intro.mp3", "/m/Other - Intro.mp3"};
    // The row is added by text alone, without a path, and both records have the display text "
    // Intro". The later one, Other, wins.
    s.form.List1.addItem(" Intro");
    s.user.click(s.form.List1, 0);
    s.user.press(s.form.List1, MouseButton::Middle);
    EXPECT_EQ(s.form.List1.tooltip(), "Other");
}

TEST(ScratchList, MiddleButtonWithoutAFocusedEntryMatchesASongWithAnEmptyDisplayText)
{
    Loaded s{"/m/Quiet -.mp3", "/m/Loud - Song.mp3"};
    s.tick("LOUD");
    ASSERT_EQ(s.form.List1.count(), 1);
    // Ticking adds a row without focusing it. With no focused entry the text looked up is empty,
    // which fits Quiet's empty display text although that artist isn't ticked.
    ASSERT_EQ(s.form.List1.listIndex(), -1);
    s.user.press(s.form.List1, MouseButton::Middle);
    EXPECT_EQ(s.form.List1.tooltip(), "Quiet");
}

TEST(ScratchList, RightButtonOpensItsPopupUnlessColoursAreEdited)
{
    Loaded s{"/m/A - One.mp3"};
    s.user.press(s.form.List1, MouseButton::Right);
    EXPECT_EQ(s.dialogs.popups, Texts{"popy"});
    prefs::openColourEditor(s);
    s.user.press(s.form.List1, MouseButton::Right);
    EXPECT_EQ(s.dialogs.popups.size(), 1u);
}
