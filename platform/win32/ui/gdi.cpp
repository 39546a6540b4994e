/*
 * Turns twips, text, fonts and colours of the model into what GDI takes, and draws edges, outlines
 * and focus rings. Every shape comes down to fill(), which paints one opaque rectangle. Fonts and
 * brushes are made on first use and kept in static maps with no lock around them.
 */
#include "platform/win32/ui/gdi.h"

#include "platform/focus_ink.h"
#include "platform/win32/ansi_text.h"

#include <algorithm>
#include <cmath>
#include <map>
#include <tuple>

namespace mubo::win32 {

int toPixels(double twips, int dpi) { return static_cast<int>(std::lround(twips * dpi / kTwipsPerInch)); }

// The right edge is rounded from left plus width, not from the width alone. At 96 dpi a pixel is
// 15 twips: left 20 and width 20 give edges 1 and 3, and a neighbour at 40 also starts at 3.
RECT toPixels(const Twips& g, int dpi)
{
    const int left = toPixels(g.left, dpi), top = toPixels(g.top, dpi);
    const int right = toPixels(g.left + g.width, dpi), bottom = toPixels(g.top + g.height, dpi);
    // A negative width or height gives an empty rectangle instead of an inverted one.
    return RECT{left, top, std::max(left, right), std::max(top, bottom)};
}

double toTwips(int pixels, int dpi) { return static_cast<double>(pixels) * kTwipsPerInch / dpi; }

std::wstring wide(std::string_view text) { return wideOf(text); }
std::string bytes(const std::wstring& text) { return ansiOf(text); }

HFONT fontFor(const Font& f, int dpi)
{
    using Key = std::tuple<std::string, long, bool, bool, int>;
    static std::map<Key, HFONT> fonts;
    const double points = f.size > 0 ? f.size : 8.0;
    // The size is keyed in whole hundredths of a point, so 8.25 becomes 825 and tiny
    // floating-point differences don't make a second font.
    const Key key{f.name, std::lround(points * 100), f.bold, f.italic, dpi};
    const auto it = fonts.find(key);
    if (it != fonts.end()) return it->second;
    // A negative height asks for the character height without internal leading: 8 points at 96 dpi
    // is 10.67, so -11.
    const int height = -static_cast<int>(std::lround(points * dpi / 72.0));
    HFONT font = ::CreateFontW(height, 0, 0, 0, f.bold ? FW_BOLD : FW_NORMAL, f.italic, FALSE, FALSE, DEFAULT_CHARSET,
                               OUT_DEFAULT_PRECIS, CLIP_DEFAULT_PRECIS, DEFAULT_QUALITY, DEFAULT_PITCH | FF_DONTCARE,
                               wide(f.name).c_str());
    fonts.emplace(key, font);
    return font;
}

HBRUSH brushOf(COLORREF colour)
{
    static std::map<COLORREF, HBRUSH> brushes;
    // A colour not seen before gets a null entry here, which the next line fills. Callers share
    // the handle and must not delete it.
    HBRUSH& brush = brushes[colour];
    if (!brush) brush = ::CreateSolidBrush(colour);
    return brush;
}

void fill(HDC dc, const RECT& r, COLORREF colour)
{
    // With ETO_OPAQUE and no text, the call below just fills the rectangle with the back colour,
    // so no brush is needed.
    const COLORREF old = ::SetBkColor(dc, colour);
    ::ExtTextOutW(dc, 0, 0, ETO_OPAQUE, &r, nullptr, 0, nullptr);
    ::SetBkColor(dc, old);
}

namespace {

void line(HDC dc, int x1, int y1, int x2, int y2, COLORREF colour)
{
    // One pixel wide, end points included.
    const RECT r{std::min(x1, x2), std::min(y1, y2), std::max(x1, x2) + 1, std::max(y1, y2) + 1};
    fill(dc, r, colour);
}

constexpr COLORREF kLight = RGB(255, 255, 255);
constexpr COLORREF kLightInner = RGB(223, 223, 223);
constexpr COLORREF kShadow = RGB(128, 128, 128);
constexpr COLORREF kDarkShadow = RGB(0, 0, 0);

} // namespace

void paintBevel(HDC dc, const RECT& r, bool sunken)
{
    const int left = r.left, top = r.top, right = r.right - 1, bottom = r.bottom - 1;
    const COLORREF outerLight = sunken ? kDarkShadow : kLight, outerDark = sunken ? kLight : kDarkShadow;
    const COLORREF innerLight = sunken ? kShadow : kLightInner, innerDark = sunken ? kLight : kShadow;
    // The bottom and right lines come after the top and left ones, so they own the corners they
    // share.
    line(dc, left, top, right, top, outerLight);
    line(dc, left, top, left, bottom, outerLight);
    line(dc, left, bottom, right, bottom, outerDark);
    line(dc, right, top, right, bottom, outerDark);
    line(dc, left + 1, top + 1, right - 1, top + 1, innerLight);
    line(dc, left + 1, top + 1, left + 1, bottom - 1, innerLight);
    line(dc, left + 1, bottom - 1, right - 1, bottom - 1, innerDark);
    line(dc, right - 1, top + 1, right - 1, bottom - 1, innerDark);
}

void paintOutline(HDC dc, const RECT& r, COLORREF colour, int width)
{
    const int b = std::max(1, width);
    fill(dc, RECT{r.left, r.top, r.right, r.top + b}, colour);
    fill(dc, RECT{r.left, r.bottom - b, r.right, r.bottom}, colour);
    fill(dc, RECT{r.left, r.top, r.left + b, r.bottom}, colour);
    fill(dc, RECT{r.right - b, r.top, r.right, r.bottom}, colour);
}

void paintFocusRing(HDC dc, const RECT& r, COLORREF onColour)
{
    paintOutline(dc, r, toColorRef(focusInk(static_cast<Colour>(onColour))), kFocusRingWidth);
}

void keepFocusRing(HWND control, UINT message, COLORREF onColour)
{
    switch (message) {
    case WM_KILLFOCUS: ::InvalidateRect(control, nullptr, TRUE); return;
    // These scroll what the control painted, and the ring with it.
    case WM_VSCROLL:
    case WM_MOUSEWHEEL:
    case LB_SETTOPINDEX:
    case LB_SETCURSEL:
        // The repaint asked for here comes back as WM_PAINT, which draws the ring at the edge
        // again.
        if (::GetFocus() == control) ::InvalidateRect(control, nullptr, FALSE);
        return;
    // At these the control paints itself, over the ring.
    case WM_PAINT:
    case WM_SETFOCUS:
    case WM_ENABLE:
    case WM_SETTEXT:
    case WM_KEYDOWN:
    case WM_KEYUP:
    case WM_LBUTTONDOWN:
    case WM_LBUTTONUP:
    case WM_CAPTURECHANGED:
    case WM_UPDATEUISTATE:
    case BM_SETCHECK:
    case BM_SETSTATE: break;
    default: return;
    }
    // Several of these messages also reach a control without the focus, which must get no ring.
    if (::GetFocus() != control) return;
    HDC dc = ::GetDC(control);
    RECT r;
    ::GetClientRect(control, &r);
    COLORREF on = onColour;
    // With a ring 2 wide this reads the pixel 3 in from the corner, so an earlier ring is not
    // taken for the background. GetPixel fails outside the clipping region, hence the second
    // fallback.
    if (on == CLR_INVALID) on = ::GetPixel(dc, r.left + kFocusRingWidth + 1, r.top + kFocusRingWidth + 1);
    if (on == CLR_INVALID) on = ::GetSysColor(COLOR_BTNFACE);
    paintFocusRing(dc, r, on);
    ::ReleaseDC(control, dc);
}

int dpiOf(HWND window)
{
    // A null window, or one the system gives no value for, gets the screen's value instead.
    const UINT dpi = window ? ::GetDpiForWindow(window) : 0;
    if (dpi) return static_cast<int>(dpi);
    HDC screen = ::GetDC(nullptr);
    const int caps = ::GetDeviceCaps(screen, LOGPIXELSX);
    ::ReleaseDC(nullptr, screen);
    return caps > 0 ? caps : kDefaultDpi;
}

} // namespace mubo::win32
