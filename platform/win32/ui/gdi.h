#pragma once

// Conversions between the model's values and the Win32 API's: text, colours,
// fonts, and twips to pixels at the window's dots per inch; and the few
// drawing helpers every owner-drawn control shares.

#include "platform/controls.h"

#include <windows.h>

#include <string>
#include <string_view>

namespace mubo::win32 {

constexpr int kTwipsPerInch = 1440;
constexpr int kDefaultDpi = 96;

// Both edges are rounded, so controls that touch in twips touch on screen too.
int toPixels(double twips, int dpi);
RECT toPixels(const Twips& g, int dpi);
double toTwips(int pixels, int dpi);

// The model's colours are laid out as COLORREF is: red in the low byte.
constexpr COLORREF toColorRef(Colour c) { return static_cast<COLORREF>(c); }

// The model's text (UTF-8, the process code page) for the wide-character calls, and back.
std::wstring wide(std::string_view text);
std::string bytes(const std::wstring& text);

// A font of the design at the given dots per inch; kept for the program's life.
HFONT fontFor(const Font& f, int dpi);

// A solid brush of the colour; kept for the program's life.
HBRUSH brushOf(COLORREF colour);

void fill(HDC dc, const RECT& r, COLORREF colour);
// The raised edge of a button, or the sunken one while it is pressed.
void paintBevel(HDC dc, const RECT& r, bool sunken);
// An outline of the given width inside r.
void paintOutline(HDC dc, const RECT& r, COLORREF colour, int width);

// The keyboard focus: a solid ring just inside r, in black or white,
// whichever stands out more on the colour it is drawn on.
constexpr int kFocusRingWidth = 2;
void paintFocusRing(HDC dc, const RECT& r, COLORREF onColour);
// For a system control whose own focus mark is faint, after each message it
// has handled: while it has the keyboard focus the ring stands over its
// edge, drawn again whenever the control has painted over it, and it goes
// when the focus leaves. CLR_INVALID: on the colour found inside the corner.
void keepFocusRing(HWND control, UINT message, COLORREF onColour);

// The window's dots per inch (96 where the system cannot say).
int dpiOf(HWND window);

} // namespace mubo::win32
