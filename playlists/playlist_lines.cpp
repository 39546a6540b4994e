#include "playlists/playlist_lines.h"

#include "platform/filesystem.h"
#include "platform/text.h"

#include <algorithm>
#include <array>
#include <optional>

namespace mubo::m3u {

namespace {

bool isAsciiLetter(char c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'); }

bool startsWithAnyCase(std::string_view text, std::string_view start) // start in capitals
{
    return text.size() >= start.size() && upperAscii(text.substr(0, start.size())) == start;
}

bool isFileUrl(std::string_view text) { return startsWithAnyCase(text, "FILE:"); }

// A URL of the form "scheme://"; a colon alone does not make one, as in the
// relative path "Queen: Live/Intro.mp3".
bool isUrl(std::string_view text)
{
    const std::size_t colon = text.find("://");
    if (colon == std::string_view::npos || colon < 2 || !isAsciiLetter(text[0])) return false;
    return std::all_of(text.begin(), text.begin() + static_cast<std::ptrdiff_t>(colon), [](char c) {
        return isAsciiLetter(c) || (c >= '0' && c <= '9') || c == '+' || c == '-' || c == '.';
    });
}

int hexValue(char c)
{
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

// "%20" is a space; a "%" without two hex digits after it stays as it is.
std::string percentDecoded(std::string_view text)
{
    std::string out;
    out.reserve(text.size());
    for (std::size_t i = 0; i < text.size(); ++i) {
        const int high = i + 2 < text.size() && text[i] == '%' ? hexValue(text[i + 1]) : -1;
        const int low = high >= 0 ? hexValue(text[i + 2]) : -1;
        if (low < 0) {
            out += text[i];
            continue;
        }
        out += static_cast<char>(high * 16 + low);
        i += 2;
    }
    return out;
}

// The path a "file:" URL names: "file:///home/me/a%20b.mp3" and
// "file://localhost/home/me/a%20b.mp3" name "/home/me/a b.mp3"; on Windows
// "file:///C:/Music/a.mp3" names "C:/Music/a.mp3" and "file://server/share/a.mp3"
// names "//server/share/a.mp3". Nothing for a file of another machine.
std::optional<std::string> fileUrlPath(std::string_view url)
{
    std::string_view rest = url.substr(5);
    std::string_view host;
    if (rest.starts_with("//")) {
        rest.remove_prefix(2);
        const std::size_t slash = rest.find('/');
        host = rest.substr(0, slash);
        rest = slash == std::string_view::npos ? std::string_view{} : rest.substr(slash);
        if (upperAscii(host) == "LOCALHOST") host = {};
    }
    if (!rest.starts_with('/')) return std::nullopt;
    std::string path = percentDecoded(rest);
#ifdef _WIN32
    if (!host.empty()) return "//" + std::string(host) + path;
    if (path.size() >= 3 && isAsciiLetter(path[1]) && (path[2] == ':' || path[2] == '|')) {
        path.erase(0, 1);
        path[1] = ':';
    }
#else
    if (!host.empty()) return std::nullopt;
#endif
    return path;
}

// The length of the root a path begins with: "/" on Linux; "C:\" or
// "\\server\share\" on Windows; 0 for a relative path.
std::size_t rootLength(std::string_view path)
{
#ifdef _WIN32
    if (path.size() >= 3 && isAsciiLetter(path[0]) && path[1] == ':' && isSeparator(path[2])) return 3;
    if (path.size() >= 2 && isSeparator(path[0]) && isSeparator(path[1])) {
        const std::size_t server = path.find_first_of(kSeparators, 2);
        const std::size_t share = server == std::string_view::npos ? server : path.find_first_of(kSeparators, server + 1);
        return share == std::string_view::npos ? path.size() : share + 1;
    }
    return 0;
#else
    return path.starts_with('/') ? 1 : 0;
#endif
}

std::string absoluteOf(std::string_view path, const std::string& folder)
{
    if (rootLength(path) > 0) return std::string(path);
#ifdef _WIN32
    // "\Music\a.mp3" lies on the drive of the playlist.
    if (!path.empty() && isSeparator(path[0])) {
        std::string drive = folder.substr(0, rootLength(folder));
        if (!drive.empty() && isSeparator(drive.back())) drive.pop_back();
        return drive + std::string(path);
    }
#endif
    return joinPath(folder, std::string(path));
}

// The path with the system's separator, each once, and without "." and
// ".." parts; ".." never climbs above the root.
std::string normalised(std::string_view path)
{
    const std::size_t root = rootLength(path);
    std::string out(path.substr(0, root));
    std::replace_if(out.begin(), out.end(), isSeparator, kSeparator);
    std::vector<std::string_view> parts;
    for (std::size_t start = root; start <= path.size();) {
        std::size_t end = path.find_first_of(kSeparators, start);
        if (end == std::string_view::npos) end = path.size();
        const std::string_view part = path.substr(start, end - start);
        if (part == "..") {
            if (!parts.empty()) parts.pop_back();
        }
        else if (!part.empty() && part != ".") parts.push_back(part);
        start = end + 1;
    }
    for (std::size_t i = 0; i < parts.size(); ++i) {
        if (i > 0) out += kSeparator;
        out += parts[i];
    }
    return out;
}

// The bytes as they stand, and where they are not UTF-8, read as Windows-1252.
std::vector<std::string> spellingsOf(std::string_view bytes)
{
    std::vector<std::string> out{std::string(bytes)};
    if (!isValidUtf8(bytes)) out.push_back(utf8FromWindows1252(bytes));
    return out;
}

void appendUtf8(std::string& out, char32_t c)
{
    if (c < 0x80) {
        out += static_cast<char>(c);
    }
    else if (c < 0x800) {
        out += static_cast<char>(0xC0 | (c >> 6));
        out += static_cast<char>(0x80 | (c & 0x3F));
    }
    else {
        out += static_cast<char>(0xE0 | (c >> 12));
        out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (c & 0x3F));
    }
}

} // namespace

std::string utf8FromWindows1252(std::string_view bytes)
{
    // 0x80 to 0x9F; the rest of the code page is Latin-1.
    static constexpr std::array<char16_t, 32> kHigh = {
        0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160,
        0x2039, 0x0152, 0x008D, 0x017D, 0x008F, 0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022,
        0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178};
    std::string out;
    out.reserve(bytes.size() * 2);
    for (char b : bytes) {
        const auto byte = static_cast<unsigned char>(b);
        appendUtf8(out, byte >= 0x80 && byte <= 0x9F ? kHigh[byte - 0x80] : char32_t{byte});
    }
    return out;
}

bool namesSong(std::string_view line)
{
    if (line.starts_with('#')) return false;
    return line.find_first_not_of(" \t") != std::string_view::npos;
}

std::vector<std::string> pathsNamedBy(std::string_view line, const std::string& playlistFolder)
{
    if (!namesSong(line)) return {};
    std::vector<std::string> out;
    const auto add = [&out](std::string path) {
        if (std::find(out.begin(), out.end(), path) == out.end()) out.push_back(std::move(path));
    };
    const auto addResolved = [&](std::string_view path) { add(normalised(absoluteOf(path, playlistFolder))); };
    for (const std::string& text : spellingsOf(line)) {
        add(text);
        if (isFileUrl(text)) {
            if (const std::optional<std::string> path = fileUrlPath(text))
                for (const std::string& spelling : spellingsOf(*path)) addResolved(spelling);
        }
        else if (!isUrl(text)) addResolved(text);
    }
    return out;
}

} // namespace mubo::m3u
