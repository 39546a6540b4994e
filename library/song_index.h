#pragma once

// The song list read once for a whole command. A command that maps many list
// entries to files reads "mubo.kel" once and asks this index instead of
// reading the file again for every entry; the answers are the same, since
// the command runs to its end before anything can change the file.

#include "library/songlist.h"

#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace mubo {

class SongIndex {
public:
    explicit SongIndex(std::vector<SongRecord> records);
    // The index keeps views into its own records, which a copy would not own.
    SongIndex(const SongIndex&) = delete;
    SongIndex& operator=(const SongIndex&) = delete;
    SongIndex(SongIndex&&) = default;
    SongIndex& operator=(SongIndex&&) = default;

    const std::vector<SongRecord>& records() const { return records_; }
    // Every record whose display text equals the entry exactly, in file order.
    std::vector<const SongRecord*> matching(const std::string& entry) const;
    // The first such record; nothing when none matches.
    const SongRecord* first(const std::string& entry) const;
    // Every record whose path field equals the path exactly, in file order.
    std::vector<const SongRecord*> withPath(const std::string& path) const;

private:
    using Positions = std::vector<std::size_t>;
    std::vector<const SongRecord*> at(const Positions* positions) const;

    std::vector<SongRecord> records_;
    std::unordered_map<std::string_view, Positions> byDisplayText_;
    std::unordered_map<std::string_view, Positions> byPath_;
};

} // namespace mubo
