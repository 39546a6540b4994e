/*
 * Sorts and shuffles the final list by its buttons and checks which list serves as the source and
 * what the lists hold afterwards. The source is whichever of List4 and List6 has more entries; on
 * a tie the sort takes List6 and the shuffle List4. A sort leaves the source order in List6 and
 * shows the sorted List4, while a shuffle puts its result in both and shows List6. The outcome of
 * a second run therefore depends on what the first one left in the two lists.
 */
#include "tests/form/locale_fixture.h"
#include "tests/form/playlists_fixture.h"

using namespace mubo;
using namespace mubo::test;

namespace {

struct Sorting : Playlists {
    void sort() { user.click(form.sort); }
    void shuffle() { user.click(form.Shuffle); }
};

Texts numbers(int n)
{
    Texts out;
    for (int i = 1; i <= n; ++i) out.push_back(std::to_string(i));
    return out;
}

} // namespace

// A and a compare as equal, and so do b and B, so they stay in source order: A stood before a, and
// b before B. List8 ends as a copy of the sorted list.
TEST(SortFinalList, LetterCaseDoesNotDecideTheOrder)
{
    Sorting s;
    fill(s.form.List4, {"b", "A", "c", "a", "B"});
    s.sort();
    EXPECT_EQ(entries(s.form.List4), (Texts{"A", "a", "b", "B", "c"})) << "equal texts keep their arrival order";
    EXPECT_EQ(entries(s.form.List6), (Texts{"b", "A", "c", "a", "B"}));
    EXPECT_EQ(entries(s.form.List8), entries(s.form.List4));
    EXPECT_TRUE(s.form.List4.visible());
    EXPECT_FALSE(s.form.List6.visible());
    EXPECT_FALSE(s.form.List8.visible());
    EXPECT_TRUE(selectedOf(s.form.List4).empty());
}

