/*
 * Shows one MciPlayer as a strip of native child controls and turns their use into calls on it.
 * Clicks, slider moves and media keys reach the strip's window procedure, which calls the player.
 * The way back is the player's change callback: it runs show(), which rereads the player and
 * refreshes captions, enabled states, layout and times. Since passing time is no such change, a
 * timer refreshes the times in between. The strip keeps no playing state of its own, and its
 * object is deleted with its window, so the player must outlive that window.
 */
#include "platform/win32/mci/player_strip.h"

#include "platform/win32/mci/mci_player.h"
#include "platform/win32/ui/gdi.h"
#include "platform/win32/ui/jump_slider.h"
#include "platform/win32/ui/window_accessible.h"

#include <commctrl.h>
#include <oleacc.h>

#include <algorithm>
#include <array>
#include <cmath>

namespace mubo {

// Part seconds are cut off, not rounded, and hours appear only when there are some: 65.9 gives
// "1:05" and 3725 gives "1:02:05". Zero or a negative time gives "0:00".
std::string clockText(double seconds)
{
    const long total = seconds > 0 ? static_cast<long>(std::floor(seconds)) : 0;
    const long h = total / 3600, m = (total / 60) % 60, s = total % 60;
    const std::string ss = (s < 10 ? "0" : "") + std::to_string(s);
    if (h > 0) return std::to_string(h) + ":" + (m < 10 ? "0" : "") + std::to_string(m) + ":" + ss;
    return std::to_string(m) + ":" + ss;
}

namespace {

using win32::fill;
using win32::wide;

constexpr COLORREF kInk = RGB(0xE6, 0xE6, 0xE6);
constexpr COLORREF kGreyedInk = RGB(0x8C, 0x8C, 0x8C);
constexpr COLORREF kBackground = RGB(0, 0, 0);
constexpr int kRowHeight = 26, kButtonWidth = 30, kTimeWidth = 44, kVolumeWidth = 80;
constexpr UINT_PTR kClock = 1;
constexpr UINT kClockMs = 250;
// The seek bar counts tenths of a second, so that a short song moves it too.
constexpr double kStepsPerSecond = 10;

// Seconds to seek bar positions, rounded to the nearest tenth: 12.34 becomes 123. slide() divides
// by the same constant to get back to seconds.
int steps(double seconds) { return static_cast<int>(std::lround(std::max(0.0, seconds) * kStepsPerSecond)); }

// The values index buttons_ and the captions in the constructor, so the orders must agree.
// layout() also counts on Mute coming last: the buttons before it line up from the left.
enum Button { Previous, PlayPause, Stop, Next, Mute, ButtonCount };

// The window's procedure finds its object through GWLP_USERDATA, and the callbacks and subclass
// procedures hold its plain address, so the object must stay where it was allocated.
class PlayerStrip {
public:
    PlayerStrip(MciPlayer& player, HWND parent) : player_(player)
    {
        // A window class can be registered only once under its name; the static makes the first
        // strip do it for those that follow.
        static const bool registered = [] {
            WNDCLASSEXW cls{};
            cls.cbSize = sizeof(cls);
            cls.lpfnWndProc = &PlayerStrip::windowProc;
            cls.hInstance = ::GetModuleHandleW(nullptr);
            cls.hCursor = ::LoadCursorW(nullptr, IDC_ARROW);
            cls.lpszClassName = L"MuboPlayerStrip";
            return ::RegisterClassExW(&cls) != 0;
        }();
        (void)registered;
        // `this` travels as the creation parameter, which windowProc picks up in WM_NCCREATE.
        // WS_EX_CONTROLPARENT lets Tab navigation step into the strip's controls. Without
        // WS_VISIBLE the strip starts hidden.
        hwnd_ = ::CreateWindowExW(WS_EX_CONTROLPARENT, L"MuboPlayerStrip", L"", WS_CHILD | WS_CLIPCHILDREN, 0, 0, 100,
                                  kRowHeight, parent, nullptr, ::GetModuleHandleW(nullptr), this);
        const wchar_t* tips[ButtonCount] = {L"Previous", L"Play", L"Stop", L"Next", L"Mute"};
        for (int i = 0; i < ButtonCount; ++i)
            buttons_[static_cast<std::size_t>(i)] = child(L"BUTTON", BS_OWNERDRAW | WS_TABSTOP, tips[i]);
        volume_ = child(TRACKBAR_CLASSW, TBS_HORZ | TBS_NOTICKS | WS_TABSTOP, L"Volume");
        ::SendMessageW(volume_, TBM_SETRANGE, FALSE, MAKELPARAM(0, 100));
        seekBar_ = child(TRACKBAR_CLASSW, TBS_HORZ | TBS_NOTICKS | WS_TABSTOP, L"Position");
        ::SendMessageW(seekBar_, TBM_SETPAGESIZE, 0, steps(10)); // Page Up and Down: ten seconds
        for (HWND bar : {volume_, seekBar_}) {
            win32::jumpToClicks(bar);
            ::SetWindowSubclass(bar, &PlayerStrip::ringedBarProc, 0, 0);
        }
        elapsed_ = child(L"STATIC", SS_RIGHT, L"Elapsed");
        total_ = child(L"STATIC", SS_LEFT, L"Length");
        status_ = child(L"STATIC", SS_LEFT | SS_ENDELLIPSIS | SS_NOPREFIX, L"Status");
        ::SetWindowSubclass(status_, &PlayerStrip::statusProc, 0, reinterpret_cast<DWORD_PTR>(this));
        // Registered after the controls exist, as show() writes to them. The callback holds `this`
        // and is taken back in WM_NCDESTROY.
        player_.onChange([this] { show(); });
        ::SetTimer(hwnd_, kClock, kClockMs, nullptr);
        show();
    }

