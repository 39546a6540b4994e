/*
 * Checks the order of sorted list boxes and the calls that add, remove or move many entries at
 * once. Each bulk call is measured against a slow or simple equivalent: removal one by one, a
 * stable sort by a reference order, or adding the same texts as strings. Random cases use fixed
 * seeds, so a failing run number can be repeated. The order depends on the process's locale, so
 * tests that change it do so through an object that lives as long as the test. An observer counts
 * how often the front end is told of changed entries.
 */
#include "platform/controls.h"
#include "tests/form/locale_fixture.h"
#include "tests/support/reference_order.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <clocale>
#include <functional>
#include <random>

using namespace mubo;

namespace {

// The removal as a scan from the top that starts again after each removal.
void removeSelectedOneByOne(ListBox& list)
{
    // Each pass removes one entry or ends the loop. No position is kept across a removal, so the
    // shift of the later entries cannot make it pass over one.
    for (bool found = true; found;) {
        found = false;
        for (int i = 0; i < list.count(); ++i) {
            if (list.selected(i)) {
                list.removeItem(i);
                found = true;
                break;
            }
        }
    }
}

// What must agree after a removal: focus and first visible entry as well as texts and selection.
// The defaulted comparison takes in all four.
struct ListState {
    std::vector<std::string> texts;
    std::vector<bool> selected;
    int focus, top;
    bool operator==(const ListState&) const = default;
};

ListState stateOf(const ListBox& list)
{
    ListState s{{}, {}, list.listIndex(), list.topIndex()};
    for (int i = 0; i < list.count(); ++i) {
        // Copied into strings, so that the state does not depend on the list's later changes.
        s.texts.emplace_back(list.text(i));
        s.selected.push_back(list.selected(i));
    }
    return s;
}

// Texts that differ in one respect at a time: case, accent, a space or hyphen inside, length, and
// bytes that are no UTF-8.
const std::vector<std::string> kTexts = {"", "a", "A", "b", "B", "ab", "aB", "Ab", "a b", "a-b", "z", "Z", "0", "9",
                                         "\xC3\xA9t\xC3\xA9", "\xC3\x89T\xC3\x89", "ete", "\xFF\xFE", "e\xE9", "zz"};

void expectKeysAgreeWithTheOrder()
{
    // Every text meets every other in both directions and also itself, 400 pairs. If keys and
    // direct comparison disagreed on one, a list sorted by key would differ from one built by
    // comparing.
    for (const std::string& a : kTexts)
        for (const std::string& b : kTexts)
            EXPECT_EQ(ListOrder::current().less(a, b), ListOrder::current().key(a) < ListOrder::current().key(b)) << '"' << a << "\" \"" << b << '"';
}

} // namespace

TEST(ListBoxRemoveSelected, LeavesWhatRemovingOneByOneLeaves)
{
    // The standard fixes the numbers this engine gives for a seed, and taking remainders instead
    // of library distributions keeps the cases the same everywhere.
    std::mt19937 random(7);
    for (int run = 0; run < 200; ++run) {
        ListBox once("L", ListStyle::MultiSimple, false), oneByOne("L", ListStyle::MultiSimple, false);
        // From 0 to 11 entries, so the empty list is among the cases. With only four different
        // texts duplicates are frequent.
        const int n = static_cast<int>(random() % 12);
        for (int i = 0; i < n; ++i) {
            const std::string text = "e" + std::to_string(random() % 4);
            once.addItem(text);
            oneByOne.addItem(text);
        }
        // Can lie past the end of a short list; both lists get the same value, so they must treat
        // it alike.
        const int top = static_cast<int>(random() % 12);
        for (ListBox* l : {&once, &oneByOne}) l->setTopIndex(top);
        if (n > 0) {
            const int focus = static_cast<int>(random() % static_cast<unsigned>(n));
            // The click is here for the focus. The selection it toggles is overwritten below,
            // where each entry is set on or off.
            once.userClick(focus);
            oneByOne.userClick(focus);
        }
        for (int i = 0; i < n; ++i) {
            const bool s = random() % 2 == 0;
            once.setSelected(i, s);
            oneByOne.setSelected(i, s);
        }
        once.removeSelected();
        removeSelectedOneByOne(oneByOne);
        ASSERT_EQ(stateOf(once), stateOf(oneByOne)) << "run " << run;
    }
}

