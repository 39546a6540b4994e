/*
 * Sends typed characters to the scratch list List1 and the final lists List4 and List6, then
 * checks the entries, selection, focus and visibility they leave. A test fills the lists directly,
 * sets focus and selection through simulated clicks and arrow keys, and types the command last.
 * Commands act on the focused entry, which need not be a selected one. Moving an entry takes two
 * commands: q stores its text in markedText, and w builds the new order in List6 and shows that
 * list in place of List4.
 */
#include "tests/form/playlists_fixture.h"

using namespace mubo;
using namespace mubo::test;

namespace {

struct Keys : Playlists {
    // The final list a, b, c, d in List4, shown, nothing focused yet.
    void abcd() { fill(form.List4, {"a", "b", "c", "d"}); }
};

} // namespace

TEST(ListKeys, ScratchListDeselectSelectAlikeAndPopup)
{
    Keys s;
    fill(s.form.List1, {"a", "x", "a", "b", "a"});
    // Both c and Escape have to clear the whole selection, so it is made anew for each.
    for (char deselect : {'c', '\x1b'}) {
        select(s.user, s.form.List1, {1, 3});
        type(s.user, s.form.List1, deselect);
        EXPECT_TRUE(selectedOf(s.form.List1).empty()) << int(deselect);
    }
    s.user.click(s.form.List1, 1);
    s.user.click(s.form.List1, 2); // focus on the second a, x stays selected
    // The second click on entry 2 deselects it but leaves the focus there, so z has to select the
    // focused entry too: the entries a at 0, 2 and 4 join the x at 1.
    s.user.click(s.form.List1, 2);
    type(s.user, s.form.List1, 'z');
    EXPECT_EQ(selectedOf(s.form.List1), (std::vector<int>{0, 1, 2, 4}));
    EXPECT_EQ(s.form.List1.listIndex(), 2) << "a command key does not move the focus";
    type(s.user, s.form.List1, 'v');
    EXPECT_EQ(s.dialogs.popups, (Texts{"popy"}));
}

// The helper type() sends the same key code for z and Z, so only the character tells them apart. q
// and w are commands of the final lists and do nothing in List1, just as a space does nothing in
// List4.
TEST(ListKeys, CapitalLettersAndOtherCharactersAreNoCommands)
{
    Keys s;
    fill(s.form.List1, {"a", "a", "b"});
    fill(s.form.List4, {"a", "a"});
    select(s.user, s.form.List1, {1, 2});
    select(s.user, s.form.List4, {1});
    for (char c : {'Z', 'd', 'X', 'C', 'V', 'q', 'w', 'Q', 'W'}) type(s.user, s.form.List1, c);
    for (char c : {'Z', 'X', 'C', 'V', 'Q', 'W', 'D', 'd', ' '}) type(s.user, s.form.List4, c);
    EXPECT_EQ(entries(s.form.List1), (Texts{"a", "a", "b"}));
    EXPECT_EQ(selectedOf(s.form.List1), (std::vector<int>{1, 2}));
    EXPECT_EQ(entries(s.form.List4), (Texts{"a", "a"}));
    EXPECT_TRUE(s.form.List4.visible());
    EXPECT_TRUE(s.dialogs.popups.empty());
    EXPECT_TRUE(s.form.markedText.empty());
}

// The focus is on the b at 2, but the removal looks for its text from the top, so the b at 0 goes.
// Backspace works like x.
TEST(ListKeys, RemoveTakesTheFirstEntryOfTheFocusedText)
{
    Keys s;
    fill(s.form.List1, {"b", "a", "b", "c"});
    fill(s.form.List4, {"0", "1", "2", "3", "4"});
    focusEntry(s.user, s.form.List1, 2);
    type(s.user, s.form.List1, 'x');
    EXPECT_EQ(entries(s.form.List1), (Texts{"a", "b", "c"}));
    EXPECT_EQ(s.form.List4.topIndex(), 4) << "x in List1 scrolls List4 to its end";
    focusEntry(s.user, s.form.List1, 2);
    type(s.user, s.form.List1, '\b');
    EXPECT_EQ(entries(s.form.List1), (Texts{"a", "b"}));

    s.abcd();
    focusEntry(s.user, s.form.List4, 1);
    type(s.user, s.form.List4, 'x');
    EXPECT_EQ(entries(s.form.List4), (Texts{"a", "c", "d"}));
    EXPECT_EQ(s.form.List4.topIndex(), 0) << "nothing is scrolled in a final list";
}

