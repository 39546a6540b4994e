/*
 * Draws the program's pictures into bitmaps in memory and copies them to a device context on
 * request. Each picture is a Canvas, whose pixels are written directly, while GDI adds the splash
 * picture's notes and text. The first request that names a picture draws all of them into a static
 * cache; the public functions then look up a canvas there and read its size or copy it.
 * Picture::None has no canvas, so its size is zero and drawing it does nothing.
 */
#include "platform/win32/ui/pictures.h"

#include "platform/win32/ui/gdi.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <vector>

namespace mubo::win32 {

namespace {

// Pixels as a 32-bit top-down DIB holds them: blue in the low byte.
constexpr std::uint32_t pixel(int r, int g, int b)
{
    // The parts are not masked, so each must lie in 0 to 255. RGB() puts red in the low byte
    // instead, so its values cannot be exchanged with these: yellow is 0xFFFF00 here and 0x00FFFF
    // there.
    return static_cast<std::uint32_t>(b) | (static_cast<std::uint32_t>(g) << 8) | (static_cast<std::uint32_t>(r) << 16);
}
constexpr std::uint32_t kBlack = pixel(0, 0, 0);
constexpr std::uint32_t kYellow = pixel(255, 255, 0);
constexpr std::uint32_t kPaleYellow = pixel(255, 255, 128);

// A bitmap and the address of its pixels. Copying a Canvas copies the handle and the pointer, so
// copies share one bitmap; this is why it can be returned by value and kept in a vector.
struct Canvas {
    int width, height;
    HBITMAP bitmap = nullptr;
    std::uint32_t* bits = nullptr;

