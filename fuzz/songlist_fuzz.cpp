// The song-list reader on any bytes: records read once read the same after
// writing them again. A damaged file may hold a bare field with a quote or a
// quoted one with a line break: no writer makes such texts, so they are left out.

#include "library/songlist.h"

#include <cstdint>
#include <cstdlib>
#include <string_view>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const std::string_view bytes(reinterpret_cast<const char*>(data), size);
    using namespace mubo::songlist;
    std::vector<mubo::SongRecord> writable;
    for (const mubo::SongRecord& r : decode(bytes)) {
        artistKey(r.artist);
        if (hasDisplayText(r.title)) displayText(r.title);
        if (storable(r.path)) recordFor(r.path);
        if (storable(r.path) && storable(r.artist) && storable(r.middle) && storable(r.title)) writable.push_back(r);
    }
    if (decode(encode(writable)) != writable) std::abort();
    return 0;
}
