#pragma once

// Which song a scratch entry stands for. An entry keeps its song's path; one
// that does not is a display text alone, which songs of several artists may
// share; the scratch playlist shows only the songs of the ticked artists, so
// those are the user's choice.

#include "library/song_index.h"
#include "platform/controls.h"

#include <optional>
#include <string>
#include <unordered_set>

namespace mubo::fileops {

// The artist keys ticked in the artist list.
std::unordered_set<std::string> tickedArtists(const ListBox& artists);

// The entry's own song. Of an entry that keeps none, the first record of its
// text whose artist is ticked; the first record of the text at all when no
// ticked artist has one.
std::optional<SongRecord> songOfEntry(const SongIndex& index, const ListBox& artists, const ListEntry& entry);

} // namespace mubo::fileops