TEST(ListBoxRemoveSelected, TellsTheFrontEndOnceAndNotAtAllWhenNothingIsSelected)
{
    ListBox list("L", ListStyle::MultiSimple, false);
    for (const char* t : {"a", "b", "c", "d"}) list.addItem(t);
    int entryChanges = 0;
    // Counts only changes of the entries, so what setSelected may report does not disturb the
    // numbers.
    list.setObserver([&](Change c) { entryChanges += c == Change::Entries ? 1 : 0; });
    list.removeSelected();
    EXPECT_EQ(entryChanges, 0);
    list.setSelected(0, true);
    list.setSelected(2, true);
    list.removeSelected();
    // Two entries went, but the front end is told once, after a call that removed nothing had told
    // it nothing.
    EXPECT_EQ(entryChanges, 1);
    EXPECT_EQ(list.count(), 2);
}

#ifndef _WIN32
TEST(ListOrder, InTheCLocaleLettersCompareWithoutCaseByteByByte)
{
    EXPECT_TRUE(ListOrder::current().less("A", "b"));
    // By plain bytes "B" comes before "a", so this holds only if case is ignored.
    EXPECT_TRUE(ListOrder::current().less("a", "B"));
    // Neither is less than the other, in this line and the next, which makes them equal for
    // sorting and leaves them in arrival order.
    EXPECT_FALSE(ListOrder::current().less("a", "A"));
    EXPECT_FALSE(ListOrder::current().less("A", "a"));
    EXPECT_TRUE(ListOrder::current().less("z", "\xC3\x89")) << "bytes above 127 after the letters";
    expectKeysAgreeWithTheOrder();
}
#else
// Windows orders lists in the user's locale whatever the C runtime's own
// locale is, and reads bytes that are no UTF-8 as Windows-1252.
TEST(ListOrder, OnWindowsTheUsersLocaleOrdersWhateverTheRuntimesLocale)
{
    // With another runtime locale set, the results below could not show that the order comes from
    // the user's settings.
    ASSERT_STREQ(std::setlocale(LC_ALL, nullptr), "C");
    const ListOrder& order = ListOrder::current();
    // Compared by bytes, the accented capital would come after "Z".
    EXPECT_TRUE(order.less("\xC3\x89mile", "Zappa"));
    EXPECT_TRUE(order.less("a", "B"));
    EXPECT_FALSE(order.less("a", "A"));
    EXPECT_FALSE(order.less("A", "a"));
    EXPECT_FALSE(order.less("Caf\xE9", "CAF\xC3\x89")) << "the same name, one stored by a single-byte version";
    EXPECT_FALSE(order.less("CAF\xC3\x89", "Caf\xE9"));
    EXPECT_TRUE(order.less("", "a"));
    expectKeysAgreeWithTheOrder();
}
#endif

TEST(ListOrder, InAUtf8LocaleTheLocalesCollationWithoutCase)
{
    // Must stay alive until the last comparison, since the order is looked up in the current
    // locale.
    test::CollationLocale locale;
    if (!locale.ready()) GTEST_SKIP() << "no UTF-8 locale with collation rules is installed and localedef could not make one";
    // The accented capital counts as an "e" here, so the second letters decide, "m" before "v"; in
    // the C locale the order is the opposite.
    EXPECT_TRUE(ListOrder::current().less("\xC3\x89mile", "eve"));
    EXPECT_TRUE(ListOrder::current().less("\xC3\xA9lan", "\xC3\x89mile"));
    EXPECT_FALSE(ListOrder::current().less("\xC3\x89T\xC3\x89", "\xC3\xA9t\xC3\xA9")) << "case alone orders nothing";
    EXPECT_FALSE(ListOrder::current().less("\xC3\xA9t\xC3\xA9", "\xC3\x89T\xC3\x89"));
    expectKeysAgreeWithTheOrder();
}

