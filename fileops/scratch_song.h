#pragma once

// Which song a scratch entry stands for. The entry is a display text, which
// songs of several artists may share; the scratch playlist shows only the
// songs of the ticked artists, so those are the user's choice.

#include "library/song_index.h"
#include "platform/controls.h"

#include <optional>
#include <string>
#include <unordered_set>

namespace mubo::fileops {

// The artist keys ticked in the artist list.
std::unordered_set<std::string> tickedArtists(const ListBox& artists);

// The first record of the entry whose artist is ticked; the first record of
// the entry at all when no ticked artist has one.
std::optional<SongRecord> songOfEntry(const SongIndex& index, const ListBox& artists, const std::string& entry);

} // namespace mubo::fileops
