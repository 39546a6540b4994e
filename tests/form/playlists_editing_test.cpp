/*
 * Checks how entries move from the scratch list List1 to the final playlist, shown in List4 or
 * List6, and how they are removed again. A test builds an Editing, fills the lists directly,
 * selects and clicks through the simulated user, then compares entries, selection, scroll position
 * and visible controls. Which final list is shown decides where a command works, so showList6
 * changes the outcome of the same click. The two group predicates tell whether a command has
 * folded its buttons away again. The last tests compare popup entries with their buttons and fill
 * the playlist to its limit.
 */
#include "tests/form/playlists_fixture.h"
#include "tests/form/prefs_helpers.h"

using namespace mubo;
using namespace mubo::test;

namespace {

struct Editing : Playlists {
    // Messages from the start are dropped, so a later comparison of the dialog texts sees just
    // those of the command under test.
    Editing() { dialogs.messages.clear(); }
    void openScratchGroup() { user.click(form.Picture2); }
    void openFinalGroup() { user.click(form.Picture3); }
    // True when the seven controls of the open group are hidden and Picture2, which opens it, is
    // back. One leftover button is enough for false, so a half-closed group does not pass.
    bool scratchGroupClosed() const
    {
        for (const Control* c : std::initializer_list<const Control*>{&form.Command8, &form.Command9, &form.Command1,
                                                                      &form.Command2, &form.Command10, &form.Command15,
                                                                      &form.Picture5})
            if (c->visible()) return false;
        return form.Picture2.visible();
    }
    // The same test for the final group: its five controls hidden and Picture3 shown again.
    bool finalGroupClosed() const
    {
        for (const Control* c : std::initializer_list<const Control*>{&form.Picture6, &form.Command11, &form.Command12,
                                                                      &form.Command3, &form.Command4})
            if (c->visible()) return false;
        return form.Picture3.visible();
    }
    // List6 shown in List4's place, as after a move or a shuffle.
    void showList6()
    {
        // Both flags are set because the two lists share one place. Hiding List4 is what sends
        // adds to List6, as WithList4HiddenEveryAddGoesToList6 checks.
        form.List4.setVisible(false);
        form.List6.setVisible(true);
    }
};

} // namespace

TEST(FinalPlaylistEditing, AddSelectedAppendsTheSelectedInOrderAndDeselectsAll)
{
    Editing s;
    fill(s.form.List1, {"e0", "e1", "e2", "e3", "e4", "e5"});
    fill(s.form.List4, {"old"});
    // Selected out of order on purpose: 5, 0, 2 must arrive as e0, e2, e5, in list order and not
    // in the order of the clicks.
    select(s.user, s.form.List1, {5, 0, 2});
    s.openScratchGroup();
    // Hidden by hand so that the check below can tell that this command leaves Picture7 alone,
    // unlike Add all, which shows it.
    s.form.Picture7.setVisible(false);
    s.user.click(s.form.Command1);
    EXPECT_EQ(entries(s.form.List4), (Texts{"old", "e0", "e2", "e5"}));
    EXPECT_TRUE(selectedOf(s.form.List1).empty());
    // Adding copies: the scratch list keeps its six entries and loses just the selection.
    EXPECT_EQ(entries(s.form.List1).size(), 6u);
    EXPECT_TRUE(s.form.Command1.visible()) << "the scratch group stays open";
    EXPECT_FALSE(s.form.Picture7.visible());
    EXPECT_EQ(s.form.List6.count(), 0);
}

TEST(FinalPlaylistEditing, AddSelectedWithNothingSelectedAddsNothing)
{
    Editing s;
    fill(s.form.List1, {"a", "b"});
    s.user.click(s.form.atp);
    EXPECT_EQ(s.form.List4.count(), 0);
    EXPECT_TRUE(selectedOf(s.form.List1).empty());
}

TEST(FinalPlaylistEditing, AddingTheSameEntryTwiceGivesTwoEntries)
{
    Editing s;
    fill(s.form.List1, {"a"});
    // The selection has to be made again in each round, since the first add deselects the entry
    // and a second click alone would add nothing.
    for (int i = 0; i < 2; ++i) {
        select(s.user, s.form.List1, {0});
        s.user.click(s.form.atp);
    }
    EXPECT_EQ(entries(s.form.List4), (Texts{"a", "a"}));
}