    HWND hwnd() const { return hwnd_; }

private:
    // The size is a placeholder until layout() runs. A button or track bar gets its name as window
    // text, which it does not paint itself but a screen reader can read; a STATIC would display
    // it, so it starts empty.
    HWND child(const wchar_t* cls, DWORD style, const wchar_t* name)
    {
        HWND w = ::CreateWindowExW(0, cls, L"", WS_CHILD | WS_VISIBLE | style, 0, 0, 10, 10, hwnd_, nullptr,
                                   ::GetModuleHandleW(nullptr), nullptr);
        ::SetWindowTextW(w, cls == std::wstring(L"STATIC") ? L"" : name);
        ::SendMessageW(w, WM_SETFONT, reinterpret_cast<WPARAM>(win32::fontFor(Font{}, win32::dpiOf(hwnd_))), FALSE);
        return w;
    }

    // The track bars' own focus mark is faint on black: a ring stands over them.
    static LRESULT CALLBACK ringedBarProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam, UINT_PTR, DWORD_PTR)
    {
        if (message == WM_NCDESTROY) ::RemoveWindowSubclass(hwnd, &PlayerStrip::ringedBarProc, 0);
        // The bar does its own work first; a ring painted before that would be covered by the
        // bar's painting.
        const LRESULT result = ::DefSubclassProc(hwnd, message, wParam, lParam);
        win32::keepFocusRing(hwnd, message, kBackground);
        return result;
    }

    // The status line is a live status: a screen reader reads each new text.
    static LRESULT CALLBACK statusProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam, UINT_PTR, DWORD_PTR self)
    {
        if (message == WM_NCDESTROY) ::RemoveWindowSubclass(hwnd, &PlayerStrip::statusProc, 0);
        if (message == WM_GETOBJECT) {
            const LRESULT answer = reinterpret_cast<PlayerStrip*>(self)->statusAccessibility_.answer(hwnd, wParam, lParam);
            // An answer of 0 leaves the request to the control's default handling.
            if (answer != 0) return answer;
        }
        return ::DefSubclassProc(hwnd, message, wParam, lParam);
    }

    void setStatus(const std::string& status)
    {
        const std::wstring text = wide(status);
        // show() runs on each change, also for a volume step. Without this test the same status
        // would be announced again each time.
        if (text == windowText(status_)) return;
        ::SetWindowTextW(status_, text.c_str());
        win32::WindowAccessibility::liveTextChanged(status_);
    }

    static std::wstring windowText(HWND w)
    {
        // One character more than the length, because GetWindowTextW counts the terminating NUL in
        // the buffer size. Its result leaves the NUL out, so the second resize trims it off.
        std::wstring text(static_cast<std::size_t>(::GetWindowTextLengthW(w)) + 1, L'\0');
        text.resize(static_cast<std::size_t>(::GetWindowTextW(w, text.data(), static_cast<int>(text.size()))));
        return text;
    }

