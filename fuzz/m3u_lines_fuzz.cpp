// The playlist line reader on any bytes, and the writer it must read back:
// paths without line breaks come back as they were written. A first path
// beginning with a UTF-8 byte-order mark is left out: the reader takes that
// for the mark another program wrote, and a stored path never begins so.

#include "playlists/m3u.h"

#include <cstdint>
#include <cstdlib>
#include <string_view>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    using namespace mubo;
    const std::string_view bytes(reinterpret_cast<const char*>(data), size);
    std::vector<std::string> paths = m3u::lines(bytes);
    for (const std::string& p : paths)
        if (p.find_first_of("\r\n") != std::string::npos) std::abort();
    while (!paths.empty() && paths.front().starts_with("\xEF\xBB\xBF")) paths.erase(paths.begin());
    if (m3u::lines(m3u::encode(paths)) != paths) std::abort();
    return 0;
}
