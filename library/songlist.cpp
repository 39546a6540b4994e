#include "library/songlist.h"
#include "shell/form1.h"
namespace mubo {
namespace songlist {
SongRecord recordFor(const std::string& path) { return SongRecord{path, {}, {}, {}}; }
std::string artistKey(std::string_view a) { return std::string(a); }
bool hasDisplayText(std::string_view t) { return t.find('.') != std::string_view::npos; }
std::string_view displayText(std::string_view t) { return t.substr(0, t.find('.')); }
bool storable(std::string_view) { return true; }
std::string encode(const std::vector<SongRecord>&) { return {}; }
std::vector<SongRecord> decode(std::string_view) { return {}; }
}
void Form1::process() {}
std::optional<std::vector<SongRecord>> Form1::readSongList() { return std::nullopt; }
std::vector<SongRecord> Form1::lookup(const std::string&) { return {}; }
}
