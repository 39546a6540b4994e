#pragma once

// Windows tells file names apart as its file systems do: ordinally, letter
// case ignored by the system's own upper-case table, the same in every
// locale and without linguistic rules ("ß" is no other case of "SS").

#include <string>

namespace mubo::win32 {

// The name with every character upper-cased by the file system's rules;
// two names are one name to the file system where these are equal.
std::wstring fileSystemUpperCase(const std::wstring& name);

} // namespace mubo::win32
