// Unticking an artist removes, in one pass over the entries, what one pass
// per song over the scratch playlist would remove.

#include "library/untick_removal.h"
#include "platform/controls.h"

#include <gtest/gtest.h>

#include <random>
#include <string>
#include <vector>

using namespace mubo;

namespace {

// One pass per song over the list as it then stands, position by position:
// an entry that moves up into a removed one's place is not looked at again.
std::vector<std::string> removedOneSongAtATime(std::vector<std::string> list, const std::vector<std::string>& songs)
{
    // Songs are handled in the order given, each pass seeing what the earlier ones left, so the
    // order of the songs can change the result.
    for (const std::string& song : songs) {
        // The count is fixed before the pass while the list shrinks, hence the second bound in the
        // loop. With five times "a", positions 0, 1 and 2 are erased, 3 and 4 are then out of
        // range, and two entries stay.
        const std::size_t count = list.size();
        for (std::size_t i = 0; i < count; ++i)
            if (i < list.size() && list[i] == song) list.erase(list.begin() + static_cast<std::ptrdiff_t>(i));
    }
    return list;
}

// Turns the positions to remove into the list that stays, so that both ways can be compared as
// lists.
std::vector<std::string> removedInOnePass(const std::vector<std::string>& list, const std::vector<std::string>& songs)
{
    // These are views into list and songs, which must live until the positions have been worked
    // out.
    const std::vector<std::string_view> entries(list.begin(), list.end()), texts(songs.begin(), songs.end());
    std::vector<std::string> kept;
    const std::vector<int> removed = positionsRemovedByUntick(entries, texts);
    std::size_t next = 0;
    for (std::size_t i = 0; i < list.size(); ++i) {
        // One cursor walks along with the list. A position out of order, repeated or beyond the
        // end is never met and holds the cursor there, which the check after the loop notices.
        if (next < removed.size() && removed[next] == static_cast<int>(i)) ++next;
        else kept.push_back(list[i]);
    }
    EXPECT_EQ(next, removed.size()) << "positions ascending and in range";
    return kept;
}

using Texts = std::vector<std::string>;

} // namespace

TEST(UntickRemoval, GivesTheResultOfOnePassPerSong)
{
    struct Case {
        const char* name;
        Texts list, songs, expected;
    };
    // For a, b, a the order of the songs decides. Removing b first leaves two neighbours, of which
    // the pass for a takes one. Removing a first takes both, as b stands between them.
    const std::vector<Case> cases = {
        {"nothing to remove", {"a", "b"}, {"c"}, {"a", "b"}},
        {"every entry of the song", {"a", "b", "a"}, {"a"}, {"b"}},
        {"the entry moving up is passed over", {"a", "a", "a", "a", "a"}, {"a"}, {"a", "a"}},
        {"a second song of the same text takes the rest", {"a", "a"}, {"a", "a"}, {}},
        {"an earlier pass makes two entries neighbours", {"a", "b", "a"}, {"b", "a"}, {"a"}},
        {"the other order of the same songs", {"a", "b", "a"}, {"a", "b"}, {}},
        {"an empty list", {}, {"a"}, {}},
        {"no songs", {"a"}, {}, {"a"}},
    };
    for (const Case& c : cases) {
        // The slow way is held to the written results too, so the random test below may use it as
        // its measure.
        EXPECT_EQ(removedOneSongAtATime(c.list, c.songs), c.expected) << c.name;
        EXPECT_EQ(removedInOnePass(c.list, c.songs), c.expected) << c.name;
    }
}

TEST(UntickRemoval, AgreesWithOnePassPerSongOnRandomListsWithDuplicates)
{
    // A fixed seed repeats the same lists in each run, so a reported round can be found again.
    std::mt19937 random(2024);
    const Texts alphabet = {"a", "b", "c", " Intro", ""};
    auto pick = [&](std::size_t n) {
        Texts out;
        // Uses between one and five different texts, so many lists consist largely of duplicates,
        // where the two ways could differ.
        const std::size_t letters = 1 + random() % alphabet.size();
        for (std::size_t i = 0; i < n; ++i) out.push_back(alphabet[random() % letters]);
        return out;
    };
    for (int round = 0; round < 5000; ++round) {
        const Texts list = pick(random() % 30), songs = pick(random() % 8);
        // Stops at the first difference and prints both lists, instead of reporting thousands of
        // rounds.
        ASSERT_EQ(removedInOnePass(list, songs), removedOneSongAtATime(list, songs))
            << "round " << round << ": " << ::testing::PrintToString(list) << " less "
            << ::testing::PrintToString(songs);
    }
}

TEST(ListBoxRemoveItems, EqualsRemovingOneByOneWithOneChange)
{
    std::mt19937 random(99);
    for (int round = 0; round < 500; ++round) {
        // Both boxes get the same items, selection, focus and top row; one then loses its items
        // singly, the other all at once.
        ListBox one("A", ListStyle::MultiSimple, false), bulk("B", ListStyle::MultiSimple, false);
        const int n = static_cast<int>(random() % 20);
        for (int i = 0; i < n; ++i) {
            for (ListBox* l : {&one, &bulk}) l->addItem("e" + std::to_string(i));
            // The number is drawn once for both boxes; drawing inside the loop would give them
            // different selections.
            if (random() % 3 == 0)
                for (ListBox* l : {&one, &bulk}) l->setSelected(i, true);
        }
        // Ranges from -1, no focused item, to n - 1. An empty list can only have -1.
        const int focus = n > 0 ? static_cast<int>(random() % static_cast<unsigned>(n + 1)) - 1 : -1;
        const int top = n > 0 ? static_cast<int>(random() % static_cast<unsigned>(n)) : 0;
        for (ListBox* l : {&one, &bulk}) {
            l->setListIndex(focus);
            l->setTopIndex(top);
        }
        std::vector<int> positions;
        for (int i = 0; i < n; ++i)
            if (random() % 2) positions.push_back(i);

        // From the back, so the positions still to come are not shifted by the removals already
        // made.
        for (auto it = positions.rbegin(); it != positions.rend(); ++it) one.removeItem(*it);
        int changes = 0;
        // Attached after the setup, so only changes caused by removeItems are counted.
        bulk.setObserver([&changes](Change) { ++changes; });
        bulk.removeItems(positions);

        ASSERT_EQ(bulk.count(), one.count()) << round;
        for (int i = 0; i < one.count(); ++i) {
            EXPECT_EQ(bulk.text(i), one.text(i)) << round;
            EXPECT_EQ(bulk.selected(i), one.selected(i)) << round;
        }
        EXPECT_EQ(bulk.listIndex(), one.listIndex()) << round;
        EXPECT_EQ(bulk.topIndex(), one.topIndex()) << round;
        // Removing nothing must not report a change; removing many items reports a single one.
        EXPECT_EQ(changes, positions.empty() ? 0 : 1) << round;
    }
}