TEST(FinalPlaylistEditing, AddAllAppendsEveryEntryShowsPlayAllAndClosesTheScratchGroup)
{
    // The empty scratch list is a case of its own: nothing is added, yet Picture7 appears and the
    // group closes just as with three entries.
    for (const Texts& scratch : {Texts{"a", "b", "a"}, Texts{}}) {
        Editing s;
        fill(s.form.List1, scratch);
        // Index 1 exists just in the filled case. Selecting one of three entries shows that Add
        // all ignores the selection when adding and still clears it.
        if (!scratch.empty()) select(s.user, s.form.List1, {1});
        s.openScratchGroup();
        s.form.Picture7.setVisible(false);
        s.user.click(s.form.Command8);
        EXPECT_EQ(entries(s.form.List4), scratch);
        EXPECT_TRUE(selectedOf(s.form.List1).empty());
        EXPECT_TRUE(s.form.Picture7.visible());
        EXPECT_TRUE(s.scratchGroupClosed());
    }
}

TEST(FinalPlaylistEditing, DoubleClickAddsTheFocusedEntryAndScrollsTheFinalListToItsEnd)
{
    Editing s;
    fill(s.form.List4, {"f0", "f1", "f2", "f3"});
    fill(s.form.List1, {"a", "b", "c"});
    // a and c are selected beforehand so that the result tells focus from selection: b alone is
    // added, and the older selection is cleared without being added.
    select(s.user, s.form.List1, {0, 2});
    s.form.Picture7.setVisible(false);
    s.user.doubleClick(s.form.List1, 1); // the first press selects b and focuses it
    EXPECT_EQ(entries(s.form.List4), (Texts{"f0", "f1", "f2", "f3", "b"}));
    EXPECT_TRUE(selectedOf(s.form.List1).empty());
    EXPECT_TRUE(s.form.Picture7.visible());
    // Four old entries and b make five, so the last index is 4. The final list scrolls until b is
    // its top line.
    EXPECT_EQ(s.form.List4.topIndex(), 4);
}

