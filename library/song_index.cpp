#include "library/song_index.h"

#include "platform/filesystem.h"
#include "platform/text_index.h"
#include "shell/form1.h"

#include <algorithm>
#include <optional>

namespace mubo {

namespace {

bool displayKey(const SongIndex::Song& r, std::string_view& key)
{
    if (!songlist::hasDisplayText(r.title)) return false;
    key = songlist::displayText(r.title);
    return true;
}

bool pathKey(const SongIndex::Song& r, std::string_view& key)
{
    key = r.path;
    return true;
}

} // namespace

SongIndex::SongIndex(std::string bytes) : SongIndex(songlist::Bytes(std::move(bytes))) {}

SongIndex::SongIndex(songlist::Bytes bytes) : SongIndex(std::move(bytes), songlist::Lent<std::vector<Song>>()) {}

SongIndex::SongIndex(songlist::Bytes bytes, songlist::Lent<std::vector<Song>> recordStorage)
    : bytes_(std::make_unique<const songlist::Bytes>(std::move(bytes))), records_(std::move(recordStorage))
{
    std::vector<Song>& records = records_.storage();
    records.clear(); // lent storage still holds the views of the last read
    songlist::Reader reader(bytes_->view());
    Song song;
    while (reader.next(song)) records.push_back(song);
    byDisplayText_.keyOf = displayKey;
    byPath_.keyOf = pathKey;
}

// The keys are views into bytes_, which never changes after construction.
void SongIndex::build(Chains& chains) const
{
    chains.built = true;
    chains.firsts.reserve(records().size());
    chains.next.assign(records().size(), kEnd);
    chains.keys.assign(records().size(), {});
    std::vector<std::uint32_t> tail(records().size(), kEnd); // by the key's first record
    const auto keyOfRecord = [&](std::uint32_t r) { return chains.keys[r]; };
    for (std::uint32_t i = 0; i < records().size(); ++i) {
        std::string_view& key = chains.keys[i];
        if (!chains.keyOf(records()[i], key)) continue;
        const std::uint32_t first = chains.firsts.insert(key, i, keyOfRecord);
        if (first != i) chains.next[tail[first]] = i;
        tail[first] = i;
    }
}

std::uint32_t SongIndex::head(Chains& chains, std::string_view key) const
{
    if (!chains.built) build(chains);
    return chains.firsts.find(key, [&](std::uint32_t r) { return chains.keys[r]; });
}

std::vector<const SongIndex::Song*> SongIndex::follow(Chains& chains, std::string_view key) const
{
    std::vector<const Song*> out;
    for (std::uint32_t i = head(chains, key); i != kEnd; i = chains.next[i]) out.push_back(&records()[i]);
    return out;
}

std::vector<const SongIndex::Song*> SongIndex::matching(const std::string& entry) const
{
    return follow(byDisplayText_, entry);
}

const SongIndex::Song* SongIndex::first(const std::string& entry) const
{
    const std::uint32_t i = head(byDisplayText_, entry);
    return i == kEnd ? nullptr : &records()[i];
}


std::vector<const SongIndex::Song*> SongIndex::songsOf(const ListEntry& entry) const
{
    if (entry.itemData.empty()) return matching(entry.text);
    const std::uint32_t i = head(byPath_, entry.itemData);
    if (i == kEnd) return {};
    return {&records()[i]};
}

template <class Key, class KeyOfRecord>
std::vector<std::vector<const SongIndex::Song*>> SongIndex::withKeyEach(const std::vector<Key>& keys,
                                                                        const KeyOfRecord& keyOfRecord) const
{
    std::vector<std::size_t> firstLineOf; // of each distinct key, its first line
    TextIndex distinct;
    distinct.reserve(keys.size());
    const auto keyText = [&](std::uint32_t d) { return std::string_view(keys[firstLineOf[d]]); };
    std::vector<std::uint32_t> distinctOf(keys.size());
    for (std::size_t i = 0; i < keys.size(); ++i) {
        const auto next = static_cast<std::uint32_t>(firstLineOf.size());
        distinctOf[i] = distinct.insert(keys[i], next, keyText);
        if (distinctOf[i] == next) firstLineOf.push_back(i);
    }
    std::vector<std::vector<const Song*>> found(firstLineOf.size());
    for (const Song& r : records())
        if (const std::uint32_t d = distinct.find(keyOfRecord(r), keyText); d != TextIndex::kNone)
            found[d].push_back(&r);
    // The last line of a key takes its records; any line before it, a copy.
    std::vector<std::vector<const Song*>> out(keys.size());
    std::vector<std::size_t> lastLineOf(found.size(), keys.size());
    for (std::size_t i = keys.size(); i-- > 0;) {
        const std::uint32_t d = distinctOf[i];
        if (lastLineOf[d] == keys.size()) {
            out[i] = std::move(found[d]);
            lastLineOf[d] = i;
        } else {
            out[i] = out[lastLineOf[d]];
        }
    }
    return out;
}

std::vector<std::vector<const SongIndex::Song*>> SongIndex::withPathEach(const std::vector<std::string_view>& paths) const
{
    return withKeyEach(paths, [](const Song& r) { return r.path; });
}

std::vector<std::vector<const SongIndex::Song*>>
SongIndex::withSameFileEach(const std::vector<std::string_view>& paths) const
{
    std::vector<std::string> keys;
    keys.reserve(paths.size());
    for (const std::string_view path : paths) keys.push_back(fileNameKey(path));
    std::vector<std::vector<const Song*>> out = withKeyEach(keys, [](const Song& r) { return fileNameKey(r.path); });
    for (std::vector<const Song*>& same : out)
        if (std::any_of(same.begin(), same.end(), [&](const Song* r) { return r->path != same.front()->path; }))
            same.clear();
    return out;
}

// Defined before its callers, which are all in this file.
template <class EntryAt>
std::vector<const SongIndex::Song*> SongIndex::songsOfEach(std::size_t entries, const EntryAt& entryAt) const
{
    // The songs of the entries with item data: the first record of each path,
    // found in one pass over the records against a table of those paths.
    std::vector<std::size_t> entryOf; // of each distinct path, its first entry
    TextIndex paths;
    const auto pathText = [&](std::uint32_t d) { return entryAt(entryOf[d]).itemData; };
    std::vector<std::uint32_t> pathOf(entries, kEnd);
    for (std::size_t i = 0; i < entries; ++i) {
        const std::string_view path = entryAt(i).itemData;
        if (path.empty()) continue;
        if (entryOf.empty()) paths.reserve(entries);
        const auto next = static_cast<std::uint32_t>(entryOf.size());
        pathOf[i] = paths.insert(path, next, pathText);
        if (pathOf[i] == next) entryOf.push_back(i);
    }
    std::vector<std::uint32_t> firstRecordOf(entryOf.size(), kEnd);
    for (std::uint32_t r = 0; r < records().size() && !entryOf.empty(); ++r)
        if (const std::uint32_t d = paths.find(records()[r].path, pathText); d != kEnd && firstRecordOf[d] == kEnd)
            firstRecordOf[d] = r;

    std::vector<const Song*> out;
    out.reserve(entries);
    for (std::size_t i = 0; i < entries; ++i) {
        if (const ListEntryView entry = entryAt(i); entry.itemData.empty()) {
            for (std::uint32_t r = head(byDisplayText_, entry.text); r != kEnd; r = byDisplayText_.next[r])
                out.push_back(&records()[r]);
        } else if (const std::uint32_t r = firstRecordOf[pathOf[i]]; r != kEnd) {
            out.push_back(&records()[r]);
        }
    }
    return out;
}

std::vector<const SongIndex::Song*> SongIndex::songsOfEach(const std::vector<ListEntry>& entries) const
{
    return songsOfEach(entries.size(), [&](std::size_t i) { return ListEntryView{entries[i].text, entries[i].itemData}; });
}

std::vector<const SongIndex::Song*> SongIndex::songsOfEach(const ListBox& list) const
{
    return songsOfEach(static_cast<std::size_t>(list.count()), [&](std::size_t i) {
        return ListEntryView{list.text(static_cast<int>(i)), list.itemData(static_cast<int>(i))};
    });
}

const SongIndex::Song* SongIndex::songOf(const ListEntry& entry) const
{
    const std::uint32_t i = entry.itemData.empty() ? head(byDisplayText_, entry.text) : head(byPath_, entry.itemData);
    return i == kEnd ? nullptr : &records()[i];
}

std::optional<songlist::Bytes> Form1::readSongList()
{
    songlist::Bytes bytes = songlist::Bytes::borrowing(songListStorage);
    if (!os.fs.readFileInto(dataFile(songlist::kFileName), bytes.storage())) return std::nullopt;
    return bytes;
}

std::optional<SongIndex> Form1::readSongIndex()
{
    std::optional<songlist::Bytes> bytes = readSongList();
    if (!bytes) return std::nullopt;
    return SongIndex(std::move(*bytes), songlist::Lent<std::vector<SongIndex::Song>>::borrowing(songRecordStorage));
}

} // namespace mubo
