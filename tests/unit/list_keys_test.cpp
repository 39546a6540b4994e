// A list box's own handling of keys: where a typed letter takes the focus,
// what Space does before any entry has the focus, and the menu key.

#include "platform/controls.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace mubo;

namespace {

// A list of the style holding the texts, in order.
struct Filled : ListBox {
    Filled(ListStyle style, const std::vector<std::string>& texts) : ListBox("L", style, false)
    {
        for (const std::string& t : texts) addItem(t);
    }
};

} // namespace

TEST(ListTypeAhead, TheNextEntryBeginningWithTheLetterWrappingRound)
{
    const std::vector<std::string_view> texts = {"ABBA", "alpha", "Beta", "\xC3\x89t\xC3\xA9", "\xE9galit\xE9",
                                                 "", " space", "BAND"};
    struct Case {
        int from;
        int character;
        int found;
    };
    const Case cases[] = {
        {-1, 'a', 0},   // no focus yet: from the top
        {0, 'a', 1},    // letter case is ignored, and the search starts after the focus
        {1, 'A', 0},    // past the last match it wraps round
        {2, 'b', 7},
        {7, 'b', 2},
        {2, 0xE9, 3},   // a typed Latin-1 letter finds a UTF-8 entry and, folded, its capital
        {3, 0xC9, 4},   // and a byte that is no UTF-8 as the Latin-1 letter it shows as
        {-1, 'z', -1},  // none
        {0, 'Z', -1},
        {-1, 's', -1},  // the first character is the space, not the letter after it
        {1, 'a', 0},
    };
    for (const Case& c : cases)
        EXPECT_EQ(nextEntryStartingWith(texts, c.from, c.character), c.found) << c.from << " " << c.character;
    EXPECT_EQ(nextEntryStartingWith({"only"}, 0, 'o'), 0) << "the focused entry itself comes last";
    EXPECT_EQ(nextEntryStartingWith({}, -1, 'a'), -1);
}

TEST(ListTypeAhead, ALetterMovesTheFocusAfterTheKeyPressUnlessTheHandlerTookIt)
{
    Filled l(ListStyle::CheckBox, {"ABBA", "BAND", "BEATLES"});
    std::vector<std::string> events;
    l.keyPress.connect([&](int& ch) {
        events.push_back("key " + std::string(1, static_cast<char>(ch)) + " at " + std::to_string(l.listIndex()));
        if (ch == 'x') ch = 0;
    });
    l.click.connect([&] { events.push_back("click " + l.currentText()); });
    l.userKey('B', 'b');
    l.userKey('B', 'b');
    l.userKey('X', 'x');
    EXPECT_EQ(l.currentText(), "BEATLES");
    EXPECT_TRUE(l.selected(2)) << "in a check-box list the focused entry is the selected one";
    EXPECT_FALSE(l.ticked(2)) << "a letter ticks nothing";
    EXPECT_EQ(events, (std::vector<std::string>{"key b at -1", "click BAND", "key b at 1", "click BEATLES",
                                                "key x at 2"}));
}

TEST(ListTypeAhead, AMultiSelectListMovesOnlyItsFocusAndAListCanTurnItOff)
{
    Filled l(ListStyle::MultiSimple, {"one", "two", "three"});
    l.userKey('T', 't');
    EXPECT_EQ(l.listIndex(), 1);
    EXPECT_EQ(l.selCount(), 0);
    l.setTypeAhead(false);
    l.userKey('T', 't');
    EXPECT_EQ(l.listIndex(), 1);
}

TEST(ListSpace, WithNoFocusedEntrySpaceActsOnTheFirst)
{
    Filled multi(ListStyle::MultiSimple, {"a", "b"});
    std::string seen = "none";
    multi.keyPress.connect([&](int&) { seen = multi.currentText(); });
    multi.userKey(key::Space, ' ');
    EXPECT_EQ(multi.listIndex(), 0);
    EXPECT_TRUE(multi.selected(0));
    EXPECT_EQ(seen, "a") << "the key-press sees the entry Space reached";

    Filled checks(ListStyle::CheckBox, {"a", "b"});
    std::vector<int> checked;
    checks.itemCheck.connect([&](int i) { checked.push_back(i); });
    checks.userKey(key::Space, ' ');
    EXPECT_TRUE(checks.ticked(0));
    EXPECT_EQ(checked, std::vector<int>{0});

    Filled empty(ListStyle::MultiSimple, {});
    empty.userKey(key::Space, ' ');
    EXPECT_EQ(empty.listIndex(), -1);
}

TEST(ListMenuKey, RaisesTheRightButtonPressThatOpensAListsPopup)
{
    Filled l(ListStyle::MultiSimple, {"a"});
    std::vector<MouseButton> presses;
    l.mouseDown.connect([&](MouseButton b, double, double) { presses.push_back(b); });
    l.userMenuKey();
    EXPECT_EQ(presses, std::vector<MouseButton>{MouseButton::Right});
    EXPECT_EQ(l.selCount(), 0);
}