// While colours are edited the scratch list adds nothing to the final list and
// deselects nothing: a double-click only scrolls the final list to its end,
// Space not even that.
TEST(FinalPlaylistEditing, WhileColoursAreEditedADoubleClickOnlyScrollsAndSpaceDoesNothing)
{
    const struct {
        const char* name;
        // A plain function pointer is enough because the lambdas capture nothing. It takes the
        // base type, as neither action needs the helpers of Editing.
        void (*add)(Playlists&); // the second sample line, focused and selected
        bool scrolls;
    } cases[] = {
        {"double-click", [](Playlists& s) { s.user.doubleClick(s.form.List1, 1); }, true},
        {"Space", [](Playlists& s) { focusEntry(s.user, s.form.List1, 1); type(s.user, s.form.List1, ' '); }, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Editing s;
        prefs::openColourEditor(s);
        // With the editor open List4 holds sample lines, so they are recorded here and compared
        // after the action in place of a fixed text.
        const Texts samples = entries(s.form.List4);
        // Starting at the top with Picture7 hidden is what gives the later checks meaning;
        // otherwise a list already scrolled down would pass for one the double-click scrolled.
        ASSERT_EQ(s.form.List4.topIndex(), 0);
        ASSERT_FALSE(s.form.Picture7.visible());
        c.add(s);
        EXPECT_EQ(entries(s.form.List4), samples);
        EXPECT_FALSE(s.form.Picture7.visible());
        // The double-click must bring the last sample to the top, index size minus one, while
        // Space leaves the list at 0.
        EXPECT_EQ(s.form.List4.topIndex(), c.scrolls ? static_cast<int>(samples.size()) - 1 : 0);
        EXPECT_EQ(selectedOf(s.form.List1), (std::vector<int>{1})) << "nothing is deselected";
    }
}

TEST(FinalPlaylistEditing, WithList4HiddenEveryAddGoesToList6)
{
    Editing s;
    fill(s.form.List4, {"four"});
    fill(s.form.List6, {"six"});
    s.showList6();
    fill(s.form.List1, {"a", "b"});
    // Three ways of adding follow one another: atp adds the selected a, ada adds a and b, the
    // double-click adds b. With "six" in front that makes five entries and a last index of 4.
    select(s.user, s.form.List1, {0});
    s.user.click(s.form.atp);
    s.user.click(s.form.ada);
    s.user.doubleClick(s.form.List1, 1);
    EXPECT_EQ(entries(s.form.List6), (Texts{"six", "a", "a", "b", "b"}));
    EXPECT_EQ(entries(s.form.List4), (Texts{"four"}));
    EXPECT_EQ(s.form.List6.topIndex(), 4);
}

TEST(FinalPlaylistEditing, RemoveSelectedFromTheScratchListKeepsTheOrderOfTheRest)
{
    // Removing 1 and 3 from a to e must leave a, c, e. Deleting upwards without allowing for the
    // shift would take b and then e, leaving a, c, d. The other cases cover everything selected
    // and nothing selected.
    struct Case {
        std::initializer_list<int> selected;
        Texts after;
    } cases[] = {
        {{1, 3}, {"a", "c", "e"}},
        {{0, 1, 2, 3, 4}, {}},
        {{}, {"a", "b", "c", "d", "e"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "case " << &c - std::begin(cases));
        Editing s;
        fill(s.form.List1, {"a", "b", "c", "d", "e"});
        select(s.user, s.form.List1, c.selected);
        s.openScratchGroup();
        s.user.click(s.form.Command2);
        EXPECT_EQ(entries(s.form.List1), c.after);
        EXPECT_TRUE(selectedOf(s.form.List1).empty());
        // The group closes even in the case where nothing was selected and nothing removed.
        EXPECT_TRUE(s.scratchGroupClosed());
    }
}

TEST(FinalPlaylistEditing, RemoveAllAndDeselectAllOfTheScratchList)
{
    Editing s;
    fill(s.form.List1, {"a", "b", "c"});
    select(s.user, s.form.List1, {0, 2});
    s.openScratchGroup();
    // Deselecting touches neither the entries nor the open group, so Command9 is still there for
    // the next step.
    s.user.click(s.form.dal);
    EXPECT_TRUE(selectedOf(s.form.List1).empty());
    EXPECT_EQ(s.form.List1.count(), 3);
    EXPECT_TRUE(s.form.Command9.visible()) << "deselecting leaves the group open";
    s.user.click(s.form.Command9);
    EXPECT_EQ(s.form.List1.count(), 0);
    EXPECT_TRUE(s.scratchGroupClosed());
}

TEST(FinalPlaylistEditing, RemoveAllOfTheFinalListEmptiesList4AloneWhileItIsShown)
{
    Editing s;
    fill(s.form.List4, {"a", "b"});
    fill(s.form.List6, {"x", "y"});
    s.openFinalGroup();
    s.user.click(s.form.Command11);
    EXPECT_EQ(s.form.List4.count(), 0);
    EXPECT_EQ(entries(s.form.List6), (Texts{"x", "y"}));
    EXPECT_TRUE(s.finalGroupClosed());

    // List4 was emptied above and needs an entry again, so that its count of 0 below proves
    // something. With List6 shown the command empties both lists, not just the visible one.
    fill(s.form.List4, {"a"});
    s.showList6();
    s.user.click(s.form.ral);
    EXPECT_EQ(s.form.List4.count(), 0);
    EXPECT_EQ(s.form.List6.count(), 0);
}

TEST(FinalPlaylistEditing, RemoveSelectedOfTheFinalList)
{
    Editing s;
    fill(s.form.List4, {"a", "b", "c", "d"});
    fill(s.form.List6, {"x", "y"});
    select(s.user, s.form.List4, {1, 3, 0});
    // A click on a selected entry toggles it off, which leaves 1 and 3 selected: b and d go, a and
    // c stay.
    s.user.click(s.form.List4, 0); // unselects a again
    s.openFinalGroup();
    s.user.click(s.form.Command12);
    EXPECT_EQ(entries(s.form.List4), (Texts{"a", "c"}));
    EXPECT_TRUE(selectedOf(s.form.List4).empty());
    EXPECT_EQ(entries(s.form.List6), (Texts{"x", "y"}));
    EXPECT_TRUE(s.finalGroupClosed());
}

TEST(FinalPlaylistEditing, RemoveSelectedWithList6ShownRebuildsList4AsItsCopy)
{
    Editing s;
    // The differing "old" shows that List4 is replaced by what remains in List6, and not merely
    // relieved of the same positions.
    fill(s.form.List4, {"old"});
    fill(s.form.List6, {"a", "b", "c", "d", "e"});
    s.showList6();
    select(s.user, s.form.List6, {1, 3});
    s.user.click(s.form.remove);
    EXPECT_EQ(entries(s.form.List6), (Texts{"a", "c", "e"}));
    EXPECT_EQ(entries(s.form.List4), (Texts{"a", "c", "e"}));
    EXPECT_FALSE(s.form.List4.visible());
    EXPECT_TRUE(s.finalGroupClosed());
}

TEST(FinalPlaylistEditing, OnlyTheRightButtonShowsTheFinalListsPopup)
{
    Editing s;
    // Two lists with three presses each give two popups, one for the right button on each list.
    for (ListBox* list : {&s.form.List4, &s.form.List6}) {
        s.user.press(*list, MouseButton::Left);
        s.user.press(*list, MouseButton::Middle);
        s.user.press(*list, MouseButton::Right);
    }
    EXPECT_EQ(s.dialogs.popups, (Texts{"pop", "pop"}));
}

// A popup entry runs the very procedure of its button, group closing included.
TEST(FinalPlaylistEditing, PopupEntriesBehaveExactlyLikeTheirButtons)
{
    // Pointers to members name the controls without a form, because each run builds a form of its
    // own.
    struct Pair {
        CommandButton Form1::*button;
        MenuItem Form1::*entry;
    } pairs[] = {
        {&Form1::Command1, &Form1::atp}, {&Form1::Command8, &Form1::ada},     {&Form1::Command2, &Form1::rfl},
        {&Form1::Command9, &Form1::ra},  {&Form1::Command12, &Form1::remove}, {&Form1::Command11, &Form1::ral},
    };
    struct State {
        Texts list1, list4, list6;
        std::vector<int> sel1, sel4;
        bool scratchClosed, finalClosed, picture7;
        // The defaulted comparison covers every member, so a field added to State is compared
        // without further work.
        bool operator==(const State&) const = default;
    };
    // Each run starts from a fresh, identical form, so the button's effect cannot leak into the
    // run of the popup entry. Both lists have a selection and both groups are opened, which gives
    // the removing commands something to do.
    auto run = [](auto click) {
        Editing s;
        fill(s.form.List1, {"a", "b", "c"});
        fill(s.form.List4, {"x", "y", "z"});
        select(s.user, s.form.List1, {0, 2});
        select(s.user, s.form.List4, {1});
        s.openScratchGroup();
        s.openFinalGroup();
        s.form.Picture7.setVisible(false);
        click(s);
        return State{entries(s.form.List1), entries(s.form.List4), entries(s.form.List6), selectedOf(s.form.List1),
                     selectedOf(s.form.List4),  s.scratchGroupClosed(), s.finalGroupClosed(), s.form.Picture7.visible()};
    };
    for (const Pair& p : pairs) {
        SCOPED_TRACE(testing::Message() << "pair " << (&p - pairs));
        const State byButton = run([&](Editing& s) { s.user.click(s.form.*p.button); });
        const State byEntry = run([&](Editing& s) { s.user.click(s.form.*p.entry); });
        EXPECT_EQ(byButton, byEntry);
        // The run without a click is the baseline. Without this check a button and an entry that
        // both did nothing would count as equal.
        EXPECT_NE(byButton, run([](Editing&) {})) << "the command changed something";
    }
}

// At the final playlist's 32,767 entries an add says how many songs did not fit.
TEST(FinalPlaylistEditing, AnAddToAFullFinalPlaylistSaysHowManySongsWereNotAdded)
{
    // The figure is spelled out in the text while the lists are filled by ListBox::kMaxEntries, so
    // the two have to change together.
    const auto full = [](int notAdded) {
        return "The final playlist is full: it holds at most 32767 songs. " +
               (notAdded == 1 ? std::string("1 song was") : std::to_string(notAdded) + " songs were") + " not added.";
    };
    struct Case {
        const char* name;
        // room is the number of free places left in List4, offered the number of songs the command
        // tries to add. With room 7 and offered 10, seven fit and the message counts 3.
        int room, offered;
        void (*add)(Editing&);
        Texts messages;
    } cases[] = {
        {"Add all", 7, 10, [](Editing& s) { s.openScratchGroup(); s.user.click(s.form.Command8); }, {full(3)}},
        {"Add all, room enough", 10, 10, [](Editing& s) { s.openScratchGroup(); s.user.click(s.form.Command8); }, {}},
        {"Add to playlist", 1, 3,
         [](Editing& s) {
             select(s.user, s.form.List1, {2, 5, 9});
             s.openScratchGroup();
             s.user.click(s.form.Command1);
         },
         {full(2)}},
        {"double-click", 0, 1, [](Editing& s) { s.user.doubleClick(s.form.List1, 4); }, {full(1)}},
        {"Space", 0, 1, [](Editing& s) { s.user.click(s.form.List1, 4); type(s.user, s.form.List1, ' '); }, {full(1)}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Editing s;
        fill(s.form.List1, {"s0", "s1", "s2", "s3", "s4", "s5", "s6", "s7", "s8", "s9"});
        for (int i = 0; i < ListBox::kMaxEntries - c.room; ++i) s.form.List4.addItem("old");
        c.add(s);
        EXPECT_EQ(s.dialogs.texts(), c.messages);
        // For room 7 and offered 10 the sum is 32770, which the minimum cuts to 32767. With room
        // 10 the sum is exactly 32767 and no message is due.
        EXPECT_EQ(s.form.List4.count(), std::min(ListBox::kMaxEntries, ListBox::kMaxEntries - c.room + c.offered));
        // The selection is cleared even when not a single song fitted, as in the cases with room
        // 0.
        EXPECT_EQ(s.form.List1.selCount(), 0);
    }
}
