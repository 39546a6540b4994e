#pragma once

// The program keeps text as bytes of the process's ANSI code page, which
// the application manifest makes UTF-8; the wide-character system calls
// take UTF-16. No conversion ever puts a look-alike in place of a
// character: a name is either kept exactly or not at all.

#include <optional>
#include <string>
#include <string_view>

namespace mubo::win32 {

// The wide form of the program's text. Bytes that are no valid text of the
// code page, such as a path stored by an earlier single-byte version, are
// read as Windows-1252.
std::wstring wideOf(std::string_view text);
// The program's text for a wide name, or nothing when the code page cannot
// hold every character of it exactly.
std::optional<std::string> exactAnsiOf(const std::wstring& wide);
// The same for text that is only shown, such as a message: each character
// the code page cannot hold becomes the code page's stand-in.
std::string ansiOf(const std::wstring& wide);

// The same with a code page given, as on a system that keeps another one.
std::wstring wideOf(std::string_view text, unsigned codePage);
std::optional<std::string> exactAnsiOf(const std::wstring& wide, unsigned codePage);
std::string ansiOf(const std::wstring& wide, unsigned codePage);

} // namespace mubo::win32
