// Unticking an artist whose 32,767 songs fill the scratch playlist, with
// distinct titles and with every title the same, against the one-pass-per-song
// removal it replaces.
//
//   untick_bench

#include "library/untick_removal.h"
#include "platform/controls.h"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <functional>
#include <string>
#include <vector>

namespace {

constexpr int kSongs = mubo::ListBox::kMaxEntries;

// The work empties the list, so setUp refills it before each run, outside the timed part.
double fastestMs(const std::function<void()>& setUp, const std::function<void()>& work, int runs)
{
    double best = 1e300;
    for (int i = 0; i < runs; ++i) {
        setUp();
        const auto start = std::chrono::steady_clock::now();
        work();
        best = std::min(best, std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count());
    }
    return best;
}

void fill(mubo::ListBox& list, const std::vector<std::string>& titles)
{
    list.clear();
    for (const std::string& t : titles) list.addItem(t);
}

// Both vectors hold views rather than copies of the titles. All positions are worked out before
// removeItems changes the list.
void oneBulkRemoval(mubo::ListBox& list, const std::vector<std::string>& titles)
{
    std::vector<std::string_view> entries, songs(titles.begin(), titles.end());
    for (int i = 0; i < list.count(); ++i) entries.push_back(list.text(i));
    list.removeItems(mubo::positionsRemovedByUntick(entries, songs));
}

// Walks the whole list again for each song: with 32,767 distinct titles, about 537 million
// comparisons.
void onePassPerSong(mubo::ListBox& list, const std::vector<std::string>& titles)
{
    for (const std::string& song : titles) {
        const int count = list.count();
        for (int i = 0; i < count; ++i)
            if (i < list.count() && list.text(i) == song) list.removeItem(i);
    }
}

void measure(const char* what, const std::vector<std::string>& titles)
{
    mubo::ListBox list("List1", mubo::ListStyle::MultiSimple, false);
    const double bulk = fastestMs([&] { fill(list, titles); }, [&] { oneBulkRemoval(list, titles); }, 5);
    // A single run, so this figure is one sample, while the bulk time is the best of five.
    const double perSong = fastestMs([&] { fill(list, titles); }, [&] { onePassPerSong(list, titles); }, 1);
    std::printf("  %-28s one pass %8.2f ms   one pass per song %9.2f ms\n", what, bulk, perSong);
}

} // namespace

int main()
{
    // Only `same` is built full here; `distinct` starts empty and is filled by the loop.
    std::vector<std::string> distinct, same(kSongs, " Intro");
    for (int i = 0; i < kSongs; ++i) distinct.push_back(" Song title number " + std::to_string(i));
    std::printf("Unticking an artist of %d songs:\n", kSongs);
    measure("distinct titles", distinct);
    measure("every title the same", same);
}
