#include "library/songlist.h"

#include "shell/form1.h"
#include "shell/save_file.h"
#include "platform/text.h"

#include <algorithm>

namespace mubo {

namespace songlist {

namespace {

const char* const kNoArtist = "Miscellaneous";
// These two differ in the case of one letter, and the difference reaches the file: the first marks
// a name with one hyphen, the second a name with none.
const char* const kNoMiddleOneHyphen = "Don't know!";
const char* const kNoMiddleNoHyphen = "Don't Know!";

std::string_view trimSpaces(std::string_view s)
{
    std::size_t begin = 0, end = s.size();
    while (begin < end && s[begin] == ' ') ++begin;
    while (end > begin && s[end - 1] == ' ') --end;
    return s.substr(begin, end - begin);
}

std::string_view nameOf(std::string_view path)
{
    const auto slash = path.find_last_of(kSeparators);
    return slash == std::string_view::npos ? path : path.substr(slash + 1);
}

// "Path", "Artist", ... each in quotes and ended by CR LF.
constexpr std::size_t kFieldOverhead = 4;

} // namespace

SongName songNameOf(const std::string& path)
{
    SongRecord record = recordFor(path);
    return {std::string(displayText(record.title)), std::move(record.artist)};
}

SongRecord recordFor(std::string_view path)
{
    const std::string_view name = nameOf(path);
    const auto first = name.find('-');
    if (first == std::string_view::npos) return {std::string(path), kNoArtist, kNoMiddleNoHyphen, std::string(name)};
    const std::string artist(trimSpaces(name.substr(0, first)));
    const auto second = name.find('-', first + 1);
    if (second == std::string_view::npos)
        return {std::string(path), artist, kNoMiddleOneHyphen, std::string(name.substr(first + 1))};
    // A third hyphen and everything after it are dropped, the extension too.
    const auto third = name.find('-', second + 1);
    const auto titleLength = third == std::string_view::npos ? std::string_view::npos : third - second - 1;
    return {std::string(path), artist, std::string(name.substr(first + 1, second - first - 1)),
            std::string(name.substr(second + 1, titleLength))};
}

void assignArtistKey(std::string& out, std::string_view artist)
{
    out.assign(trimSpaces(artist));
    for (char& c : out) c = upperAscii(c);
}

std::string artistKey(std::string_view artist)
{
    std::string key;
    assignArtistKey(key, artist);
    return key;
}

bool storable(std::string_view path) { return path.find_first_of("\"\r\n") == std::string_view::npos; }

std::string encode(const std::vector<SongRecord>& records)
{
    // The sum is exact, 16 bytes a record beyond its texts, so out is allocated once and does not
    // grow while records are appended.
    std::size_t size = 0;
    for (const SongRecord& r : records)
        size += r.path.size() + r.artist.size() + r.middle.size() + r.title.size() + 4 * kFieldOverhead;
    std::string out;
    out.reserve(size);
    for (const SongRecord& r : records) append(out, {r.path, r.artist, r.middle, r.title});
    return out;
}

void append(std::string& out, const SongView& record)
{
    for (std::string_view text : {record.path, record.artist, record.middle, record.title}) {
        out += '"';
        out += text;
        out += "\"\r\n";
    }
}

SongRecord toRecord(const SongView& view)
{
    return {std::string(view.path), std::string(view.artist), std::string(view.middle), std::string(view.title)};
}

bool Reader::next(SongView& out)
{
    for (;;) {
        if (!(fields_.nextText(out.path) && fields_.nextText(out.artist) && fields_.nextText(out.middle) &&
              fields_.nextText(out.title)))
            return false;
        // A path that does not start at a drive's root names no song a search
        // found, and handed to a program it could pass for an option.
        if (!isAbsolutePath(out.path)) continue;
        if (std::max({out.path.size(), out.artist.size(), out.middle.size(), out.title.size()}) <= kMaxFieldLength)
            return true;
        ++leftOut_;
    }
}

std::string leftOutMessage(std::size_t records, const std::string& file)
{
    const bool one = records == 1;
    return "Mubo left out " + std::to_string(records) + (one ? " song" : " songs") + " of the song list " + file +
           (one ? ": it has a field" : ": they have a field") + " longer than " + std::to_string(kMaxFieldLength) +
           " characters, which no search writes. A new search writes the song list anew.";
}

std::vector<SongRecord> decode(std::string_view bytes)
{
    // No reserving by counted line ends: a long quoted field may hold any
    // number of them, and a damaged file would ask for gigabytes.
    std::vector<SongRecord> records;
    Reader reader(bytes);
    SongView r;
    while (reader.next(r))
        records.push_back(toRecord(r));
    return records;
}

} // namespace songlist

void Form1::process()
{
    List4.clear();
    showFocusFrames(true);
    // The new list is written beside the old one and replaces it in one step,
    // so a failed write keeps the old list instead of none.
    const std::string file = dataFile(songlist::kFileName);
    std::vector<SongRecord> records;
    const int count = List3.count();
    // The count is an upper bound, since paths that are not storable are skipped below.
    records.reserve(static_cast<std::size_t>(count));
    for (int i = 0; i < count; ++i)
        if (songlist::storable(List3.text(i))) records.push_back(songlist::recordFor(List3.text(i)));
    saveFile(os, file, songlist::encode(records));
}

} // namespace mubo