    // The strip itself takes no keys: the focus goes on to its first control.
    void passFocusOn()
    {
        // Goes through the children in window order and takes the first that is a tab stop,
        // visible and enabled. With the player not activated the buttons and the seek bar are
        // disabled, so the volume bar is next in line if its row is shown. If none qualifies, the
        // focus stays on the strip.
        for (HWND w = ::GetWindow(hwnd_, GW_CHILD); w; w = ::GetWindow(w, GW_HWNDNEXT)) {
            const auto style = ::GetWindowLongW(w, GWL_STYLE);
            if ((style & WS_TABSTOP) && (style & WS_VISIBLE) && !(style & WS_DISABLED)) {
                ::SetFocus(w);
                return;
            }
        }
    }

    static LRESULT CALLBACK windowProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam)
    {
        if (message == WM_NCCREATE) {
            auto* created = static_cast<PlayerStrip*>(reinterpret_cast<CREATESTRUCTW*>(lParam)->lpCreateParams);
            created->hwnd_ = hwnd; // before CreateWindowExW returns it
            ::SetWindowLongPtrW(hwnd, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(created));
        }
        auto* self = reinterpret_cast<PlayerStrip*>(::GetWindowLongPtrW(hwnd, GWLP_USERDATA));
        // Some messages arrive before WM_NCCREATE has stored the object, and they get the default
        // handling.
        if (!self) return ::DefWindowProcW(hwnd, message, wParam, lParam);
        if (message == WM_NCDESTROY) {
            ::KillTimer(hwnd, kClock);
            // Order matters: the timer and the player's callback must let go of the object before
            // it is deleted. WM_NCDESTROY is the window's last message, and the child windows are
            // already gone by then, so the status line's subclass no longer needs the object
            // either.
            self->player_.onChange({});
            ::SetWindowLongPtrW(hwnd, GWLP_USERDATA, 0);
            delete self;
            return ::DefWindowProcW(hwnd, message, wParam, lParam);
        }
        return self->handle(message, wParam, lParam);
    }

    LRESULT handle(UINT message, WPARAM wParam, LPARAM lParam)
    {
        switch (message) {
        case WM_SIZE: layout(); return 0;
        case WM_SETFOCUS: passFocusOn(); return 0;
        case WM_ERASEBKGND: {
            RECT r;
            ::GetClientRect(hwnd_, &r);
            fill(reinterpret_cast<HDC>(wParam), r, kBackground);
            return TRUE;
        }
        // The brush is a stock object, so it needs no deleting however often this message comes.
        case WM_CTLCOLORSTATIC:
            ::SetTextColor(reinterpret_cast<HDC>(wParam), kInk);
            ::SetBkColor(reinterpret_cast<HDC>(wParam), kBackground);
            return reinterpret_cast<LRESULT>(::GetStockObject(BLACK_BRUSH));
        case WM_DRAWITEM: drawButton(*reinterpret_cast<DRAWITEMSTRUCT*>(lParam)); return TRUE;
        case WM_COMMAND: press(reinterpret_cast<HWND>(lParam)); return 0;
        case WM_HSCROLL: slide(reinterpret_cast<HWND>(lParam), LOWORD(wParam)); return 0;
        case WM_TIMER: showTimes(); return 0;
        // TRUE tells the sender that the key was dealt with.
        case WM_APPCOMMAND: return mediaKey(GET_APPCOMMAND_LPARAM(lParam)) ? TRUE : FALSE;
        default: return ::DefWindowProcW(hwnd_, message, wParam, lParam);
        }
    }

    bool mediaKey(int command)
    {
        switch (command) {
        case APPCOMMAND_MEDIA_PLAY_PAUSE: player_.togglePause(); return true;
        case APPCOMMAND_MEDIA_NEXTTRACK: player_.next(); return true;
        case APPCOMMAND_MEDIA_PREVIOUSTRACK: player_.previous(); return true;
        case APPCOMMAND_MEDIA_STOP: player_.stop(); return true;
        default: return false;
        }
    }

    void press(HWND button)
    {
        if (button == buttons_[Previous]) player_.previous();
        else if (button == buttons_[PlayPause]) player_.togglePause();
        else if (button == buttons_[Stop]) player_.stop();
        else if (button == buttons_[Next]) player_.next();
        else if (button == buttons_[Mute]) player_.setMuted(!player_.muted());
    }

    void slide(HWND bar, WORD code)
    {
        // The position is read from the bar itself, since the message carries one only for the
        // thumb codes. Volume follows at every code, so it changes during a drag.
        const auto pos = static_cast<int>(::SendMessageW(bar, TBM_GETPOS, 0, 0));
        if (bar == volume_) player_.setVolume(pos);
        // The song moves when the thumb is let go or the bar clicked, not while it is dragged.
        else if (bar == seekBar_ && code != TB_THUMBTRACK && code != TB_ENDTRACK) player_.seek(pos / kStepsPerSecond);
    }

    // Stacks the shown rows from the top: times and seek bar, then buttons and volume, then
    // status. `y` moves on only past a shown row, so a hidden one leaves no gap. In a strip 300
    // wide the seek bar starts at 48 and is 300 - 88 - 8 = 204 wide, ending 4 short of the total
    // time at 256.
    void layout()
    {
        RECT r;
        ::GetClientRect(hwnd_, &r);
        const int width = r.right;
        int y = 0;
        const bool a = player_.switchOn('A'), b = player_.switchOn('B');
        // The status line also shows what is playing, and why media did not play.
        const bool c = player_.switchOn('C') || !player_.idle() || !player_.problem().empty();
        if (b) {
            ::MoveWindow(elapsed_, 0, y + 5, kTimeWidth, kRowHeight - 8, TRUE);
            ::MoveWindow(seekBar_, kTimeWidth + 4, y, std::max(10, width - 2 * kTimeWidth - 8), kRowHeight, TRUE);
            ::MoveWindow(total_, width - kTimeWidth, y + 5, kTimeWidth, kRowHeight - 8, TRUE);
            y += kRowHeight;
        }
        if (a) {
            for (int i = 0; i < ButtonCount; ++i) {
                // The first four stand at 0, 30, 60 and 90; Mute stands right before the volume
                // bar, at 190 in a strip 300 wide.
                const int x = i < Mute ? i * kButtonWidth : width - kVolumeWidth - kButtonWidth;
                ::MoveWindow(buttons_[static_cast<std::size_t>(i)], x, y, kButtonWidth, kRowHeight, TRUE);
            }
            ::MoveWindow(volume_, width - kVolumeWidth, y, kVolumeWidth, kRowHeight, TRUE);
            y += kRowHeight;
        }
        if (c) ::MoveWindow(status_, 4, y + 4, std::max(10, width - 8), kRowHeight - 8, TRUE);
        // SW_SHOWNA shows a control without activating it, so a refresh does not take the focus.
        for (HWND w : {elapsed_, seekBar_, total_}) ::ShowWindow(w, b ? SW_SHOWNA : SW_HIDE);
        for (HWND w : buttons_) ::ShowWindow(w, a ? SW_SHOWNA : SW_HIDE);
        ::ShowWindow(volume_, a ? SW_SHOWNA : SW_HIDE);
        ::ShowWindow(status_, c ? SW_SHOWNA : SW_HIDE);
    }

    void show()
    {
        // Volume stays usable while the player is not activated; the transport buttons, Mute and
        // the seek bar do not.
        const bool active = player_.activated();
        for (HWND w : buttons_) ::EnableWindow(w, active);
        ::EnableWindow(seekBar_, active);
        ::SendMessageW(volume_, TBM_SETPOS, TRUE, player_.volume());
        // A problem goes before the playing state; the player clears it once an entry plays. For a
        // path without a slash, find_last_of gives npos, and npos + 1 wraps to 0, which keeps the
        // whole name.
        std::string status = player_.problem();
        if (status.empty() && !player_.idle()) {
            const std::string name = player_.currentPath().substr(player_.currentPath().find_last_of("\\/") + 1);
            status = (player_.paused() ? "Paused: " : "Playing: ") + name;
            if (player_.playlistCount() > 1)
                status += " (" + std::to_string(player_.playlistPosition()) + " of " + std::to_string(player_.playlistCount()) + ")";
        }
        if (status.empty()) status = "Stopped";
        setStatus(status);
        ::SetWindowTextW(buttons_[PlayPause], (!player_.idle() && !player_.paused()) ? L"Pause" : L"Play");
        // The play symbol, the mute cross and the greying depend on the player, so the buttons are
        // redrawn. No erasing is needed, as drawButton fills its whole rectangle.
        for (HWND w : buttons_) ::InvalidateRect(w, nullptr, FALSE);
        // Needed on each change, because the status row comes and goes with the playing state and
        // the problem text.
        layout();
        showTimes();
    }

    void showTimes()
    {
        const double length = player_.duration(), position = player_.currentPosition();
        ::SetWindowTextW(elapsed_, wide(clockText(position)).c_str());
        ::SetWindowTextW(total_, wide(clockText(length)).c_str());
        // With nothing open the handle stands at the start, as 0:00 says: the
        // range never empties, and a new range is drawn at once, as the bar
        // would otherwise leave the old handle where the last song ended.
        const int range = std::max(1, steps(length));
        if (::SendMessageW(seekBar_, TBM_GETRANGEMAX, 0, 0) != range) ::SendMessageW(seekBar_, TBM_SETRANGEMAX, TRUE, range);
        // During a drag the bar holds the mouse capture; setting the position then would pull the
        // thumb back to the playing place at every tick.
        if (::GetCapture() != seekBar_) ::SendMessageW(seekBar_, TBM_SETPOS, TRUE, steps(position));
    }

    // Transport symbols, drawn in the ink; greyed while the player is not active.
    void drawButton(const DRAWITEMSTRUCT& d)
    {
        fill(d.hDC, d.rcItem, kBackground);
        const COLORREF ink = (d.itemState & ODS_DISABLED) ? kGreyedInk : kInk;
        HBRUSH brush = ::CreateSolidBrush(ink);
        HPEN pen = ::CreatePen(PS_SOLID, 1, ink);
        // The old objects are kept to be selected back at the end: a brush or pen must not be
        // deleted while the device context still holds it.
        HGDIOBJ oldBrush = ::SelectObject(d.hDC, brush), oldPen = ::SelectObject(d.hDC, pen);
        const int cx = (d.rcItem.left + d.rcItem.right) / 2, cy = (d.rcItem.top + d.rcItem.bottom) / 2;
        // `left` is the x of the upright side, and the tip lies 8 pixels from it: to the right for
        // `dir` 1, to the left for -1. For Previous the side is at cx + 4 and the tip at cx - 4,
        // against the bar.
        const auto triangle = [&](int left, int dir) {
            const POINT p[3] = {{left, cy - 5}, {left, cy + 5}, {left + dir * 8, cy}};
            ::Polygon(d.hDC, p, 3);
        };
        if (d.hwndItem == buttons_[Previous]) {
            ::Rectangle(d.hDC, cx - 6, cy - 5, cx - 4, cy + 6);
            triangle(cx + 4, -1);
        } else if (d.hwndItem == buttons_[Next]) {
            triangle(cx - 4, 1);
            ::Rectangle(d.hDC, cx + 4, cy - 5, cx + 6, cy + 6);
        } else if (d.hwndItem == buttons_[Stop]) {
            ::Rectangle(d.hDC, cx - 5, cy - 5, cx + 5, cy + 5);
        } else if (d.hwndItem == buttons_[PlayPause]) {
            // The same test picks the button's caption in show(); the two must stay alike, or
            // symbol and spoken name would disagree.
            if (!player_.idle() && !player_.paused()) {
                ::Rectangle(d.hDC, cx - 5, cy - 5, cx - 1, cy + 6);
                ::Rectangle(d.hDC, cx + 1, cy - 5, cx + 5, cy + 6);
            } else {
                triangle(cx - 4, 1);
            }
        } else if (d.hwndItem == buttons_[Mute]) {
            const POINT speaker[6] = {{cx - 7, cy - 3}, {cx - 3, cy - 3}, {cx + 2, cy - 7},
                                      {cx + 2, cy + 7}, {cx - 3, cy + 3}, {cx - 7, cy + 3}};
            ::Polygon(d.hDC, speaker, 6);
            if (player_.muted()) {
                ::MoveToEx(d.hDC, cx + 4, cy - 4, nullptr);
                ::LineTo(d.hDC, cx + 9, cy + 5);
                ::MoveToEx(d.hDC, cx + 9, cy - 4, nullptr);
                ::LineTo(d.hDC, cx + 4, cy + 5);
            }
        }
        ::SelectObject(d.hDC, oldBrush);
        ::SelectObject(d.hDC, oldPen);
        ::DeleteObject(brush);
        ::DeleteObject(pen);
        if (d.itemState & ODS_FOCUS) win32::paintFocusRing(d.hDC, d.rcItem, kBackground);
    }

    MciPlayer& player_;
    HWND hwnd_ = nullptr;
    std::array<HWND, ButtonCount> buttons_{};
    HWND volume_ = nullptr, seekBar_ = nullptr, elapsed_ = nullptr, total_ = nullptr, status_ = nullptr;
    // The text is read from the control when asked for, so it matches what setStatus() last put
    // there.
    win32::WindowAccessibility statusAccessibility_{ROLE_SYSTEM_STATUSBAR, [this] { return windowText(status_); }};
};

} // namespace

// The caller gets the window, not the object: destroying the window, directly or with its parent,
// frees the strip.
HWND createPlayerStrip(MciPlayer& player, HWND parent) { return (new PlayerStrip(player, parent))->hwnd(); }

} // namespace mubo
