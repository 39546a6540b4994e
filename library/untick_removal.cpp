/*
 * Works out which positions a removal by song text takes out, from views of the entries, without
 * changing the list itself. Entries are numbered by distinct text and their positions grouped by
 * that number. Each song text then walks its own group, while LiveEntries keeps track of the
 * neighbours left by earlier removals. The views must stay valid throughout, as texts are compared
 * through them.
 */
#include "library/untick_removal.h"

#include "platform/text_index.h"

namespace mubo {

namespace {

// The entries still in the list, linked in list order.
class LiveEntries {
public:
    explicit LiveEntries(std::size_t n) : prev_(n), next_(n), removed_(n, false)
    {
        for (std::size_t i = 0; i < n; ++i) {
            prev_[i] = static_cast<int>(i) - 1;
            next_[i] = static_cast<int>(i) + 1;
        }
    }
    int next(int i) const { return next_[static_cast<std::size_t>(i)]; }
    bool removed(int i) const { return removed_[static_cast<std::size_t>(i)]; }
    void remove(int i)
    {
        const auto at = static_cast<std::size_t>(i);
        removed_[at] = true;
        // The two neighbours are joined past i, so next() of an entry still in the list skips what
        // has gone.
        const int before = prev_[at], after = next_[at];
        if (before >= 0) next_[static_cast<std::size_t>(before)] = after;
        if (after < static_cast<int>(next_.size())) prev_[static_cast<std::size_t>(after)] = before;
    }

private:
    std::vector<int> prev_, next_;
    std::vector<bool> removed_;
};

} // namespace

std::vector<int> positionsRemovedByUntick(const std::vector<std::string_view>& entries,
                                          const std::vector<std::string_view>& songTexts)
{
    // The positions of each distinct text, ascending, side by side in one array.
    std::vector<std::size_t> firstOf; // of each distinct text, its first entry
    TextIndex texts;
    texts.reserve(entries.size());
    const auto textAt = [&](std::uint32_t d) { return entries[firstOf[d]]; };
    std::vector<std::uint32_t> textOf(entries.size());
    for (std::size_t i = 0; i < entries.size(); ++i) {
        const auto next = static_cast<std::uint32_t>(firstOf.size());
        // An equal text gets the number it already has, a new one gets next; firstOf must then
        // grow at once, so that numbers and first entries stay in step.
        textOf[i] = texts.insert(entries[i], next, textAt);
        if (textOf[i] == next) firstOf.push_back(i);
    }
    std::vector<std::size_t> start(firstOf.size() + 1, 0), length(firstOf.size(), 0);
    for (std::uint32_t d : textOf) ++start[d + 1];
    // Counts become starts: for the entries a, b, a the counts 0, 2, 1 turn into 0, 2, 3, and
    // positions becomes 0, 2, 1.
    for (std::size_t d = 0; d < firstOf.size(); ++d) start[d + 1] += start[d];
    std::vector<int> positions(entries.size());
    for (std::size_t i = 0; i < entries.size(); ++i) positions[start[textOf[i]] + length[textOf[i]]++] = static_cast<int>(i);
    LiveEntries live(entries.size());

    for (std::string_view song : songTexts) {
        const std::uint32_t d = texts.find(song, textAt);
        if (d == TextIndex::kNone || length[d] == 0) continue;
        // The entry after a removed one, as the list stood, moves up into its place.
        int movesUp = -1;
        const auto group = positions.begin() + static_cast<std::ptrdiff_t>(start[d]);
        std::size_t passedOver = 0; // kept at the front of the group, in order
        for (std::size_t j = 0; j < length[d]; ++j) {
            const int p = group[static_cast<std::ptrdiff_t>(j)];
            // Of three equal entries 0, 1, 2, removing 0 makes 1 move up, so 1 is kept; 2 goes, as
            // movesUp is still 1. The same song text given again would find 1 alone in the group.
            if (p == movesUp) {
                group[static_cast<std::ptrdiff_t>(passedOver++)] = p;
                continue;
            }
            movesUp = live.next(p);
            live.remove(p);
        }
        length[d] = passedOver;
    }

    std::vector<int> removed;
    for (std::size_t i = 0; i < entries.size(); ++i)
        if (live.removed(static_cast<int>(i))) removed.push_back(static_cast<int>(i));
    return removed;
}

} // namespace mubo
