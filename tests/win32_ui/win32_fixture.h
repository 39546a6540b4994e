#pragma once

// The real Win32 window on test doubles: a drive table of temporary folders,
// scripted dialogs, a recording player and launcher, and the real host and
// front end, in a temporary application folder. It needs a display (Wine on
// Xvfb, started by scripts/test-windows).

#include "platform/win32/ui/gdi.h"
#include "platform/win32/ui/win32_front.h"
#include "platform/win32/ui/win32_host.h"
#include "shell/program.h"
#include "tests/support/scenario.h"
#include "tests/support/song_files.h"

#include <windows.h>

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <string>
#include <vector>

namespace mubo::test {

class Win32Run {
public:
    Win32Run()
    {
        std::filesystem::create_directories(root.path() + "\\app");
        fs.current = root.path() + "\\app";
        front.attach(program.form, WindowLook::Main);
        front.attach(program.splash, WindowLook::Splash);
        host.setTranslator([this](MSG& msg) { return front.translate(msg); });
    }

    TempDir root;
    TestFileSystem fs;
    ScriptedDialogs dialogs;
    RecordingPlayer player;
    RecordingLauncher launcher;
    Win32Host host;
    Platform platform{fs, dialogs, player, launcher, host};
    Program program{platform};
    Form1& form = program.form;
    Win32Front front{host};

    // A fixed drive (a temporary folder) with the next letter from C on; its letter.
    std::string drive()
    {
        const std::string letter(1, static_cast<char>('C' + fs.table.size()));
        const std::string path = root.path() + "\\drive" + letter;
        std::filesystem::create_directories(path);
        fs.table.push_back(Drive{letter, DriveType::Fixed, true, path});
        return letter;
    }
    void writeFile(const std::string& name, const std::string& bytes) const { writeBytes(fs.current + "\\" + name, bytes); }

    // Handles what is waiting, then draws what the model reported.
    void settle()
    {
        for (int i = 0; i < 3; ++i) {
            host.processEvents();
            front.syncNow();
        }
    }
    // Runs the message loop until done gives true or the time is up; the
    // cut-off is generous for a loaded machine, and a passing wait ends at once.
    bool waitFor(const std::function<bool()>& done, int timeoutMs = 20000)
    {
        const DWORD start = ::GetTickCount();
        while (!done()) {
            if (::GetTickCount() - start > static_cast<DWORD>(timeoutMs)) return false;
            ::MsgWaitForMultipleObjects(0, nullptr, FALSE, 10, QS_ALLINPUT);
            settle();
        }
        return true;
    }
    // Starts the program and waits until the main window is on screen.
    void start()
    {
        program.start();
        ASSERT_TRUE(waitFor([this] { return ::IsWindowVisible(mainWindow()) != 0; }));
        settle();
    }

    HWND mainWindow() const { return front.topLevel(program.form); }
    HWND splashWindow() const { return front.topLevel(program.splash); }
    HWND control(const std::string& name) const
    {
        HWND w = front.controlWindow(program.form, name);
        EXPECT_NE(w, nullptr) << "no window for " << name;
        return w;
    }
    int dpi() const { return win32::dpiOf(mainWindow()); }
};

// A control's rectangle in its parent's client pixels.
inline RECT rectInParent(HWND w)
{
    RECT r;
    ::GetWindowRect(w, &r);
    ::MapWindowPoints(HWND_DESKTOP, ::GetParent(w), reinterpret_cast<POINT*>(&r), 2);
    return r;
}

// The colour painted at a point of a window's client area, once it has drawn.
inline COLORREF pixelOf(HWND w, int x, int y)
{
    ::RedrawWindow(w, nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_UPDATENOW | RDW_ALLCHILDREN);
    HDC dc = ::GetDC(w);
    const COLORREF c = ::GetPixel(dc, x, y);
    ::ReleaseDC(w, dc);
    return c;
}

inline LPARAM point(int x, int y) { return MAKELPARAM(x, y); }

// A press and release of the left button at a point of a control.
inline void clickAt(Win32Run& run, HWND w, int x, int y)
{
    ::SendMessageW(w, WM_LBUTTONDOWN, MK_LBUTTON, point(x, y));
    ::SendMessageW(w, WM_LBUTTONUP, 0, point(x, y));
    run.settle();
}

inline std::string windowText(HWND w)
{
    std::wstring text(static_cast<std::size_t>(::GetWindowTextLengthW(w)) + 1, L'\0');
    ::GetWindowTextW(w, text.data(), static_cast<int>(text.size()));
    return win32::bytes(text.c_str());
}

// The rows a system list box holds.
inline std::vector<std::string> rowsOf(HWND list)
{
    std::vector<std::string> rows;
    const auto n = ::SendMessageW(list, LB_GETCOUNT, 0, 0);
    for (LRESULT i = 0; i < n; ++i) {
        std::wstring text(static_cast<std::size_t>(::SendMessageW(list, LB_GETTEXTLEN, static_cast<WPARAM>(i), 0)) + 1, L'\0');
        ::SendMessageW(list, LB_GETTEXT, static_cast<WPARAM>(i), reinterpret_cast<LPARAM>(text.data()));
        rows.push_back(win32::bytes(text.c_str()));
    }
    return rows;
}

inline RECT rowRect(HWND list, int row)
{
    RECT r{};
    ::SendMessageW(list, LB_GETITEMRECT, static_cast<WPARAM>(row), reinterpret_cast<LPARAM>(&r));
    return r;
}

} // namespace mubo::test
