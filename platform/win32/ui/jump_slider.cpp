/*
 * Makes a press beside a trackbar's handle move the handle there at once. A window subclass sets
 * the position, tells the parent, and then lets the trackbar handle the same press.
 */
#include "platform/win32/ui/jump_slider.h"

#include <commctrl.h>
#include <windowsx.h>

#include <algorithm>
#include <cmath>

namespace mubo::win32 {

namespace {

// The value under a point of the channel: the handle's middle travels from
// half a handle inside its left end to half a handle inside its right end.
LRESULT valueAt(HWND trackbar, int x)
{
    RECT channel, thumb;
    ::SendMessageW(trackbar, TBM_GETCHANNELRECT, 0, reinterpret_cast<LPARAM>(&channel));
    ::SendMessageW(trackbar, TBM_GETTHUMBRECT, 0, reinterpret_cast<LPARAM>(&thumb));
    const auto min = ::SendMessageW(trackbar, TBM_GETRANGEMIN, 0, 0), max = ::SendMessageW(trackbar, TBM_GETRANGEMAX, 0, 0);
    // With a channel from 0 to 210 and a handle 10 wide, the middle travels from 5 to 205; x 105
    // is half way, or 50 in a range of 0 to 100. Points beyond the ends clamp to the range's
    // limits.
    const double half = (thumb.right - thumb.left) / 2.0;
    const double from = channel.left + half, span = std::max(1.0, (channel.right - half) - from);
    const double share = std::clamp((x - from) / span, 0.0, 1.0);
    return min + std::lround(share * static_cast<double>(max - min));
}

LRESULT CALLBACK jumpProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam, UINT_PTR, DWORD_PTR)
{
    if (message == WM_LBUTTONDOWN && ::IsWindowEnabled(hwnd)) {
        RECT thumb;
        ::SendMessageW(hwnd, TBM_GETTHUMBRECT, 0, reinterpret_cast<LPARAM>(&thumb));
        const POINT at{GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam)};
        // A press on the handle itself goes through untouched, so it doesn't shift before a drag.
        if (!::PtInRect(&thumb, at)) {
            // TBM_SETPOS doesn't notify the parent, so WM_HSCROLL is sent by hand.
            const LRESULT value = valueAt(hwnd, at.x);
            ::SendMessageW(hwnd, TBM_SETPOS, TRUE, value);
            ::SendMessageW(::GetParent(hwnd), WM_HSCROLL, MAKEWPARAM(TB_THUMBTRACK, value), reinterpret_cast<LPARAM>(hwnd));
        }
    }
    if (message == WM_NCDESTROY) ::RemoveWindowSubclass(hwnd, &jumpProc, 0);
    return ::DefSubclassProc(hwnd, message, wParam, lParam);
}

} // namespace

void jumpToClicks(HWND trackbar) { ::SetWindowSubclass(trackbar, &jumpProc, 0, 0); }

} // namespace mubo::win32
