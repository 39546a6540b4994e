/*
 * Checks the controls without a front end: handlers connected to a control's events record what is
 * raised, while the test changes the control by code or through its user functions. The
 * expectations then compare state, such as focus, ticks and texts, with the recorded events and
 * their order. Most of the tests concern list boxes, whose entries carry item data, and the last
 * one follows a large list beside a plain vector that undergoes the same changes.
 */
#include "platform/controls.h"
#include "platform/window.h"

#include <gtest/gtest.h>

#include <stdexcept>

#include <string>
#include <vector>

using namespace mubo;

namespace {

// Each entry as its text and item data, "text=data".
std::vector<std::string> withData(const ListBox& l)
{
    std::vector<std::string> out;
    for (int i = 0; i < l.count(); ++i) out.push_back(std::string(l.text(i)) + "=" + std::string(l.itemData(i)));
    return out;
}

} // namespace

TEST(Event, AQuietEventRaisesNothingUntilTheQuietEndsEvenWhenNested)
{
    ListBox list("List2", ListStyle::CheckBox, false);
    list.addItem("A");
    list.addItem("B");
    std::vector<int> raised;
    list.itemCheck.connect([&](int i) { raised.push_back(i); });
    {
        const Event<int>::Quiet outer(list.itemCheck);
        {
            const Event<int>::Quiet inner(list.itemCheck);
            // Ticked under both quiets. The next tick comes after the inner one has ended, and
            // must still be silent because the outer one lasts.
            list.setTicked(0, true);
        }
        list.setTicked(1, true);
    }
    EXPECT_TRUE(list.ticked(0));
    EXPECT_TRUE(list.ticked(1));
    // Events held back are dropped, not delivered late: the list stays empty after both quiets are
    // gone, and only the later change of entry 0 is recorded.
    EXPECT_TRUE(raised.empty());
    list.setTicked(0, false);
    EXPECT_EQ(raised, std::vector<int>{0});
}

TEST(ListBox, ItemDataTravelsWithItsEntryThroughInsertsSortingAndRemovals)
{
    ListBox sorted("S", ListStyle::Plain, true);
    // "a" equals "A" without case and goes behind it, as "B" later goes behind "b". Data of its
    // own for each text shows whether it moved along with the entry.
    for (const char* t : {"b", "A", "a", "c"}) sorted.addItem(t, std::string("of ") + t);
    sorted.addItem("B"); // no item data
    EXPECT_EQ(withData(sorted), (std::vector<std::string>{"A=of A", "a=of a", "b=of b", "B=", "c=of c"}));

    ListBox l("L", ListStyle::MultiSimple, false);
    for (const char* t : {"a", "b", "c", "d", "e"}) l.addItem("x", t);
    l.insertItem("y", 1, "inserted");
    // The insertion made six entries, so position 5 is now the one that came in as "e".
    l.setItemData(5, "changed");
    EXPECT_EQ(withData(l), (std::vector<std::string>{"x=a", "y=inserted", "x=b", "x=c", "x=d", "x=changed"}));
    l.removeItem(0);
    // With the first entry gone the data read inserted, b, c, d, changed; the clicks select b and
    // d, which removeSelected takes out.
    l.userClick(1);
    l.userClick(3);
    l.removeSelected();
    EXPECT_EQ(withData(l), (std::vector<std::string>{"y=inserted", "x=c", "x=changed"}));
    // Both positions count in the list as it stood before the call. Were 0 removed first and 2
    // then looked up again, it would lie past the end of the two entries left.
    l.removeItems({0, 2});
    EXPECT_EQ(withData(l), (std::vector<std::string>{"x=c"}));

    ListBox copy("C", ListStyle::Plain, false);
    copy.addEntryOf(l, 0);
    EXPECT_EQ(withData(copy), (std::vector<std::string>{"x=c"}));
    copy.clear();
    copy.addItem("x");
    EXPECT_EQ(copy.itemData(0), "") << "a new entry starts without the data of an entry removed before";
}

