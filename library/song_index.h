#pragma once

// The song list read once for a whole command. A command that maps many list
// entries to files reads "mubo.kel" once and asks this index instead of
// reading the file again for every entry; the answers are the same, since
// the command runs to its end before anything can change the file.

#include "library/songlist.h"
#include "platform/controls.h"
#include "platform/text_index.h"

#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace mubo {

class SongIndex {
public:
    using Song = songlist::SongView; // views into the bytes the index keeps
    using Songs = std::span<const Song* const>;

    // The records found for each of many keys, all in one block: no key
    // costs an allocation of its own. Keys of equal text share their records.
    class Found {
    public:
        std::size_t size() const { return groupOf_.size(); }
        // The records of the key at that place, in file order.
        Songs of(std::size_t key) const
        {
            const std::uint32_t g = groupOf_[key];
            return Songs(songs_).subspan(begin_[g], end_[g] - begin_[g]);
        }

    private:
        friend class SongIndex;
        std::vector<const Song*> songs_;          // grouped by distinct key
        std::vector<std::uint32_t> begin_, end_;  // of each distinct key, its records in songs_
        std::vector<std::uint32_t> groupOf_;      // of each key, its distinct key
    };

    // The records of many keys, found in one pass: made from the keys, shown
    // each record's key in file order, then giving what it found.
    class Finder {
    public:
        // The keys are views of texts that must outlive the finder.
        explicit Finder(std::vector<std::string_view> keys);
        void see(std::string_view recordKey, std::uint32_t record)
        {
            if (const std::uint32_t d = distinct_.find(recordKey, KeyText{*this}); d != TextIndex::kNone) {
                hitKey_.push_back(d);
                hitRecord_.push_back(record);
            }
        }
        Found found(const SongIndex& index) const;

    private:
        struct KeyText {
            const Finder& finder;
            std::string_view operator()(std::uint32_t d) const { return finder.keys_[finder.firstKeyOf_[d]]; }
        };
        std::vector<std::string_view> keys_;
        std::vector<std::uint32_t> firstKeyOf_; // of each distinct key, its first place
        std::vector<std::uint32_t> groupOf_;    // of each key, its distinct key
        TextIndex distinct_;
        std::vector<std::uint32_t> hitKey_, hitRecord_; // the records seen with a key, in file order
    };

    // The bytes of a song-list file; only whole records count.
    explicit SongIndex(std::string bytes);
    explicit SongIndex(songlist::Bytes bytes);
    // The same, with the records in storage lent by the program (see songlist::Lent).
    SongIndex(songlist::Bytes bytes, songlist::Lent<std::vector<Song>> recordStorage);
    // The same, showing each record to `seen` (with its place) as it is read,
    // while its bytes are at hand: a command that looks at every record
    // does so in the one pass that reads them.
    template <class Seen>
    SongIndex(songlist::Bytes bytes, songlist::Lent<std::vector<Song>> recordStorage, Seen&& seen)
        : bytes_(std::make_unique<const songlist::Bytes>(std::move(bytes))), records_(std::move(recordStorage))
    {
        std::vector<Song>& records = records_.storage();
        records.clear(); // lent storage still holds the views of the last read
        songlist::Reader reader(bytes_->view());
        Song song;
        while (reader.next(song)) {
            records.push_back(song);
            seen(song, static_cast<std::uint32_t>(records.size() - 1));
        }
        byDisplayText_.keyOf = displayKey;
        byPath_.keyOf = pathKey;
    }
    // The index keeps views into its own bytes, which a copy would not own.
    SongIndex(const SongIndex&) = delete;
    SongIndex& operator=(const SongIndex&) = delete;
    SongIndex(SongIndex&&) = default;
    SongIndex& operator=(SongIndex&&) = default;

    const std::vector<Song>& records() const { return records_.value(); }
    // Every record whose display text equals the entry exactly, in file order.
    std::vector<const Song*> matching(const std::string& entry) const;
    // The first such record; nothing when none matches.
    const Song* first(const std::string& entry) const;
    // For each path, every record whose path field equals it exactly, in file order;
    // one pass over the records, whatever the number of paths.
    Found withPathEach(const std::vector<std::string_view>& paths) const;
    // For each path, the records whose path names the same file as the system
    // compares names (see fileNameKey): those of the one path of the song list
    // that does, in file order. None where paths of the song list that differ
    // all do: in a folder that tells letter case apart they are several
    // files, and which one is meant nobody can tell. One pass over the records.
    Found withSameFileEach(const std::vector<std::string_view>& paths) const;

    // A list entry whose item data is a song's path stands for that one song:
    // the first record of the path, nothing once the song list has none. An
    // entry without item data stands for every record of its display text.
    std::vector<const Song*> songsOf(const ListEntry& entry) const;
    // For each entry in order, the records it stands for.
    std::vector<const Song*> songsOfEach(const std::vector<ListEntry>& entries) const;
    // The same for every entry of the list, in list order, copying none; the
    // records of each entry's item data found already (a Finder of the
    // entries' item data, in list order, saw every record).
    std::vector<const Song*> songsOfEach(const ListBox& list, const Found& byItemData) const;
    // The first record the entry stands for; nothing when there is none.
    const Song* songOf(const ListEntry& entry) const;

private:
    static constexpr std::uint32_t kEnd = TextIndex::kNone;
    using KeyOf = bool (*)(const Song&, std::string_view&);
    // The first record of each key, in a table of texts; the records of one
    // key are chained in file order through `next`. A key costs one slot and
    // no allocation of its own.
    struct Chains {
        KeyOf keyOf = nullptr;
        bool built = false;
        TextIndex firsts;                   // of each key, its first record
        std::vector<std::uint32_t> next;    // the key's next record, or kEnd
        std::vector<std::string_view> keys; // each record's key, taken once
    };
    static bool displayKey(const Song& r, std::string_view& key);
    static bool pathKey(const Song& r, std::string_view& key);
    // The songs of the entries in turn: for an entry with item data the first
    // record of its path (byItemData, in entry order), for one without every
    // record of its text.
    template <class EntryAt>
    std::vector<const Song*> songsOfEntries(std::size_t entries, const EntryAt& entryAt, const Found& byItemData) const;
    void build(Chains& chains) const;
    // For each key, every record whose key (keyOfRecord) equals it, in file order.
    template <class KeyOfRecord>
    Found withKeyEach(std::vector<std::string_view> keys, const KeyOfRecord& keyOfRecord) const;
    // The first record of the key; kEnd when none has it.
    std::uint32_t head(Chains& chains, std::string_view key) const;
    std::vector<const Song*> follow(Chains& chains, std::string_view key) const;

    std::unique_ptr<const songlist::Bytes> bytes_; // on the heap, so that a move keeps the views valid
    songlist::Lent<std::vector<Song>> records_;
    // Each table is made when a command first asks for it: an entry without
    // item data is looked up by display text, one with item data by path.
    mutable Chains byDisplayText_;
    mutable Chains byPath_;
};

// A song list read for a command that maps every entry of a list to its
// songs: the entries' paths are matched as the records are read, while their
// bytes are at hand, not in a second pass over the records.
struct ListSongs {
    SongIndex index;
    std::vector<const SongIndex::Song*> songs; // what the entries stand for, in list order (see songsOfEach)
};
ListSongs songsOfList(songlist::Bytes bytes, songlist::Lent<std::vector<SongIndex::Song>> recordStorage,
                      const ListBox& list);

} // namespace mubo
