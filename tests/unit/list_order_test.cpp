/*
 * Checks two shortcuts against the plain rule they must agree with. ListBox::removeSelected is
 * compared with removing entries one at a time, on many random lists, and listOrderKey is compared
 * with listOrderLess over pairs of sample texts. The order depends on the current locale, so it is
 * tested both in the C locale and in a UTF-8 one.
 */
#include "platform/controls.h"
#include "tests/form/locale_fixture.h"

#include <gtest/gtest.h>

#include <random>

using namespace mubo;

namespace {

// The removal as a scan from the top that starts again after each removal.
void removeSelectedOneByOne(ListBox& list)
{
    // found starts as true to let the first pass run; a pass that meets no selected entry ends the
    // loop.
    for (bool found = true; found;) {
        found = false;
        for (int i = 0; i < list.count(); ++i) {
            if (list.selected(i)) {
                list.removeItem(i);
                found = true;
                // The removal has shifted the entries behind i, so the scan starts afresh.
                break;
            }
        }
    }
}

// What must match after a removal: the entries and their selection, but also the focus and the
// first visible entry, which a removal can move.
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
        s.texts.push_back(list.text(i));
        s.selected.push_back(list.selected(i));
    }
    return s;
}

// Case pairs, blanks and hyphens, digits, accented letters in UTF-8, and byte sequences that are
// not valid UTF-8, which the order has to cope with as well.
const std::vector<std::string> kTexts = {"", "a", "A", "b", "B", "ab", "aB", "Ab", "a b", "a-b", "z", "Z", "0", "9",
                                         "\xC3\xA9t\xC3\xA9", "\xC3\x89T\xC3\x89", "ete", "\xFF\xFE", "e\xE9", "zz"};

void expectKeysAgreeWithTheOrder()
{
    // All 20 by 20 pairs are tried, in both directions and each text with itself. For texts equal
    // but for case, both sides must say "not less", so their keys have to be equal.
    for (const std::string& a : kTexts)
        for (const std::string& b : kTexts)
            EXPECT_EQ(listOrderLess(a, b), listOrderKey(a) < listOrderKey(b)) << '"' << a << "\" \"" << b << '"';
}

} // namespace

TEST(ListBoxRemoveSelected, LeavesWhatRemovingOneByOneLeaves)
{
    // The fixed seed gives the same lists in each test run, so the run number in a failure message
    // leads back to its case.
    std::mt19937 random(7);
    for (int run = 0; run < 200; ++run) {
        ListBox once("L", ListStyle::MultiSimple, false), oneByOne("L", ListStyle::MultiSimple, false);
        // 0 to 11 entries, so the empty list is covered too.
        const int n = static_cast<int>(random() % 12);
        for (int i = 0; i < n; ++i) {
            // Just four different texts, so lists often hold duplicates, which must be told apart
            // by position.
            const std::string text = "e" + std::to_string(random() % 4);
            once.addItem(text);
            oneByOne.addItem(text);
        }
        // The top may lie beyond the last entry; both lists get the same request and must end
        // alike.
        const int top = static_cast<int>(random() % 12);
        for (ListBox* l : {&once, &oneByOne}) l->setTopIndex(top);
        // An empty list has nothing to click, and the remainder by 0 would be undefined.
        if (n > 0) {
            const int focus = static_cast<int>(random() % static_cast<unsigned>(n));
            once.userClick(focus);
            oneByOne.userClick(focus);
        }
        // Sets the selection of each entry outright, which also overrides the toggle made by the
        // click above.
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
    // Connected after the entries are added, so those additions are not counted. Changes of other
    // kinds, such as a new selection, are left out too.
    list.setObserver([&](Change c) { entryChanges += c == Change::Entries ? 1 : 0; });
    list.removeSelected();
    EXPECT_EQ(entryChanges, 0);
    list.setSelected(0, true);
    list.setSelected(2, true);
    list.removeSelected();
    // Two entries go, yet the front end hears of one change and need refresh only once.
    EXPECT_EQ(entryChanges, 1);
    EXPECT_EQ(list.count(), 2);
}

TEST(ListOrder, InTheCLocaleLettersCompareWithoutCaseByteByByte)
{
    EXPECT_TRUE(listOrderLess("A", "b"));
    EXPECT_TRUE(listOrderLess("a", "B"));
    // Neither "a" nor "A" is less than the other, which makes them equal in this order.
    EXPECT_FALSE(listOrderLess("a", "A"));
    EXPECT_FALSE(listOrderLess("A", "a"));
    EXPECT_TRUE(listOrderLess("z", "\xC3\x89")) << "bytes above 127 after the letters";
    expectKeysAgreeWithTheOrder();
}

TEST(ListOrder, InAUtf8LocaleTheLocalesCollationWithoutCase)
{
    // The expectations below need real collation rules, so without such a locale the test is
    // skipped, not failed.
    test::CollationLocale locale;
    if (!locale.ready()) GTEST_SKIP() << "no UTF-8 locale with collation rules is installed and localedef could not make one";
    // By bytes 0xC3 would come after "e" and this would be false. Collation ranks the accented
    // letter with "e", and then "m" before "v" decides.
    EXPECT_TRUE(listOrderLess("\xC3\x89mile", "eve"));
    EXPECT_TRUE(listOrderLess("\xC3\xA9lan", "\xC3\x89mile"));
    EXPECT_FALSE(listOrderLess("\xC3\x89T\xC3\x89", "\xC3\xA9t\xC3\xA9")) << "case alone orders nothing";
    EXPECT_FALSE(listOrderLess("\xC3\xA9t\xC3\xA9", "\xC3\x89T\xC3\x89"));
    expectKeysAgreeWithTheOrder();
}
