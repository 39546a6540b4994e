#include "platform/win32/win32_launcher.h"

#include "platform/win32/ansi_text.h"
#include "platform/win32/command_line.h"
#include "platform/filesystem.h"

#include <windows.h>

namespace mubo {

namespace {

WORD showCommandOf(WindowStyle style)
{
    return style == WindowStyle::MinimizedFocus ? SW_SHOWMINIMIZED : SW_SHOWNORMAL;
}

} // namespace

bool Win32Launcher::launch(const std::vector<std::string>& argv, WindowStyle style)
{
    // The program is the file at the path given, never one looked up in the search path.
    if (argv.empty() || argv.front().find_first_of(kSeparators) == std::string::npos) return false;
    const std::wstring program = win32::wideOf(argv.front());
    std::wstring commandLine = win32::wideOf(win32::quotedCommandLine(argv));
    STARTUPINFOW startup{};
    startup.cb = sizeof startup;
    startup.dwFlags = STARTF_USESHOWWINDOW;
    startup.wShowWindow = showCommandOf(style);
    PROCESS_INFORMATION started{};
    if (!::CreateProcessW(program.c_str(), commandLine.data(), nullptr, nullptr, FALSE, 0, nullptr, nullptr, &startup,
                          &started))
        return false;
    // Nobody waits for the program: its handles are let go at once.
    ::CloseHandle(started.hThread);
    ::CloseHandle(started.hProcess);
    return true;
}

} // namespace mubo