TEST(ListBox, SortedListsOrderWithoutRegardToCaseAndKeepArrivalOrderOfEquals)
{
    ListBox l("L", ListStyle::CheckBox, true);
    for (const char* t : {"beta", "ALPHA", " ", "Beta", "alpha", "Gamma"}) l.addItem(t);
    // Equal texts show their arrival order: "ALPHA" came before "alpha", but "beta" before "Beta",
    // so neither capitals nor small letters go first by rule.
    EXPECT_EQ(l.texts(), (std::vector<std::string>{" ", "ALPHA", "alpha", "beta", "Beta", "Gamma"}));
}

TEST(ListBox, HoldsAtMost32767Entries)
{
    ListBox l("L", ListStyle::Plain, false);
    // addItem returns the position of the new entry. The assertion stops at the first wrong one
    // instead of reporting thousands.
    for (int i = 0; i < ListBox::kMaxEntries; ++i) ASSERT_EQ(l.addItem("x"), i);
    EXPECT_TRUE(l.full());
    // A full list refuses with -1 and stays as it was.
    EXPECT_EQ(l.addItem("one too many"), -1);
    EXPECT_EQ(l.count(), ListBox::kMaxEntries);
}

TEST(ListBox, RemovingEntriesKeepsTheFocusOnTheSameEntry)
{
    ListBox l("L", ListStyle::MultiSimple, false);
    for (const char* t : {"a", "b", "c", "d"}) l.addItem(t);
    l.userClick(2);
    // The focus is on "c" at 2 and moves to 1 with it. Removing position 1 then takes the focused
    // entry itself, which leaves no focus instead of passing it to a neighbour.
    l.removeItem(0);
    EXPECT_EQ(l.currentText(), "c");
    l.removeItem(1);
    EXPECT_EQ(l.listIndex(), -1);
    EXPECT_EQ(l.currentText(), "");
}

TEST(ListBox, ClickInASimpleMultiSelectListTogglesAndFocuses)
{
    ListBox l("L", ListStyle::MultiSimple, false);
    int clicks = 0;
    l.click.connect([&] { ++clicks; });
    for (const char* t : {"a", "b", "c"}) l.addItem(t);
    // Entry 1 goes on and off again, entry 2 stays on, and the focus follows the last click. Each
    // of the three raises click, whether it selects or deselects.
    l.userClick(1);
    l.userClick(2);
    l.userClick(1);
    EXPECT_FALSE(l.selected(1));
    EXPECT_TRUE(l.selected(2));
    EXPECT_EQ(l.listIndex(), 1);
    EXPECT_EQ(clicks, 3);
    l.userDoubleClick(2);
    EXPECT_TRUE(l.selected(2)) << "the second press of a double-click does not toggle again";
}

TEST(ListBox, ArrowKeysMoveTheFocusWithoutSelectingAndSpaceToggles)
{
    ListBox l("L", ListStyle::MultiSimple, false);
    std::vector<int> typed;
    l.keyPress.connect([&](int& ch) { typed.push_back(ch); });
    for (const char* t : {"a", "b", "c"}) l.addItem(t);
    l.userClick(0);
    // From entry 0 the first two presses reach entry 2, and the third stays there, as the focus
    // does not wrap. The one selected entry is still the one clicked.
    l.userKey(key::Down);
    l.userKey(key::Down);
    l.userKey(key::Down);
    EXPECT_EQ(l.listIndex(), 2);
    EXPECT_EQ(l.selCount(), 1);
    l.userKey(key::Space, ' ');
    EXPECT_TRUE(l.selected(2));
    // The arrow keys carry no character, so only the space arrives here.
    EXPECT_EQ(typed, std::vector<int>{' '}) << "key-press follows the list's own handling";
}

TEST(ListBox, ClickOnACheckBoxTicksRaisesItemCheckThenClick)
{
    ListBox l("L", ListStyle::CheckBox, true);
    std::vector<std::string> events;
    l.itemCheck.connect([&](int i) { events.push_back("check " + std::to_string(i) + " " + l.currentText()); });
    l.click.connect([&] { events.push_back("click"); });
    l.addItem("A");
    l.addItem("B");
    // The focus moves before item-check is raised, so the handler already reads "B" as the current
    // text; click comes last.
    l.userClickBox(1);
    EXPECT_TRUE(l.ticked(1));
    l.setTicked(1, true);  // no change, no event
    l.setTicked(0, true);  // code raises item-check too
    // The tick set by code on entry 0 raises item-check alone: no click follows, and the focus
    // stays on "B".
    EXPECT_EQ(events, (std::vector<std::string>{"check 1 B", "click", "check 0 B"}));
}