namespace {

// Texts made of pieces that collation rules treat differently: case, accents
// (whole and cut off), punctuation, spaces, digits, NUL bytes.
std::vector<std::string> randomTexts(std::mt19937& random, int count)
{
    // The NUL piece is built by length, because a literal holding only "\0" would be taken as an
    // empty string.
    static const std::vector<std::string> pieces = {"a", "A", "b", "B", "z", "Z", "e", "\xC3\xA9", "\xC3\x89", " ",
                                                    "-", ".", "0", "9", "\xC3", "\xFF", std::string(1, '\0'), "ss",
                                                    "\xC3\x9F", "The ", "the ", "\xE2\x82\xAC"};
    std::vector<std::string> out;
    for (int i = 0; i < count; ++i) {
        std::string text;
        // Joins 0 to 5 pieces, so empty texts occur, and a lone lead byte can stand before any
        // other piece.
        for (int n = static_cast<int>(random() % 6); n > 0; --n) text += pieces[random() % pieces.size()];
        out.push_back(text);
    }
    return out;
}

// What a sorted list holds after the texts arrive one by one, by the reference order.
std::vector<std::string> referenceSorted(std::vector<std::string> texts)
{
    // A stable sort leaves equals in arrival order, just as inserting each text behind its equals
    // does.
    std::stable_sort(texts.begin(), texts.end(), test::referenceLess);
    return texts;
}

// Filling a sorted list one entry at a time and all at once, on top of
// entries already there, gives the reference order, ties in arrival order;
// the focused entry keeps the focus.
void expectBothFillsGiveTheReferenceOrder()
{
    std::mt19937 random(11);
    for (int run = 0; run < 100; ++run) {
        // Up to 7 entries are there first and up to 39 arrive; either number can be 0.
        const std::vector<std::string> before = randomTexts(random, static_cast<int>(random() % 8));
        const std::vector<std::string> arriving = randomTexts(random, static_cast<int>(random() % 40));
        ListBox oneByOne("L", ListStyle::CheckBox, true), atOnce("L", ListStyle::CheckBox, true);
        for (ListBox* l : {&oneByOne, &atOnce}) {
            l->addItems(before);
            // The middle entry gets the focus, position 2 of 5 for example, so that arrivals can
            // land on both sides of it.
            if (!before.empty()) l->setListIndex(static_cast<int>(before.size() / 2));
        }
        // Read before the fill, while the position still belongs to that entry; it is "" when
        // nothing was there.
        const std::string focused = atOnce.currentText();
        for (const std::string& t : arriving) oneByOne.addItem(t);
        atOnce.addItems(arriving);

        // Earlier entries come first here because they arrived first, which decides where they
        // stand among equals.
        std::vector<std::string> all = before;
        all.insert(all.end(), arriving.begin(), arriving.end());
        ASSERT_EQ(oneByOne.texts(), referenceSorted(all)) << "run " << run;
        ASSERT_EQ(atOnce.texts(), referenceSorted(all)) << "run " << run;
        // The text alone would not do: with duplicates the focus could slip to an equal entry and
        // still read the same.
        ASSERT_EQ(atOnce.listIndex(), oneByOne.listIndex()) << "run " << run;
        ASSERT_EQ(atOnce.currentText(), focused) << "run " << run;
    }
}

} // namespace

TEST(ListOrder, ASortedListFilledAtOnceOrOneByOneHoldsTheReferenceOrderInTheCLocale)
{
    expectBothFillsGiveTheReferenceOrder();
}