    Canvas(int w, int h) : width(w), height(h)
    {
        BITMAPINFO info{};
        info.bmiHeader.biSize = sizeof(info.bmiHeader);
        info.bmiHeader.biWidth = w;
        info.bmiHeader.biHeight = -h; // top-down
        info.bmiHeader.biPlanes = 1;
        // At four bytes a pixel the rows need no padding, so y * width + x finds a pixel.
        info.bmiHeader.biBitCount = 32;
        info.bmiHeader.biCompression = BI_RGB;
        void* data = nullptr;
        bitmap = ::CreateDIBSection(nullptr, &info, DIB_RGB_COLORS, &data, nullptr, 0);
        bits = static_cast<std::uint32_t*>(data);
        std::fill(bits, bits + static_cast<std::ptrdiff_t>(w) * h, kBlack);
    }
    void set(int x, int y, std::uint32_t c)
    {
        // Points outside the canvas are dropped, so shapes may reach over its edge.
        if (x >= 0 && y >= 0 && x < width && y < height) bits[static_cast<std::ptrdiff_t>(y) * width + x] = c;
    }
    void row(int y, int fromX, int toX, std::uint32_t c)
    {
        for (int x = fromX; x <= toX; ++x) set(x, y, c);
    }
};

// Each triangle has exactly its size, without blurred edges.
Canvas downArrow()
{
    Canvas c(110, 21);
    // left is (110 - 21) / 2 = 44 and top is 5. Each row loses a pixel at both ends: row 0 covers
    // 44 to 64, row 10 the single pixel 54.
    const int width = 21, height = 11, left = (c.width - width) / 2, top = (c.height - height) / 2;
    for (int r = 0; r < height; ++r) c.row(top + r, left + r, left + width - 1 - r, kYellow);
    return c;
}

Canvas upArrow()
{
    Canvas c(113, 20);
    const int width = 24, height = 12, left = (c.width - width) / 2, top = (c.height - height) / 2;
    // Counted from the bottom row up. The width is even, so the tip is two pixels wide: at r = 11
    // the row covers 55 to 56.
    for (int r = 0; r < height; ++r) c.row(top + height - 1 - r, left + r, left + width - 1 - r, kPaleYellow);
    return c;
}

Canvas playArrow()
{
    Canvas c(113, 21);
    const int width = 11, height = 13, left = (c.width - width) / 2, top = (c.height - height) / 2;
    const int middle = top + height / 2, half = height / 2;
    for (int x = 0; x < width; ++x) {
        // Half the column's height, falling from 6 at the left edge to 0 at the tip. At x = 5 it
        // is 6 * 5 / 10 = 3, a column of 7 pixels.
        const int h = static_cast<int>(std::lround(half * (width - 1 - x) / double(width - 1)));
        for (int y = middle - h; y <= middle + h; ++y) c.set(left + x, y, kYellow);
    }
    return c;
}

int mix(int a, int b, double t) { return static_cast<int>(std::lround(a + (b - a) * t)); }

// An eighth note with its head's centre at (x, y), scaled by size.
void drawNote(HDC dc, int x, int y, int size, COLORREF colour)
{
    HBRUSH brush = ::CreateSolidBrush(colour);
    HPEN pen = ::CreatePen(PS_SOLID, std::max(2, size / 6), colour);
    // The old objects go back before the new ones are deleted, because GDI does not delete a pen
    // or brush that is still selected.
    HGDIOBJ oldBrush = ::SelectObject(dc, brush), oldPen = ::SelectObject(dc, pen);
    ::Ellipse(dc, x - size * 6 / 10, y - size * 4 / 10, x + size * 6 / 10, y + size * 4 / 10);
    const int stemX = x + size / 2, stemTop = y - size * 3;
    ::MoveToEx(dc, stemX, y, nullptr);
    ::LineTo(dc, stemX, stemTop);
    // A Bezier curve: its start at the top of the stem, two control points, and its end two sizes
    // further down.
    const POINT flag[4] = {{stemX, stemTop}, {stemX + size / 5, stemTop + size * 9 / 10},
                           {stemX + size * 13 / 10, stemTop + size}, {stemX + size * 9 / 10, stemTop + size * 2}};
    ::PolyBezier(dc, flag, 4);
    ::SelectObject(dc, oldBrush);
    ::SelectObject(dc, oldPen);
    ::DeleteObject(brush);
    ::DeleteObject(pen);
}

void drawText(HDC dc, const wchar_t* text, const RECT& r, const Font& font, COLORREF colour)
{
    // The canvas has a fixed size in pixels, so its text is sized for the default dpi and not for
    // the screen's.
    HGDIOBJ old = ::SelectObject(dc, fontFor(font, kDefaultDpi));
    ::SetTextColor(dc, colour);
    ::SetBkMode(dc, TRANSPARENT);
    RECT box = r;
    ::DrawTextW(dc, text, -1, &box, DT_LEFT | DT_VCENTER | DT_SINGLELINE | DT_NOPREFIX);
    ::SelectObject(dc, old);
}

Canvas splashPicture()
{
    Canvas c(194, 141);
    // A night sky from deep blue to purple, with a warm glow behind the title.
    for (int y = 0; y < c.height; ++y) {
        const double t = static_cast<double>(y) / (c.height - 1);
        // u runs from 0 to 1 over the upper 60 percent, v over the rest. At y = 70, t is 0.5 and u
        // about 0.83, which gives the colour 35, 8, 68.
        const double u = std::min(1.0, t / 0.6), v = std::max(0.0, (t - 0.6) / 0.4);
        int r = t < 0.6 ? mix(8, 40, u) : mix(40, 96, v), g = t < 0.6 ? 8 : mix(8, 16, v);
        int b = t < 0.6 ? mix(48, 72, u) : mix(72, 64, v);
        for (int x = 0; x < c.width; ++x) {
            // The glow is strongest at (62, 62), about 0.35, and fades evenly to nothing 70 pixels
            // away.
            const double d = std::hypot(x - 62.0, y - 62.0) / 70.0, glow = d < 1 ? (1 - d) * 90.0 / 255.0 : 0;
            c.set(x, y, pixel(mix(r, 255, glow), mix(g, 220, glow), mix(b, 64, glow)));
        }
    }
    // A staff of five thin lines behind the title.
    for (int i = 0; i < 5; ++i)
        for (int x = 8; x <= 186; ++x) {
            // Written without the bounds check of set(): rows 88 to 112 and columns 8 to 186 lie
            // inside the canvas. The reference lets the blend read the old pixel and replace it.
            std::uint32_t& under = c.bits[static_cast<std::ptrdiff_t>(88 + i * 6) * c.width + x];
            const double a = 60.0 / 255.0;
            under = pixel(mix(static_cast<int>((under >> 16) & 0xFF), 255, a), mix(static_cast<int>((under >> 8) & 0xFF), 255, a),
                          mix(static_cast<int>(under & 0xFF), 255, a));
        }
    // GDI may hold its calls back, so they are flushed before the canvas is handed out. The bitmap
    // is also deselected, since it can be selected into one device context at a time and blit()
    // selects it again.
    HDC dc = ::CreateCompatibleDC(nullptr);
    HGDIOBJ old = ::SelectObject(dc, c.bitmap);
    drawNote(dc, 150, 92, 11, RGB(255, 255, 128));
    drawNote(dc, 172, 104, 8, RGB(255, 200, 96));
    const Font title{"Times New Roman", 34.5, true, true}; // 46 pixels at 96 dpi
    // The shadow comes first, three pixels to the right and down, so that the yellow title covers
    // it.
    drawText(dc, L"Mubo!", RECT{12, 16, 162, 76}, title, RGB(0, 0, 0));
    drawText(dc, L"Mubo!", RECT{9, 13, 159, 73}, title, RGB(255, 255, 0));
    drawText(dc, L"the Mp3 File Manager", RECT{10, 118, 190, 134}, Font{"MS Sans Serif", 8.25, true, false},
             RGB(230, 230, 255));
    ::GdiFlush();
    ::SelectObject(dc, old);
    ::DeleteDC(dc);
    return c;
}

Canvas drawn(Picture p)
{
    switch (p) {
    case Picture::DownArrow: return downArrow();
    case Picture::UpArrow: return upArrow();
    case Picture::Play: return playArrow();
    case Picture::Splash: return splashPicture();
    case Picture::None: break;
    }
    return Canvas(1, 1);
}

const Canvas* canvasOf(Picture p)
{
    static std::vector<Canvas> cache;
    if (p == Picture::None) return nullptr;
    // The cache is indexed by the enum's value, so this list must follow the order of Picture,
    // with None holding a place at the front. Once filled, the vector does not change, and the
    // pointers returned stay valid.
    if (cache.empty())
        for (Picture each : {Picture::None, Picture::DownArrow, Picture::UpArrow, Picture::Play, Picture::Splash})
            cache.push_back(drawn(each));
    return &cache[static_cast<std::size_t>(p)];
}

void blit(HDC dc, const Canvas& c, const RECT& to)
{
    HDC source = ::CreateCompatibleDC(dc);
    HGDIOBJ old = ::SelectObject(source, c.bitmap);
    const int w = to.right - to.left, h = to.bottom - to.top;
    // At natural size the pixels are copied unchanged; otherwise HALFTONE averages them, which
    // looks smoother than dropping or doubling rows.
    if (w == c.width && h == c.height) {
        ::BitBlt(dc, to.left, to.top, w, h, source, 0, 0, SRCCOPY);
    } else {
        ::SetStretchBltMode(dc, HALFTONE);
        ::StretchBlt(dc, to.left, to.top, w, h, source, 0, 0, c.width, c.height, SRCCOPY);
    }
    ::SelectObject(source, old);
    ::DeleteDC(source);
}

} // namespace

PictureSize pictureSize(Picture p)
{
    const Canvas* c = canvasOf(p);
    return c ? PictureSize{c->width, c->height} : PictureSize{};
}

void drawPicture(HDC dc, Picture p, int x, int y)
{
    if (const Canvas* c = canvasOf(p)) blit(dc, *c, RECT{x, y, x + c->width, y + c->height});
}

void drawPictureStretched(HDC dc, Picture p, const RECT& r)
{
    if (const Canvas* c = canvasOf(p)) blit(dc, *c, r);
}

} // namespace mubo::win32
