#pragma once

// The real Win32 window on test doubles: a drive table of temporary folders,
// scripted dialogs, a recording player and launcher, and the real host and
// front end, in a temporary application folder. It needs a display (Wine on
// Xvfb, started by scripts/test-windows).

#include "platform/win32/ui/gdi.h"
#include "platform/win32/ui/win32_dialogs.h"
#include "platform/win32/ui/win32_front.h"
#include "platform/win32/ui/win32_host.h"
#include "shell/program.h"
#include "tests/support/scenario.h"
#include "tests/support/song_files.h"

#include <windows.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

namespace mubo::test {

// Scripted message and input boxes; popup menus and file dialogs on screen
// once a test asks for them, as the user meets them.
class WindowDialogs : public ScriptedDialogs {
public:
    bool onScreen = false;
    Win32Dialogs screen;

    std::optional<std::string> fileDialog(const FileDialogRequest& request) override
    {
        return onScreen ? screen.fileDialog(request) : ScriptedDialogs::fileDialog(request);
    }
    void popup(MenuItem& menu) override
    {
        if (onScreen) screen.popup(menu);
        else ScriptedDialogs::popup(menu);
    }
};

class Win32Run {
public:
    // The player's place holds the face the factory makes, else a black control.
    explicit Win32Run(win32::PlayerFaceFactory playerFace = {}) : front(host, std::move(playerFace))
    {
        std::filesystem::create_directories(root.path() + "\\app");
        fs.current = root.path() + "\\app";
        front.attach(program.form, WindowLook::Main);
        front.attach(program.splash, WindowLook::Splash);
        host.setTranslator([this](MSG& msg) { return front.translate(msg); });
        dialogs.screen.setOwner(mainWindow());
    }

    TempDir root;
    TestFileSystem fs;
    WindowDialogs dialogs;
    RecordingPlayer player;
    RecordingLauncher launcher;
    Win32Host host;
    Platform platform{fs, dialogs, player, launcher, host};
    Program program{platform};
    Form1& form = program.form;
    Win32Front front;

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

// Two artists.
inline std::string bandsSongList()
{
    return songRecord("C:\\m\\Band - Live - Intro.mp3", "Band ", " Live ", " Intro.mp3") +
           songRecord("C:\\m\\Band - Live - Outro.mp3", "Band", " Live ", " Outro.mp3") +
           songRecord("C:\\m\\Zed - One - Alpha.mp3", "Zed ", " One ", " Alpha.mp3");
}

// A normal start on the stored song list, with distinct colours per list:
// List2 yellow on dark blue, List1 white on green, List4 red on navy.
inline void startWithArtists(Win32Run& run, const std::string& songList = bandsSongList())
{
    run.drive();
    run.writeFile("mubo.ini", SettingsFile().distinctColours().bytes());
    run.writeFile("mubo.kel", songList);
    run.start();
}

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

// A row of a system list box, and all the rows it holds.
inline std::string rowOf(HWND list, int row)
{
    std::wstring text(static_cast<std::size_t>(::SendMessageW(list, LB_GETTEXTLEN, static_cast<WPARAM>(row), 0)) + 1, L'\0');
    ::SendMessageW(list, LB_GETTEXT, static_cast<WPARAM>(row), reinterpret_cast<LPARAM>(text.data()));
    return win32::bytes(text.c_str());
}

inline std::vector<std::string> rowsOf(HWND list)
{
    std::vector<std::string> rows;
    const auto n = static_cast<int>(::SendMessageW(list, LB_GETCOUNT, 0, 0));
    for (int i = 0; i < n; ++i) rows.push_back(rowOf(list, i));
    return rows;
}

inline RECT rowRect(HWND list, int row)
{
    RECT r{};
    ::SendMessageW(list, LB_GETITEMRECT, static_cast<WPARAM>(row), reinterpret_cast<LPARAM>(&r));
    return r;
}

inline POINT centreOf(const RECT& r) { return POINT{(r.left + r.right) / 2, (r.top + r.bottom) / 2}; }

// A key as the message loop hands it over: the key press, with the character
// TranslateMessage would have put behind it.
inline void keyAt(Win32Run& run, HWND w, WPARAM virtualKey, wchar_t character = 0)
{
    if (character) ::PostMessageW(w, WM_CHAR, character, 0);
    ::SendMessageW(w, WM_KEYDOWN, virtualKey, 0);
    run.settle();
}

// What a window's client area shows, pixel by pixel, once it has drawn.
class Grab {
public:
    explicit Grab(HWND w)
    {
        ::RedrawWindow(w, nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_UPDATENOW | RDW_ALLCHILDREN);
        RECT r;
        ::GetClientRect(w, &r);
        width = r.right;
        height = r.bottom;
        HDC dc = ::GetDC(w);
        for (int y = 0; y < height; ++y)
            for (int x = 0; x < width; ++x) pixels_.push_back(::GetPixel(dc, x, y));
        ::ReleaseDC(w, dc);
    }
    int width = 0, height = 0;
    COLORREF at(int x, int y) const { return pixels_[static_cast<std::size_t>(y * width + x)]; }
    int count(COLORREF c) const { return static_cast<int>(std::count(pixels_.begin(), pixels_.end(), c)); }
    // The smallest rectangle of the region holding every pixel of the colour; empty for none.
    RECT areaOf(COLORREF c, RECT region = RECT{0, 0, LONG_MAX, LONG_MAX}) const
    {
        RECT box{width, height, 0, 0};
        for (int y = std::max<LONG>(0, region.top); y < std::min<LONG>(height, region.bottom); ++y)
            for (int x = std::max<LONG>(0, region.left); x < std::min<LONG>(width, region.right); ++x)
                if (at(x, y) == c) box = RECT{std::min<LONG>(box.left, x), std::min<LONG>(box.top, y),
                                              std::max<LONG>(box.right, x + 1), std::max<LONG>(box.bottom, y + 1)};
        return box.right > box.left ? box : RECT{};
    }
    bool operator==(const Grab& other) const { return width == other.width && pixels_ == other.pixels_; }

private:
    std::vector<COLORREF> pixels_;
};

// Acts once a window that a modal loop shows (a dialog's, a menu's) is
// there: a timer of the thread looks for it from inside that loop.
class ModalUser {
public:
    ModalUser(std::function<HWND()> find, std::function<void(HWND)> act) : find_(std::move(find)), act_(std::move(act))
    {
        current_ = this;
        timer_ = ::SetTimer(nullptr, 0, 50, &ModalUser::look);
    }
    ~ModalUser()
    {
        ::KillTimer(nullptr, timer_);
        current_ = nullptr;
    }
    ModalUser(const ModalUser&) = delete;
    ModalUser& operator=(const ModalUser&) = delete;
    bool acted() const { return acted_; }

private:
    static void CALLBACK look(HWND, UINT, UINT_PTR, DWORD)
    {
        ModalUser* self = current_;
        if (!self || self->acted_) return;
        HWND shown = self->find_();
        if (!shown) return;
        self->acted_ = true;
        self->act_(shown);
    }

    static inline ModalUser* current_ = nullptr;
    std::function<HWND()> find_;
    std::function<void(HWND)> act_;
    UINT_PTR timer_ = 0;
    bool acted_ = false;
};

// A dialog of the system's by its title, once it is on screen.
inline std::function<HWND()> dialogTitled(const std::wstring& title)
{
    return [title] {
        HWND d = ::FindWindowW(L"#32770", title.c_str());
        return d && ::IsWindowVisible(d) ? d : nullptr;
    };
}

} // namespace mubo::test
