#include "platform/win32/file_name_case.h"

#include <windows.h>

namespace mubo::win32 {

std::wstring fileSystemUpperCase(const std::wstring& name)
{
    if (name.empty()) return name; // a length of 0 is refused
    // Without LCMAP_LINGUISTIC_CASING the mapping takes the file system's casing rules.
    const int length = static_cast<int>(name.size());
    const int size =
        ::LCMapStringEx(LOCALE_NAME_INVARIANT, LCMAP_UPPERCASE, name.data(), length, nullptr, 0, nullptr, nullptr, 0);
    if (size <= 0) return name;
    std::wstring upper(static_cast<std::size_t>(size), L'\0');
    const int made = ::LCMapStringEx(LOCALE_NAME_INVARIANT, LCMAP_UPPERCASE, name.data(), length, upper.data(), size,
                                     nullptr, nullptr, 0);
    if (made <= 0) return name;
    upper.resize(static_cast<std::size_t>(made));
    return upper;
}

} // namespace mubo::win32
