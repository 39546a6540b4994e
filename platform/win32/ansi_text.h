#pragma once

// The program keeps text as bytes of the system's ANSI code page, the way
// its files store it; the wide-character system calls take UTF-16.

#include <string>

namespace mubo::win32 {

std::wstring wideOf(const std::string& ansi);
std::string ansiOf(const std::wstring& wide);

} // namespace mubo::win32
