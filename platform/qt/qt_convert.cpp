#include "platform/qt/qt_convert.h"

#include <algorithm>
#include <cmath>

namespace mubo::qt {

namespace {

// The length of the UTF-8 sequence a lead byte starts, 0 for a byte that
// cannot lead one.
int sequenceLength(unsigned char lead)
{
    if (lead < 0x80) return 1;
    if (lead >= 0xC2 && lead <= 0xDF) return 2;
    if (lead >= 0xE0 && lead <= 0xEF) return 3;
    if (lead >= 0xF0 && lead <= 0xF4) return 4;
    return 0;
}

bool isContinuation(unsigned char b) { return (b & 0xC0) == 0x80; }

// Overlong forms, surrogates and code points above U+10FFFF are not UTF-8.
bool secondByteInRange(unsigned char lead, unsigned char second)
{
    switch (lead) {
    case 0xE0: return second >= 0xA0;
    case 0xED: return second <= 0x9F;
    case 0xF0: return second >= 0x90;
    case 0xF4: return second <= 0x8F;
    default: return true;
    }
}

} // namespace

bool isValidUtf8(std::string_view bytes)
{
    std::size_t i = 0;
    const std::size_t n = bytes.size();
    while (i < n) {
        const auto lead = static_cast<unsigned char>(bytes[i]);
        const int length = sequenceLength(lead);
        if (length == 0 || i + static_cast<std::size_t>(length) > n) return false;
        for (int k = 1; k < length; ++k)
            if (!isContinuation(static_cast<unsigned char>(bytes[i + static_cast<std::size_t>(k)]))) return false;
        if (length > 2 && !secondByteInRange(lead, static_cast<unsigned char>(bytes[i + 1]))) return false;
        i += static_cast<std::size_t>(length);
    }
    return true;
}

QString toQString(std::string_view bytes)
{
    const auto size = static_cast<qsizetype>(bytes.size());
    if (isValidUtf8(bytes)) return QString::fromUtf8(bytes.data(), size);
    return QString::fromLatin1(bytes.data(), size);
}

std::string toBytes(const QString& text)
{
    const QByteArray utf8 = text.toUtf8();
    return std::string(utf8.constData(), static_cast<std::size_t>(utf8.size()));
}

QColor toQColor(Colour c) { return QColor(red(c), green(c), blue(c)); }

QFont toQFont(const Font& f)
{
    QFont font(QString::fromStdString(f.name));
    font.setPointSizeF(f.size > 0 ? f.size : 8.0);
    font.setBold(f.bold);
    font.setItalic(f.italic);
    return font;
}

int toPixels(double twips) { return static_cast<int>(std::lround(twips / kTwipsPerPixel)); }

QRect toPixels(const Twips& g)
{
    const int left = toPixels(g.left), top = toPixels(g.top);
    const int right = toPixels(g.left + g.width), bottom = toPixels(g.top + g.height);
    return QRect(left, top, std::max(0, right - left), std::max(0, bottom - top));
}

// Only Latin text is meant to look like the design; characters of other
// scripts come from fontconfig's fallback (the CJK and wide-coverage fonts
// installed with the program), glyph by glyph, so Latin metrics stay.
void installFontSubstitutions()
{
    QFont::insertSubstitution("Times New Roman", "Liberation Serif");
    QFont::insertSubstitution("Comic Sans MS", "Comic Neue");
    QFont::insertSubstitution("MS Sans Serif", "Liberation Sans");
}

} // namespace mubo::qt
