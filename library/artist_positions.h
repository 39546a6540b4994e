#pragma once

// The artist list's positions, found by an artist key: built once for a
// command that ticks many artists, so that every tick and every record of
// the song list is matched to its artist by one table.

#include "platform/controls.h"
#include "platform/text_index.h"

#include <cstdint>
#include <string_view>
#include <vector>

namespace mubo {

class ArtistPositions {
public:
    static constexpr std::uint32_t kNone = TextIndex::kNone;

    explicit ArtistPositions(const ListBox& artists) : artists_(artists)
    {
        const auto count = static_cast<std::uint32_t>(artists.count());
        index_.reserve(count);
        first_.reserve(count);
        for (std::uint32_t i = 0; i < count; ++i)
            first_.push_back(index_.insert(artists.text(static_cast<int>(i)), i, TextAt{artists_}));
    }
    // The first position whose text is the key; kNone when none is.
    std::uint32_t find(std::string_view key) const { return index_.find(key, TextAt{artists_}); }
    // The first position holding the same text as the one given.
    std::uint32_t firstOf(int position) const { return first_[static_cast<std::size_t>(position)]; }

private:
    struct TextAt {
        const ListBox& artists;
        std::string_view operator()(std::uint32_t i) const { return artists.text(static_cast<int>(i)); }
    };

    const ListBox& artists_;
    TextIndex index_;
    std::vector<std::uint32_t> first_;
};

} // namespace mubo