TEST(ListBox, SpaceOnACheckBoxListTicksAsAClickOnTheBoxDoes)
{
    ListBox l("L", ListStyle::CheckBox, false);
    std::vector<std::string> events;
    l.itemCheck.connect([&](int i) { events.push_back("check " + std::to_string(i)); });
    l.click.connect([&] { events.push_back("click"); });
    l.addItem("A");
    l.addItem("B");
    l.userClick(1);
    // The click that set the focus raised an event of its own, which must not count.
    events.clear();
    l.userKey(key::Space, ' ');
    EXPECT_TRUE(l.ticked(1));
    EXPECT_EQ(events, (std::vector<std::string>{"check 1", "click"}));
}

TEST(Event, ASecondHandlerIsAWiringFault)
{
    CommandButton b("B", "");
    int first = 0;
    b.click.connect([&] { ++first; });
    // An event takes one handler. The second connect throws and leaves the first in place, which
    // the click afterwards proves.
    EXPECT_THROW(b.click.connect([] {}), std::logic_error);
    b.userClick();
    EXPECT_EQ(first, 1) << "the handler connected first stays";
}

TEST(OptionButton, ChoosingOneClearsTheOthersOfItsGroupAndRaisesClick)
{
    // The buttons find each other through this shared vector, declared first so that it outlives
    // them.
    std::vector<OptionButton*> group;
    OptionButton a("a", "A", group), b("b", "B", group);
    int clicks = 0;
    b.click.connect([&] { ++clicks; });
    a.setValue(true);
    b.setValue(true);
    EXPECT_FALSE(a.value());
    EXPECT_TRUE(b.value());
    // Choosing the button that is already chosen changes nothing and raises no second click.
    b.setValue(true);
    EXPECT_EQ(clicks, 1);
}

TEST(CheckBox, CodeThatChangesTheValueRaisesClick)
{
    CheckBox c("c", "C");
    int clicks = 0;
    c.click.connect([&] { ++clicks; });
    // The first call changes the value and raises click, the second changes nothing, and the
    // user's click turns it back to 0: two events.
    c.setValue(1);
    c.setValue(1);
    c.userClick();
    EXPECT_EQ(c.value(), 0);
    EXPECT_EQ(clicks, 2);
}

TEST(Slider, ValuesStayInRangeAndEveryChangeNotifies)
{
    Slider s("s", 0, 255);
    int changes = 0;
    s.change.connect([&] { ++changes; });
    // 300 is held to 255 and -3 to 0, which makes two changes; setting 0 again is none.
    s.setValue(300);
    s.setValue(-3);
    s.setValue(0);
    EXPECT_EQ(s.value(), 0);
    EXPECT_EQ(changes, 2);
}

TEST(Window, TabMovesTheFocusInTabOrderPassingOverHiddenControls)
{
    struct W : Window {
        ListBox a{"a", ListStyle::Plain, false}, b{"b", ListStyle::Plain, false}, c{"c", ListStyle::Plain, false};
        W() : Window("W")
        {
            // Added in another order than their tab indexes, so that only the indexes can explain
            // the order of the stops.
            add(c);
            add(a);
            add(b);
            a.setTabIndex(1);
            b.setTabIndex(2);
            c.setTabIndex(3);
            b.setVisible(false);
        }
    } w;
    std::vector<std::string> log;
    for (ListBox* l : {&w.a, &w.b, &w.c}) {
        l->gotFocus.connect([&log, l] { log.push_back("got " + l->name()); });
        l->lostFocus.connect([&log, l] { log.push_back("lost " + l->name()); });
    }
    // With no focus yet the first Tab reaches a, the second passes over the hidden b to c, and the
    // third wraps to a. A control loses the focus before the next one gets it.
    w.userTab();
    w.userTab();
    w.userTab();
    EXPECT_EQ(log, (std::vector<std::string>{"got a", "lost a", "got c", "lost c", "got a"}));
    log.clear();
    w.userBackTab(); // Shift+Tab, from the first stop round to the last
    w.userBackTab();
    EXPECT_EQ(log, (std::vector<std::string>{"lost a", "got c", "lost c", "got a"}));
}

