#include "platform/win32/linguistic_order.h"

#include "platform/win32/ansi_text.h"

#include <windows.h>

namespace mubo::win32 {

namespace {

constexpr DWORD kIgnoreCase = LINGUISTIC_IGNORECASE;

// The length to pass: the empty text as the empty string that ends at its
// NUL, which the system takes where a length of 0 may be refused.
int lengthOf(const std::wstring& text) { return text.empty() ? -1 : static_cast<int>(text.size()); }

} // namespace

bool linguisticLess(std::string_view a, std::string_view b)
{
    const std::wstring x = wideOf(std::string(a)), y = wideOf(std::string(b));
    return ::CompareStringEx(LOCALE_NAME_USER_DEFAULT, kIgnoreCase, x.c_str(), lengthOf(x), y.c_str(), lengthOf(y),
                             nullptr, nullptr, 0) == CSTR_LESS_THAN;
}

void appendLinguisticKey(std::string_view text, std::string& keys)
{
    const std::wstring wide = wideOf(std::string(text));
    const DWORD flags = LCMAP_SORTKEY | kIgnoreCase;
    const int size =
        ::LCMapStringEx(LOCALE_NAME_USER_DEFAULT, flags, wide.c_str(), lengthOf(wide), nullptr, 0, nullptr, nullptr, 0);
    if (size <= 0) return;
    const std::size_t at = keys.size();
    keys.resize(at + static_cast<std::size_t>(size));
    // The key is bytes, written where the call takes characters.
    const int made = ::LCMapStringEx(LOCALE_NAME_USER_DEFAULT, flags, wide.c_str(), lengthOf(wide),
                                     reinterpret_cast<LPWSTR>(keys.data() + at), size, nullptr, nullptr, 0);
    keys.resize(at + static_cast<std::size_t>(made > 0 ? made : 0));
}

} // namespace mubo::win32
