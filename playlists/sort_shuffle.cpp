#include "shell/form1.h"

#include <algorithm>
#include <numeric>

namespace mubo {

namespace {

// List8 sorts each entry into place; given them in its own order, it puts
// each at its end after one comparison instead of shifting the rest.
void fillSortEngine(const ListBox& from, ListBox& engine)
{
    const auto count = static_cast<std::size_t>(from.count());
    std::vector<std::wstring> keys;
    keys.reserve(count);
    for (int i = 0; i < from.count(); ++i) keys.push_back(listOrderKey(from.text(i)));
    std::vector<std::size_t> order(count);
    std::iota(order.begin(), order.end(), std::size_t{0});
    std::stable_sort(order.begin(), order.end(), [&](std::size_t a, std::size_t b) { return keys[a] < keys[b]; });
    for (std::size_t i : order) engine.addEntryOf(from, static_cast<int>(i));
}

} // namespace

void Form1::sortFinalList()
{
    if (List4.count() > List6.count()) copyEntries(List4, List6);
    List4.clear();
    List8.clear();
    fillSortEngine(List6, List8);
    copyEntries(List8, List4);
    showFinalList(List4);
}

// Even positions first, then odd ones: a fixed interleave, no random source.
void Form1::shuffleFinalList()
{
    if (List4.count() < List6.count()) copyEntries(List6, List4);
    List6.clear();
    for (int start : {0, 1})
        for (int i = start; i < List4.count(); i += 2) List6.addEntryOf(List4, i);
    copyEntries(List6, List4);
    showFinalList(List6);
}

} // namespace mubo