// The two lists are not merged: in the first case z is gone after the sort, in the second y.
TEST(SortFinalList, TheSourceIsTheListWithMoreEntriesAndList6OnATie)
{
    struct Case {
        const char* name;
        Texts list4, list6, sorted4, after6;
    } cases[] = {
        {"List4 longer", {"c", "a", "b"}, {"z"}, {"a", "b", "c"}, {"c", "a", "b"}},
        {"List6 longer", {"y"}, {"c", "b", "a"}, {"a", "b", "c"}, {"c", "b", "a"}},
        {"same count", {"y", "x"}, {"d", "c"}, {"c", "d"}, {"d", "c"}},
        {"both empty", {}, {}, {}, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Sorting s;
        fill(s.form.List4, c.list4);
        fill(s.form.List6, c.list6);
        s.sort();
        EXPECT_EQ(entries(s.form.List4), c.sorted4);
        EXPECT_EQ(entries(s.form.List6), c.after6);
        EXPECT_TRUE(s.form.List4.visible());
        EXPECT_FALSE(s.form.List6.visible());
    }
}

// Positions count from 0: of six entries, positions 0, 2 and 4 give 1, 3, 5, then positions 1, 3
// and 5 give 2, 4, 6.
TEST(ShuffleFinalList, TakesTheEvenPositionsFirstThenTheOddOnes)
{
    struct Case {
        Texts before, after;
    } cases[] = {
        {{}, {}}, {{"a"}, {"a"}}, {{"a", "b"}, {"a", "b"}}, {{"a", "b", "c"}, {"a", "c", "b"}},
        {{"1", "2", "3", "4", "5", "6"}, {"1", "3", "5", "2", "4", "6"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "case " << &c - std::begin(cases));
        Sorting s;
        fill(s.form.List4, c.before);
        s.shuffle();
        EXPECT_EQ(entries(s.form.List6), c.after);
        EXPECT_EQ(entries(s.form.List4), c.after);
        EXPECT_TRUE(s.form.List6.visible());
        EXPECT_FALSE(s.form.List4.visible());
    }
}

// Place i takes the entry from place 2i modulo 7, so three shuffles take it from 8i modulo 7,
// which is i again.
TEST(ShuffleFinalList, SevenEntriesComeBackAfterThreeShuffles)
{
    Sorting s;
    fill(s.form.List4, numbers(7));
    s.shuffle();
    EXPECT_EQ(entries(s.form.List6), (Texts{"1", "3", "5", "7", "2", "4", "6"}));
    s.shuffle();
    EXPECT_EQ(entries(s.form.List6), (Texts{"1", "5", "2", "6", "3", "7", "4"}));
    s.shuffle();
    EXPECT_EQ(entries(s.form.List6), numbers(7));
}

TEST(ShuffleFinalList, TheSourceIsList6WhenItHoldsMoreAndList4OnATie)
{
    Sorting s;
    fill(s.form.List4, {"x"});
    fill(s.form.List6, {"a", "b", "c"});
    s.shuffle();
    EXPECT_EQ(entries(s.form.List4), (Texts{"a", "c", "b"}));

    fill(s.form.List4, {"p", "q", "r"});
    fill(s.form.List6, {"a", "b", "c"});
    s.shuffle();
    EXPECT_EQ(entries(s.form.List6), (Texts{"p", "r", "q"}));
}

TEST(SortFinalList, AfterAShuffleAndARemovalTheSortSortsWhatIsLeft)
{
    Sorting s;
    fill(s.form.List4, {"d", "b", "e", "a", "c"});
    s.shuffle(); // d e c b a in both lists
    select(s.user, s.form.List6, {0, 3});
    // Removing d and b from the shown List6 takes them out of List4 as well, so the sort finds
    // them in neither list.
    s.user.click(s.form.remove);
    ASSERT_EQ(entries(s.form.List4), (Texts{"e", "c", "a"}));
    s.sort();
    EXPECT_EQ(entries(s.form.List4), (Texts{"a", "c", "e"}));
}

TEST(SortFinalList, AShortenedList4SortsTheOlderContentOfList6)
{
    Sorting s;
    fill(s.form.List4, {"c", "a", "b"});
    s.sort(); // List6 keeps c a b
    select(s.user, s.form.List4, {0});
    s.user.click(s.form.remove);
    ASSERT_EQ(entries(s.form.List4), (Texts{"b", "c"}));
    // List4 is down to two entries while List6 still holds three, so List6 is the source and the
    // removed a comes back.
    s.sort();
    EXPECT_EQ(entries(s.form.List4), (Texts{"a", "b", "c"}));
}

// Compared by bytes, the accented names would come after zoe, because 0xC3 is above the ASCII
// letters; the collation puts them among a and e.
TEST(SortFinalList, FollowsTheCollationOfTheLocale)
{
    CollationLocale locale;
    if (!locale.ready()) GTEST_SKIP() << "no UTF-8 locale with collation rules is installed and localedef could not make one";
    Sorting s;
    fill(s.form.List4, {"zoe", "\xC3\x89mile", "eve", "\xC3\xA9lan", "Abel", "\xC3\x81gnes", "ada"});
    s.sort();
    EXPECT_EQ(entries(s.form.List4),
              (Texts{"Abel", "ada", "\xC3\x81gnes", "\xC3\xA9lan", "\xC3\x89mile", "eve", "zoe"}));
}

TEST(ArtistListOrder, FollowsTheSameCollation)
{
    CollationLocale locale;
    if (!locale.ready()) GTEST_SKIP() << "no UTF-8 locale with collation rules is installed and localedef could not make one";
    // The locale object is made first, because this constructor already starts the program and
    // fills the artist list.
    Playlists s{"/m/\xC3\x89mile - One.mp3", "/m/Zoe - Two.mp3", "/m/Eve - Three.mp3", "/m/Abel - Four.mp3"};
    EXPECT_EQ(entries(s.form.List2), (Texts{"ABEL", "\xC3\x89MILE", "EVE", "ZOE"}));
}
