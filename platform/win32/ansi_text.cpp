#include "platform/win32/ansi_text.h"

#include <windows.h>

namespace mubo::win32 {

namespace {

constexpr UINT kWestern = 1252;

int sizeOf(std::string_view text) { return static_cast<int>(text.size()); }
int sizeOf(const std::wstring& text) { return static_cast<int>(text.size()); }

// Nothing when the bytes are no valid text of the code page.
std::optional<std::wstring> decoded(std::string_view text, UINT codePage, DWORD flags)
{
    const int length = ::MultiByteToWideChar(codePage, flags, text.data(), sizeOf(text), nullptr, 0);
    if (length == 0) return std::nullopt;
    std::wstring wide(static_cast<std::size_t>(length), L'\0');
    if (::MultiByteToWideChar(codePage, flags, text.data(), sizeOf(text), wide.data(), length) != length)
        return std::nullopt;
    return wide;
}

// Best fit stays off: a character the code page lacks turns into the stand-in,
// and `substituted` tells so (for UTF-8 the system reports a lone surrogate
// as a failure instead, when strict).
std::optional<std::string> encoded(const std::wstring& wide, UINT codePage, bool strict, bool& substituted)
{
    const bool utf8 = codePage == CP_UTF8;
    const DWORD flags = utf8 ? (strict ? WC_ERR_INVALID_CHARS : 0) : WC_NO_BEST_FIT_CHARS;
    BOOL usedDefault = FALSE;
    BOOL* used = utf8 ? nullptr : &usedDefault;
    const int length = ::WideCharToMultiByte(codePage, flags, wide.data(), sizeOf(wide), nullptr, 0, nullptr, used);
    if (length == 0) return std::nullopt;
    std::string text(static_cast<std::size_t>(length), '\0');
    if (::WideCharToMultiByte(codePage, flags, wide.data(), sizeOf(wide), text.data(), length, nullptr, used) !=
        length)
        return std::nullopt;
    substituted = usedDefault != FALSE;
    return text;
}

} // namespace

std::wstring wideOf(std::string_view text, unsigned codePage)
{
    if (text.empty()) return {};
    if (auto wide = decoded(text, codePage, MB_ERR_INVALID_CHARS)) return *wide;
    // Every byte is a character of Windows-1252.
    return decoded(text, kWestern, 0).value_or(std::wstring());
}

std::optional<std::string> exactAnsiOf(const std::wstring& wide, unsigned codePage)
{
    if (wide.empty()) return std::string();
    bool substituted = false;
    std::optional<std::string> text = encoded(wide, codePage, true, substituted);
    if (!text || substituted) return std::nullopt;
    // The last guard: only text that reads back as the very same name is kept.
    if (decoded(*text, codePage, MB_ERR_INVALID_CHARS) != wide) return std::nullopt;
    return text;
}

std::string ansiOf(const std::wstring& wide, unsigned codePage)
{
    if (wide.empty()) return {};
    bool substituted = false;
    return encoded(wide, codePage, false, substituted).value_or(std::string());
}

std::wstring wideOf(std::string_view text) { return wideOf(text, ::GetACP()); }
std::optional<std::string> exactAnsiOf(const std::wstring& wide) { return exactAnsiOf(wide, ::GetACP()); }
std::string ansiOf(const std::wstring& wide) { return ansiOf(wide, ::GetACP()); }

} // namespace mubo::win32