TEST(ListKeys, SpaceAddsTheFocusedEntryAndDeselectsTheScratchList)
{
    Keys s;
    fill(s.form.List4, {"0", "1", "2"});
    fill(s.form.List1, {"a", "b", "c"});
    select(s.user, s.form.List1, {2});
    // Entry c stays selected while the focus moves to b, so the result shows that the space adds
    // the focused entry and not the selection.
    focusEntry(s.user, s.form.List1, 1);
    s.form.Picture7.setVisible(false);
    type(s.user, s.form.List1, ' ');
    EXPECT_EQ(entries(s.form.List4), (Texts{"0", "1", "2", "b"}));
    EXPECT_TRUE(selectedOf(s.form.List1).empty());
    EXPECT_TRUE(s.form.Picture7.visible());
    EXPECT_EQ(s.form.List4.topIndex(), 3);
}

// With no entry there is no focus, and the space still adds an entry, whose text is empty.
TEST(ListKeys, SpaceInAnEmptyScratchListAddsAnEmptyEntry)
{
    Keys s;
    s.form.Picture7.setVisible(false);
    type(s.user, s.form.List1, ' ');
    EXPECT_EQ(entries(s.form.List4), (Texts{""}));
    EXPECT_TRUE(s.form.Picture7.visible());
}

TEST(ListKeys, FinalListDeselectSelectAlikeAndPopup)
{
    Keys s;
    fill(s.form.List6, {"a", "b", "a"});
    s.form.List4.setVisible(false);
    s.form.List6.setVisible(true);
    focusEntry(s.user, s.form.List6, 2);
    type(s.user, s.form.List6, 'z');
    EXPECT_EQ(selectedOf(s.form.List6), (std::vector<int>{0, 2}));
    type(s.user, s.form.List6, '\x1b');
    EXPECT_TRUE(selectedOf(s.form.List6).empty());
    type(s.user, s.form.List6, 'v');
    EXPECT_EQ(s.dialogs.popups, (Texts{"pop"}));
}

