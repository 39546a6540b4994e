#pragma once

// The order of sorted lists worked out the slow, plain way, to check the
// list's own against: both texts folded and the locale asked at every
// comparison; on Windows the system asked at every comparison.

#include <algorithm>
#include <cctype>
#include <clocale>
#include <cstring>
#include <cwchar>
#include <cwctype>
#include <string>

#ifdef _WIN32
#include "platform/win32/ansi_text.h"

#include <windows.h>
#endif

namespace mubo::test {

inline std::wstring referenceFolded(const std::string& text)
{
    std::wstring out;
    std::mbstate_t state{};
    for (std::size_t i = 0; i < text.size();) {
        wchar_t wc = 0;
        const std::size_t n = std::mbrtowc(&wc, text.data() + i, text.size() - i, &state);
        if (n == 0 || n > text.size() - i) { // a NUL byte, or no character here: the byte as Latin-1
            wc = static_cast<wchar_t>(static_cast<unsigned char>(text[i]));
            state = std::mbstate_t{};
            i += 1;
        } else {
            i += n;
        }
        out.push_back(static_cast<wchar_t>(std::towlower(static_cast<std::wint_t>(wc))));
    }
    return out;
}

inline bool referenceLess(const std::string& a, const std::string& b)
{
#ifdef _WIN32
    const std::wstring wa = win32::wideOf(a), wb = win32::wideOf(b);
    const auto length = [](const std::wstring& w) { return w.empty() ? -1 : static_cast<int>(w.size()); };
    return ::CompareStringEx(LOCALE_NAME_USER_DEFAULT, LINGUISTIC_IGNORECASE, wa.c_str(), length(wa), wb.c_str(),
                             length(wb), nullptr, nullptr, 0) == CSTR_LESS_THAN;
#else
    const char* collation = std::setlocale(LC_COLLATE, nullptr);
    if (!collation || std::strcmp(collation, "C") == 0 || std::strcmp(collation, "POSIX") == 0)
        return std::lexicographical_compare(a.begin(), a.end(), b.begin(), b.end(), [](char x, char y) {
            return std::tolower(static_cast<unsigned char>(x)) < std::tolower(static_cast<unsigned char>(y));
        });
    return std::wcscoll(referenceFolded(a).c_str(), referenceFolded(b).c_str()) < 0;
#endif
}

} // namespace mubo::test
