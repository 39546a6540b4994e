#pragma once

// A test that starts a real program waits for it to end, so that nothing it
// started runs on after it.

#ifdef _WIN32

#include "platform/filesystem.h"
#include "platform/win32/ansi_text.h"

#include <windows.h>

#include <tlhelp32.h>

#include <string>
#include <vector>

namespace mubo::test {

// True once no process of the program file at this path runs any more; false
// when one still runs after a minute.
inline bool awaitProgramsEnded(const std::string& programPath)
{
    const std::wstring name = win32::wideOf(fileNameOf(programPath));
    std::vector<HANDLE> running;
    HANDLE snapshot = ::CreateToolhelp32Snapshot(TH32CS_SNAPPROCESS, 0);
    if (snapshot == INVALID_HANDLE_VALUE) return false;
    PROCESSENTRY32W entry{};
    entry.dwSize = sizeof entry;
    for (bool more = ::Process32FirstW(snapshot, &entry); more; more = ::Process32NextW(snapshot, &entry))
        if (::lstrcmpiW(entry.szExeFile, name.c_str()) == 0)
            if (HANDLE process = ::OpenProcess(SYNCHRONIZE, FALSE, entry.th32ProcessID)) running.push_back(process);
    ::CloseHandle(snapshot);
    bool ended = true;
    for (HANDLE process : running) {
        ended = ::WaitForSingleObject(process, 60000) == WAIT_OBJECT_0 && ended;
        ::CloseHandle(process);
    }
    return ended;
}

} // namespace mubo::test

#endif
