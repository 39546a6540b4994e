/*
 * Works out which positions go when song texts are removed one after another from a shrinking
 * list. A map leads from a text to its positions in ascending order, and links between the live
 * entries tell what follows a removed one at that moment. The map holds views, so the caller's
 * texts must stay unchanged during the call.
 */
#include "library/untick_removal.h"

#include <unordered_map>

namespace mubo {

namespace {

// The entries still in the list, linked in list order.
class LiveEntries {
public:
    explicit LiveEntries(std::size_t n) : prev_(n), next_(n), removed_(n, false)
    {
        // The ends are marked by -1 before the first entry and n after the last; remove tests for
        // both before it relinks a neighbour.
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
    std::unordered_map<std::string_view, std::vector<int>> positionsOf;
    for (std::size_t i = 0; i < entries.size(); ++i) positionsOf[entries[i]].push_back(static_cast<int>(i));
    LiveEntries live(entries.size());

    std::vector<int> passedOver;
    for (std::string_view song : songTexts) {
        auto found = positionsOf.find(song);
        if (found == positionsOf.end() || found->second.empty()) continue;
        // The entry after a removed one, as the list stood, moves up into its place.
        int movesUp = -1;
        passedOver.clear();
        for (int p : found->second) {
            // With a, a, a, b, a the first "a" removes 0, passes over 1, then removes 2 and 4. A
            // second "a" finds just 1 left and removes it.
            if (p == movesUp) {
                passedOver.push_back(p);
                continue;
            }
            movesUp = live.next(p);
            live.remove(p);
        }
        // What was passed over stays, still ascending, for a later song of the same text.
        found->second.swap(passedOver);
    }

    std::vector<int> removed;
    for (std::size_t i = 0; i < entries.size(); ++i)
        if (live.removed(static_cast<int>(i))) removed.push_back(static_cast<int>(i));
    return removed;
}

} // namespace mubo
