// Draws the program's icon (a yellow eighth note on a dark rounded square, as
// on Linux) at each size of a Windows icon file, and writes the file named by
// its argument.

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <string>
#include <vector>

namespace {

struct Rgba {
    double r = 0, g = 0, b = 0, a = 0;
};

// Where the point lies in the picture at size s: the colour it has, or none.
Rgba colourAt(double x, double y, double s)
{
    const double margin = s / 16, radius = s / 6, border = std::max(1.0, s / 32);
    const double left = margin, top = margin, right = s - margin, bottom = s - margin;
    const double cx = std::clamp(x, left + radius, right - radius), cy = std::clamp(y, top + radius, bottom - radius);
    const double d = std::hypot(x - cx, y - cy);
    if (d > radius) return {};
    const Rgba yellow{255, 255, 0, 1};
    if (d > radius - border) return yellow;
    // The note: its head at (0.40 s, 0.72 s), scaled by k.
    const double k = s * 0.16, hx = s * 0.40, hy = s * 0.72, angle = -20 * 3.14159265 / 180;
    const double ux = (x - hx) * std::cos(-angle) - (y - hy) * std::sin(-angle);
    const double uy = (x - hx) * std::sin(-angle) + (y - hy) * std::cos(-angle);
    if ((ux * ux) / (0.36 * k * k) + (uy * uy) / (0.1764 * k * k) <= 1) return yellow;
    const double stemX = hx + k * 0.5, stemTop = hy - k * 3.0, stemWidth = std::max(1.5, k * 0.16);
    if (std::abs(x - stemX) <= stemWidth / 2 && y >= stemTop && y <= hy - k * 0.15) return yellow;
    for (int i = 0; i <= 40; ++i) { // the flag, a curve from the top of the stem
        const double t = i / 40.0, u = 1 - t;
        const double fx = u * u * u * stemX + 3 * u * u * t * (stemX + k * 0.2) + 3 * u * t * t * (stemX + k * 1.3) +
                          t * t * t * (stemX + k * 0.9);
        const double fy = u * u * u * stemTop + 3 * u * u * t * (stemTop + k * 0.9) + 3 * u * t * t * (stemTop + k * 1.0) +
                          t * t * t * (stemTop + k * 2.0);
        if (std::hypot(x - fx, y - fy) <= stemWidth / 2) return yellow;
    }
    const double t = y / s;
    return {24 + (96 - 24) * t, 24 + (16 - 24) * t, 96 + (80 - 96) * t, 1};
}

// Rows from the bottom up, blue, green, red, alpha: as a 32-bit icon image holds them.
std::vector<std::uint8_t> image(int size)
{
    std::vector<std::uint8_t> pixels;
    const int samples = 4;
    for (int row = size - 1; row >= 0; --row)
        for (int col = 0; col < size; ++col) {
            Rgba sum;
            for (int sy = 0; sy < samples; ++sy)
                for (int sx = 0; sx < samples; ++sx) {
                    const Rgba c = colourAt(col + (sx + 0.5) / samples, row + (sy + 0.5) / samples, size);
                    sum.r += c.r * c.a;
                    sum.g += c.g * c.a;
                    sum.b += c.b * c.a;
                    sum.a += c.a;
                }
            const double n = samples * samples;
            const auto channel = [&](double v) {
                return static_cast<std::uint8_t>(sum.a > 0 ? std::lround(std::min(255.0, v / sum.a)) : 0);
            };
            pixels.push_back(channel(sum.b));
            pixels.push_back(channel(sum.g));
            pixels.push_back(channel(sum.r));
            pixels.push_back(static_cast<std::uint8_t>(std::lround(255 * sum.a / n)));
        }
    return pixels;
}

void put16(std::vector<std::uint8_t>& out, unsigned v)
{
    out.push_back(static_cast<std::uint8_t>(v & 0xFF));
    out.push_back(static_cast<std::uint8_t>((v >> 8) & 0xFF));
}
void put32(std::vector<std::uint8_t>& out, unsigned v)
{
    put16(out, v & 0xFFFF);
    put16(out, v >> 16);
}

// One icon image: a bitmap header of twice the height (the colour and the
// mask), the colour rows, and an empty mask (the alpha decides).
std::vector<std::uint8_t> entry(int size)
{
    std::vector<std::uint8_t> out;
    put32(out, 40);
    put32(out, static_cast<unsigned>(size));
    put32(out, static_cast<unsigned>(size * 2));
    put16(out, 1);
    put16(out, 32);
    for (int i = 0; i < 6; ++i) put32(out, 0);
    const std::vector<std::uint8_t> pixels = image(size);
    out.insert(out.end(), pixels.begin(), pixels.end());
    const int maskRow = ((size + 31) / 32) * 4;
    out.insert(out.end(), static_cast<std::size_t>(maskRow * size), 0);
    return out;
}

} // namespace

int main(int argc, char** argv)
{
    if (argc != 2) return 2;
    const int sizes[] = {16, 24, 32, 48, 64, 256};
    std::vector<std::vector<std::uint8_t>> entries;
    for (int s : sizes) entries.push_back(entry(s));
    std::vector<std::uint8_t> file;
    put16(file, 0);
    put16(file, 1); // an icon
    put16(file, static_cast<unsigned>(entries.size()));
    unsigned offset = 6 + 16 * static_cast<unsigned>(entries.size());
    for (std::size_t i = 0; i < entries.size(); ++i) {
        const int s = sizes[i];
        file.push_back(static_cast<std::uint8_t>(s >= 256 ? 0 : s));
        file.push_back(static_cast<std::uint8_t>(s >= 256 ? 0 : s));
        file.push_back(0);
        file.push_back(0);
        put16(file, 1);
        put16(file, 32);
        put32(file, static_cast<unsigned>(entries[i].size()));
        put32(file, offset);
        offset += static_cast<unsigned>(entries[i].size());
    }
    for (const auto& e : entries) file.insert(file.end(), e.begin(), e.end());
    std::FILE* f = std::fopen(argv[1], "wb");
    if (!f) return 1;
    const bool written = std::fwrite(file.data(), 1, file.size(), f) == file.size();
    return std::fclose(f) == 0 && written ? 0 : 1;
}
