#pragma once

// The song record and the song-list file "mubo.kel": four quoted lines a
// record (path, artist, middle part, title part), in the order found.

#include "platform/player.h"
#include "platform/text.h"
#include "prefs/field_syntax.h"

#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace mubo {

struct SongRecord {
    std::string path;
    std::string artist;
    std::string middle;
    std::string title;
    bool operator==(const SongRecord&) const = default;
};

namespace songlist {

inline const std::string kFileName = "mubo.kel";
// What a command that needs the song list says when the file is missing.
inline const std::string kMissingMessage = "You need to scan again as the song list file is missing";

// Splits the file name of a path at its hyphens into artist, middle and title parts.
SongRecord recordFor(std::string_view path);
// A song file's title as the lists show it, and its artist.
SongName songNameOf(const std::string& path);
// The artist trimmed, a to z made capitals.
std::string artistKey(std::string_view artist);
// The same, into a buffer that keeps its storage from call to call.
void assignArtistKey(std::string& out, std::string_view artist);
// Whether the artist's key is exactly the key given, without making the key.
// (Inline, as these three are asked of every record in a pass over the list.)
inline bool hasArtistKey(std::string_view artist, std::string_view key)
{
    std::size_t begin = 0, end = artist.size();
    while (begin < end && artist[begin] == ' ') ++begin;
    while (end > begin && artist[end - 1] == ' ') --end;
    if (end - begin != key.size()) return false;
    for (std::size_t i = 0; i < key.size(); ++i)
        if (upperAscii(artist[begin + i]) != key[i]) return false;
    return true;
}
// The length of a title part's display text, the part up to its first ".";
// npos when it holds no "." and so has no display text.
inline std::size_t displayTextLength(std::string_view title) { return title.find('.'); }
inline bool hasDisplayText(std::string_view title) { return displayTextLength(title) != std::string_view::npos; }
// The title part up to its first "." (the whole part when it has none).
inline std::string_view displayText(std::string_view title) { return title.substr(0, displayTextLength(title)); }
// A path holding a double quote or a line break cannot be written in this format.
bool storable(std::string_view path);

std::string encode(const std::vector<SongRecord>& records);
// Whole records only: a file cut off inside a record gives the records before it.
std::vector<SongRecord> decode(std::string_view bytes);

// A record as it stands in the bytes of a song-list file, copied nowhere.
struct SongView {
    std::string_view path, artist, middle, title;
};

SongRecord toRecord(const SongView& view);
// Appends the record in the file's format.
void append(std::string& out, const SongView& record);

// No search writes a field this long: the longest path a search can find,
// ten folders below a drive's root, is a few thousand bytes. A longer field
// comes from a damaged file, and its record is left out.
inline constexpr std::size_t kMaxFieldLength = 65536;

// Reads the records of a song-list file one at a time, so that a pass over
// the file that keeps no record need not copy any.
class Reader {
public:
    explicit Reader(std::string_view bytes) : fields_(bytes) {}
    // False at the end of the data, or when the data ends inside a record.
    // A record with a field longer than kMaxFieldLength is passed over.
    bool next(SongView& out);
    // How many records have been passed over so far.
    std::size_t leftOut() const { return leftOut_; }

private:
    FieldReader fields_;
    std::size_t leftOut_ = 0;
};

// Storage lent by the program to one command and handed back when the
// command is done, so that the next command finds its memory in place: a
// large song list is not read into fresh pages each time. Storage that is
// lent out is not lent twice: a second borrower within a command that holds
// it gets storage of its own, and the larger of the two comes back.
template <class T>
class Lent {
public:
    explicit Lent(T value = {}) : value_(std::move(value)) {}
    // Takes the storage, to hand it back to `lender` at the end.
    static Lent borrowing(T& lender)
    {
        Lent l(std::move(lender));
        l.lender_ = &lender;
        return l;
    }
    ~Lent() { handBack(); }
    Lent(Lent&& o) noexcept : lender_(std::exchange(o.lender_, nullptr)), value_(std::move(o.value_)) {}
    Lent& operator=(Lent&& o) noexcept
    {
        if (this == &o) return *this;
        handBack();
        lender_ = std::exchange(o.lender_, nullptr);
        value_ = std::move(o.value_);
        return *this;
    }
    Lent(const Lent&) = delete;
    Lent& operator=(const Lent&) = delete;

    T& storage() { return value_; }
    const T& value() const { return value_; }

private:
    void handBack()
    {
        if (lender_ && lender_->capacity() < value_.capacity()) *lender_ = std::move(value_);
        lender_ = nullptr;
    }
    T* lender_ = nullptr;
    T value_;
};

// The bytes of the song list for one command, in storage lent by the program.
class Bytes {
public:
    explicit Bytes(std::string bytes) : bytes_(std::move(bytes)) {}
    static Bytes borrowing(std::string& lender) { return Bytes(Lent<std::string>::borrowing(lender)); }

    std::string& storage() { return bytes_.storage(); }
    std::string_view view() const { return bytes_.value(); }

private:
    explicit Bytes(Lent<std::string> bytes) : bytes_(std::move(bytes)) {}
    Lent<std::string> bytes_;
};

// What display says when records were passed over.
std::string leftOutMessage(std::size_t records, const std::string& file);

} // namespace songlist
} // namespace mubo