// The order made in the C locale is not kept once the locale changes.
TEST(ListOrder, ASortedListFilledAtOnceOrOneByOneHoldsTheReferenceOrderInAUtf8Locale)
{
    const std::vector<std::string> texts = {"eve", "\xC3\x89mile"};
#ifndef _WIN32
    // Has to run before the locale below is set. It makes the program work out an order for the C
    // locale, which the second list must then not reuse.
    ListBox inC("L", ListStyle::Plain, true);
    inC.addItems(texts);
    EXPECT_EQ(inC.texts(), texts) << "bytes above 127 after the letters";
#endif

    test::CollationLocale locale;
    if (!locale.ready()) GTEST_SKIP() << "no UTF-8 locale with collation rules is installed and localedef could not make one";
    ListBox inUtf8("L", ListStyle::Plain, true);
    inUtf8.addItems(texts);
    EXPECT_EQ(inUtf8.texts(), (std::vector<std::string>{"\xC3\x89mile", "eve"}));
    expectBothFillsGiveTheReferenceOrder();
}

TEST(ListBoxAddItems, AnUnsortedListAppendsInOrderAndAFullListTakesTheFirstThatFit)
{
    ListBox list("L", ListStyle::MultiSimple, false);
    list.addItems({"b", "a"});
    EXPECT_EQ(list.texts(), (std::vector<std::string>{"b", "a"}));

    ListBox sorted("L", ListStyle::Plain, true);
    std::vector<std::string> many;
    // One entry short of the limit, so that the next call finds a single free place.
    for (int i = 0; i < ListBox::kMaxEntries - 1; ++i) many.push_back("m" + std::to_string(i));
    sorted.addItems(many);
    sorted.addItems({"z", "a"}); // room for one: "z" arrives first and takes it
    EXPECT_EQ(sorted.count(), ListBox::kMaxEntries);
    // The cut goes by arrival and comes before the sorting. Had the two been sorted first, "a"
    // would have taken the place and stood at the top.
    EXPECT_EQ(sorted.text(sorted.count() - 1), "z");
    EXPECT_EQ(sorted.text(0), "m0");
}

TEST(ListBoxAddItems, TellsTheFrontEndOnce)
{
    ListBox list("L", ListStyle::Plain, true);
    int entryChanges = 0;
    list.setObserver([&](Change c) { entryChanges += c == Change::Entries ? 1 : 0; });
    list.addItems({"c", "a", "b"});
    // An empty batch changes nothing and must not notify, so the count stays at the one for the
    // three texts.
    list.addItems({});
    EXPECT_EQ(entryChanges, 1);
}

#ifndef _WIN32
// C.UTF-8 collates by code points: the keys are the folded characters themselves.
TEST(ListOrder, ASortedListFilledAtOnceOrOneByOneHoldsTheReferenceOrderInCUtf8)
{
    // Declared ahead of the locale change, its destructor puts the C locale back on every way out,
    // the skip and a failed assertion included, so later tests are not affected.
    struct BackToC {
        ~BackToC() { std::setlocale(LC_ALL, "C"); }
    } backToC;
    if (!std::setlocale(LC_ALL, "C.UTF-8")) GTEST_SKIP() << "no C.UTF-8 locale here";
    EXPECT_TRUE(ListOrder::current().less("z", "\xC3\x89")) << "code points above 127 after the letters";
    EXPECT_FALSE(ListOrder::current().less("\xC3\x89T\xC3\x89", "\xC3\xA9t\xC3\xA9")) << "case alone orders nothing";
    expectKeysAgreeWithTheOrder();
    expectBothFillsGiveTheReferenceOrder();
}
#endif