// A list's texts live in its own store, which is compacted once most of it
// is no longer used: every way of removing entries or replacing their item
// data must leave the listed texts intact, in a list far larger than what
// the store keeps in one block.
TEST(ListBox, EntriesKeepTheirTextsThroughRemovalsDataChangesAndCompaction)
{
    ListBox l("L", ListStyle::MultiSimple, false);
    std::vector<std::string> model;
    const auto entryOf = [](int i) {
        // Lengths vary with i, up to 49 and 69 filler letters, so that a text read from a wrong
        // place in the store shows. The only "=" parts text from data.
        return "entry " + std::to_string(i) + std::string(static_cast<std::size_t>(i % 50), 'x') + "=/music/" +
               std::to_string(i) + std::string(static_cast<std::size_t>(i % 70), 'y') + ".mp3";
    };
    std::vector<ListEntryView> views;
    std::vector<std::string> texts, data;
    for (int i = 0; i < 20000; ++i) {
        const std::string e = entryOf(i);
        texts.push_back(e.substr(0, e.find('=')));
        data.push_back(e.substr(e.find('=') + 1));
        model.push_back(e);
    }
    // The views point into texts and data, so both must be complete first: a later push_back could
    // move the strings and leave the views dangling.
    for (std::size_t i = 0; i < texts.size(); ++i) views.push_back({texts[i], data[i]});
    l.addCopies(views);
    ASSERT_EQ(withData(l), model);

    // Going backwards keeps the positions still to come valid in list and vector alike. Every
    // third entry goes, 6667 of 20000.
    for (int i = l.count() - 1; i >= 0; i -= 3) { // one by one, from the end
        l.removeItem(i);
        model.erase(model.begin() + i);
    }
    ASSERT_EQ(withData(l), model) << "removeItem";
    std::vector<int> positions;
    for (int i = 0; i < l.count(); i += 2) positions.push_back(i);
    // The vector erases one at a time and so needs the highest position first; the list takes them
    // all in one call.
    for (auto it = positions.rbegin(); it != positions.rend(); ++it) model.erase(model.begin() + *it);
    l.removeItems(positions);
    ASSERT_EQ(withData(l), model) << "removeItems";
    for (int i = 1; i < l.count(); i += 2) l.userClick(i);
    // Starts at the last odd position, the last one clicked above: with 6666 entries that is 6665,
    // with an odd count it would be the one before the last.
    for (int i = l.count() - 1 - (l.count() % 2 == 0 ? 0 : 1); i >= 1; i -= 2) model.erase(model.begin() + i);
    l.removeSelected();
    ASSERT_EQ(withData(l), model) << "removeSelected";
    // Each replacement leaves the older data unused, and twenty rounds pile up far more of it than
    // the list still shows.
    for (int round = 0; round < 20; ++round)
        for (int i = 0; i < l.count(); ++i) {
            const std::string newData = "/round " + std::to_string(round) + "/" + std::to_string(i) + ".mp3";
            l.setItemData(i, newData);
            model[static_cast<std::size_t>(i)] = std::string(l.text(i)) + "=" + newData;
        }
    ASSERT_EQ(withData(l), model) << "setItemData";

    // The list is source and target at once: it must add the entries it had at the call and not
    // the ones it is adding, while its own store grows.
    l.addEntriesOf(l);
    std::vector<std::string> doubled = model;
    doubled.insert(doubled.end(), model.begin(), model.end());
    EXPECT_EQ(withData(l), doubled) << "a list adding its own entries";

    ListBox taken("T", ListStyle::Plain, false);
    taken.takeEntriesOf(l);
    // Filling the emptied list again would overwrite texts that the other list still read from a
    // store shared with it.
    l.addItem("new in the emptied list", "/new.mp3");
    for (int i = 0; i < 3000; ++i) l.addItem(entryOf(i), "/again.mp3");
    EXPECT_EQ(withData(taken), doubled) << "entries taken keep their texts when the other list fills again";
}
