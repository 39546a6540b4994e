#pragma once

// Which scratch-playlist entries unticking an artist removes.

#include <string_view>
#include <vector>

namespace mubo {

// For each song text in order, one pass over the entries as they then stand
// removes every entry of that text, except an entry that moves up into the
// place of one removed in the same pass: that one is passed over. Returns the
// positions removed, ascending. Each pass looks only at the entries of its
// own text, so songs of distinct texts cost time linear in the list.
std::vector<int> positionsRemovedByUntick(const std::vector<std::string_view>& entries,
                                          const std::vector<std::string_view>& songTexts);

} // namespace mubo