// For 0 -> 2, q stores a, the focus goes to c, and w takes a out and puts it behind c: b, c, a, d.
// An entry lands below its target, so a drop on the first entry gives second place, as 3 -> 0
// shows.
TEST(ListKeys, MarkAndDropMoveOneEntryBelowTheFocusedOne)
{
    struct Case {
        int mark, drop;
        Texts shown;
    } cases[] = {
        {0, 2, {"b", "c", "a", "d"}},
        {3, 0, {"a", "d", "b", "c"}},
        {1, 1, {"a", "b", "c", "d"}}, // dropped on itself
        {0, 3, {"b", "c", "d", "a"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.mark << " -> " << c.drop);
        Keys s;
        s.abcd();
        select(s.user, s.form.List4, {c.mark});
        type(s.user, s.form.List4, 'q');
        EXPECT_EQ(s.form.markedText, s.form.List4.text(c.mark));
        EXPECT_TRUE(selectedOf(s.form.List4).empty());
        focusEntry(s.user, s.form.List4, c.drop);
        type(s.user, s.form.List4, 'w');
        EXPECT_EQ(entries(s.form.List6), c.shown);
        EXPECT_TRUE(s.form.List6.visible());
        EXPECT_FALSE(s.form.List4.visible());
        EXPECT_EQ(entries(s.form.List4), (Texts{"a", "b", "c", "d"})) << "List4 keeps the old order";
        EXPECT_TRUE(selectedOf(s.form.List6).empty());
        EXPECT_TRUE(s.form.markedText.empty());
        EXPECT_EQ(s.form.List3.count(), 0);
    }
}

// Mark and target are matched by text, not by position: both m entries are taken out, and one m
// goes behind each t of the remaining t, x, t.
TEST(ListKeys, DuplicatesOfTheMarkedTextAllMoveBehindEachDropTarget)
{
    Keys s;
    fill(s.form.List4, {"m", "t", "x", "m", "t"});
    focusEntry(s.user, s.form.List4, 0);
    type(s.user, s.form.List4, 'q');
    focusEntry(s.user, s.form.List4, 1);
    type(s.user, s.form.List4, 'w');
    EXPECT_EQ(entries(s.form.List6), (Texts{"t", "m", "x", "t", "m"}));
}

TEST(ListKeys, DropWithoutAMarkOnlyShowsList6)
{
    Keys s;
    s.abcd();
    // The stale entry shows that w replaces the content of List6 with that of List4 even when
    // nothing moves.
    fill(s.form.List6, {"older"});
    select(s.user, s.form.List4, {1});
    type(s.user, s.form.List4, 'w');
    EXPECT_EQ(entries(s.form.List6), (Texts{"a", "b", "c", "d"}));
    EXPECT_TRUE(s.form.List6.visible());
    EXPECT_FALSE(s.form.List4.visible());
    EXPECT_TRUE(selectedOf(s.form.List6).empty());
}

// Without a target there is no place for the marked text, and taking it out would lose it, so the
// order b, c, a stays.
TEST(ListKeys, DropWithNoFocusedEntryKeepsTheListAndForgetsTheMark)
{
    Keys s;
    fill(s.form.List6, {"a", "b", "c"});
    s.form.List4.setVisible(false);
    s.form.List6.setVisible(true);
    focusEntry(s.user, s.form.List6, 0);
    type(s.user, s.form.List6, 'q');
    s.form.List6.removeItem(0); // the focused entry goes, and the focus with it
    s.form.List6.addItem("a");
    ASSERT_EQ(s.form.List6.listIndex(), -1);
    type(s.user, s.form.List6, 'w');
    EXPECT_EQ(entries(s.form.List6), (Texts{"b", "c", "a"}));
    EXPECT_TRUE(s.form.markedText.empty());
}

// The mark is a text kept by the form and not tied to a list: List6 holds no d, yet the drop puts
// one behind c.
TEST(ListKeys, AnEntryMarkedInList4IsDroppedInList6)
{
    Keys s;
    s.abcd();
    fill(s.form.List6, {"c", "a", "b"});
    s.form.List6.setVisible(true); // stands under List4; List4 is the one in use
    focusEntry(s.user, s.form.List4, 3);
    type(s.user, s.form.List4, 'q');
    focusEntry(s.user, s.form.List6, 0);
    type(s.user, s.form.List6, 'w');
    EXPECT_EQ(entries(s.form.List6), (Texts{"c", "d", "a", "b"}));
    EXPECT_FALSE(s.form.List4.visible());
    EXPECT_EQ(entries(s.form.List4), (Texts{"a", "b", "c", "d"}));
}

// Just b moves, behind d; the a marked first stays in its place.
TEST(ListKeys, ASecondMarkReplacesTheFirst)
{
    Keys s;
    s.abcd();
    focusEntry(s.user, s.form.List4, 0);
    type(s.user, s.form.List4, 'q');
    focusEntry(s.user, s.form.List4, 1);
    type(s.user, s.form.List4, 'q');
    focusEntry(s.user, s.form.List4, 3);
    type(s.user, s.form.List4, 'w');
    EXPECT_EQ(entries(s.form.List6), (Texts{"a", "c", "d", "b"}));
}
