#include "platform/win32/ansi_text.h"

#include <gtest/gtest.h>

#include <windows.h>

#include <optional>
#include <string>

using namespace mubo::win32;

namespace {

constexpr unsigned kWestern = 1252;
constexpr unsigned kCyrillic = 1251;
constexpr unsigned kJapanese = 932;

std::string hex(const std::string& bytes)
{
    static const char kDigits[] = "0123456789ABCDEF";
    std::string out;
    for (unsigned char c : bytes) {
        out += kDigits[c >> 4];
        out += kDigits[c & 15];
        out += ' ';
    }
    return out;
}

} // namespace

// The manifest every program carries makes UTF-8 the process's code page.
TEST(Win32Text, TheProgramsCodePageIsUtf8)
{
    EXPECT_EQ(::GetACP(), UINT{CP_UTF8});
}

TEST(Win32Text, EveryNameIsTheSameNameBothWaysInUtf8)
{
    const struct {
        const wchar_t* wide;
        const char* utf8;
    } cases[] = {
        {L"Caf\u00E9 - Cr\u00E8me.mp3", "Caf\xC3\xA9 - Cr\xC3\xA8me.mp3"},
        {L"\u0100rt - Best.mp3", "\xC4\x80rt - Best.mp3"},
        {L"\u041A\u0438\u043D\u043E - \u0413\u0440\u0443\u043F\u043F\u0430.mp3",
         "\xD0\x9A\xD0\xB8\xD0\xBD\xD0\xBE - \xD0\x93\xD1\x80\xD1\x83\xD0\xBF\xD0\xBF\xD0\xB0.mp3"},
        {L"\u5742\u672C - \u8868\u753B.mp3", "\xE5\x9D\x82\xE6\x9C\xAC - \xE8\xA1\xA8\xE7\x94\xBB.mp3"},
        {L"\U0001F3B5 - Note.mp3", "\xF0\x9F\x8E\xB5 - Note.mp3"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(exactAnsiOf(c.wide), c.utf8) << hex(c.utf8);
        EXPECT_EQ(wideOf(c.utf8), c.wide) << hex(c.utf8);
    }
}

// The one thing UTF-8 cannot hold: half of a surrogate pair, which a name
// on NTFS may have.
TEST(Win32Text, ALoneSurrogateIsNoNameButIsShownWithAStandIn)
{
    const std::wstring name = L"a\xD800" L"b.mp3";
    EXPECT_EQ(exactAnsiOf(name), std::nullopt);
    EXPECT_EQ(ansiOf(name), "a\xEF\xBF\xBD" "b.mp3");
}

// Where the code page is not UTF-8, a character it lacks is never turned
// into a look-alike: the name is not kept.
TEST(Win32Text, InASingleOrDoubleByteCodePageANameItCannotHoldIsNoName)
{
    const struct {
        const wchar_t* wide;
        unsigned codePage;
        std::optional<std::string> exact;
        const char* shown;
    } cases[] = {
        {L"\u0100rt - Best.mp3", kWestern, std::nullopt, "?rt - Best.mp3"}, // never "Art - Best.mp3"
        {L"Caf\u00E9.mp3", kWestern, "Caf\xE9.mp3", "Caf\xE9.mp3"},
        {L"Caf\u00E9.mp3", kCyrillic, std::nullopt, "Caf?.mp3"}, // never "Cafe.mp3"
        {L"\u041A\u0438\u043D\u043E.mp3", kWestern, std::nullopt, "????.mp3"},
        {L"\u041A\u0438\u043D\u043E.mp3", kCyrillic, "\xCA\xE8\xED\xEE.mp3", "\xCA\xE8\xED\xEE.mp3"},
        // The second character's trail byte is a backslash.
        {L"\u5742\u672C - \u8868\u753B.mp3", kJapanese, "\x8D\xE2\x96\x7B - \x95\x5C\x89\xE6.mp3",
         "\x8D\xE2\x96\x7B - \x95\x5C\x89\xE6.mp3"},
        {L"\u0100.mp3", kJapanese, std::nullopt, "?.mp3"},
    };
    for (const auto& c : cases) {
        const std::optional<std::string> exact = exactAnsiOf(c.wide, c.codePage);
        EXPECT_EQ(exact, c.exact) << c.codePage << ": " << hex(exact.value_or("none"));
        EXPECT_EQ(ansiOf(c.wide, c.codePage), c.shown) << c.codePage;
        if (c.exact) {
            EXPECT_EQ(wideOf(*c.exact, c.codePage), c.wide) << c.codePage;
        }
    }
}

// A song list or playlist written by an earlier single-byte version holds
// Windows-1252 text; bytes that are no valid UTF-8 are read so.
TEST(Win32Text, BytesThatAreNoValidUtf8AreReadAsWindows1252)
{
    const struct {
        const char* bytes;
        const wchar_t* wide;
    } cases[] = {
        {"C:\\Music\\Caf\xE9 - Cr\xE8me.mp3", L"C:\\Music\\Caf\u00E9 - Cr\u00E8me.mp3"},
        {"\x80 - \x9F.mp3", L"\u20AC - \u0178.mp3"},
        {"a\xC0\xAF" "b", L"a\u00C0\u00AF" L"b"}, // an overlong "/" is no separator
        {"\xED\xA0\x80", L"\u00ED\u00A0\u20AC"},  // nor is an encoded surrogate a character
        {"\xC3\xA9\xE9", L"\u00C3\u00A9\u00E9"},  // the whole text is read one way
    };
    for (const auto& c : cases) EXPECT_EQ(wideOf(c.bytes), c.wide) << hex(c.bytes);
}