TEST(ListBoxTakeEntries, MovesTextAndItemDataUnselectedAndEmptiesTheOther)
{
    ListBox from("F", ListStyle::MultiSimple, false), to("T", ListStyle::MultiSimple, false);
    from.addItem("b", "/b.mp3");
    from.addItem("a", "/a.mp3");
    // Selects and focuses "a", so that a selection carried along with the entry would show in the
    // other list.
    from.userClick(1);
    to.addItem("old");
    int fromChanges = 0;
    from.setObserver([&](Change c) { fromChanges += c == Change::Entries ? 1 : 0; });
    to.takeEntriesOf(from);
    // "old" is gone: the entries taken replace what the list held and are not added to it.
    EXPECT_EQ(to.texts(), (std::vector<std::string>{"b", "a"}));
    EXPECT_EQ(to.itemData(1), "/a.mp3");
    EXPECT_EQ(to.selCount(), 0);
    EXPECT_EQ(from.count(), 0);
    EXPECT_EQ(from.listIndex(), -1);
    // The emptied list tells its own front end too, once for both entries.
    EXPECT_EQ(fromChanges, 1);
}

TEST(ListBoxAddItems, EachTextKeepsTheItemDataOfItsPositionThroughTheSort)
{
    ListBox sorted("L", ListStyle::Plain, true);
    // Two data for three texts: they belong to positions as given, so "/a.mp3" goes with the
    // second text although sorting puts it first, and "c" gets none.
    sorted.addItems({"b", "a", "c"}, {"/b.mp3", "/a.mp3"});
    EXPECT_EQ(sorted.texts(), (std::vector<std::string>{"a", "b", "c"}));
    EXPECT_EQ(sorted.itemData(0), "/a.mp3");
    EXPECT_EQ(sorted.itemData(1), "/b.mp3");
    EXPECT_EQ(sorted.itemData(2), "") << "none given for it";
}

// Copies from views land as the same texts added as strings would, in a full
// list too; the views may point anywhere, into one buffer here.
TEST(ListBoxAddCopies, AddsWhatAddingTheSameTextsAndItemDataWould)
{
    // The pieces lie end to end with no separator or NUL: "b" at 0, its data at 1 to 6, "a" at 7,
    // its data at 8 to 13, "c" at 14. A copy that ignored a view's length would run into the next
    // piece.
    const std::string buffer = "b/b.mp3a/a.mp3c";
    const std::string_view all(buffer);
    const std::vector<ListEntryView> views = {
        {all.substr(0, 1), all.substr(1, 6)}, {all.substr(7, 1), all.substr(8, 6)}, {all.substr(14, 1), {}}};
    // The copies are given as a list of views, or view by view.
    const std::vector<std::function<void(ListBox&)>> ways = {
        [&](ListBox& l) { l.addCopies(views); },
        [&](ListBox& l) { l.addCopies(views.size(), [&](std::size_t i) { return views[i]; }); },
    };
    for (std::size_t way = 0; way < ways.size(); ++way) {
        SCOPED_TRACE(way);
        for (const bool sorted : {false, true}) {
            SCOPED_TRACE(sorted);
            ListBox copies("C", ListStyle::MultiSimple, sorted), strings("S", ListStyle::MultiSimple, sorted);
            // An "a" already there tests ties: sorted, the arriving "a" must go behind it, which
            // the different data show.
            copies.addItem("a", "/first.mp3");
            strings.addItem("a", "/first.mp3");
            ways[way](copies);
            strings.addItems({"b", "a", "c"}, {"/b.mp3", "/a.mp3"});
            // Compares whole entries, text and data together, since the two entries named "a"
            // differ only in their data.
            EXPECT_EQ(copies.entries(), strings.entries());
        }
        ListBox full("F", ListStyle::Plain, false);
        // Leaves one free place, which the first view, "b", takes; the other two are dropped in
        // both ways of adding.
        std::vector<std::string> many(ListBox::kMaxEntries - 1, "m");
        full.addItems(many);
        ways[way](full);
        EXPECT_EQ(full.count(), ListBox::kMaxEntries);
        EXPECT_EQ(full.entry(full.count() - 1), (ListEntry{"b", "/b.mp3"}));
    }
}
