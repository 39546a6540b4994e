#include "platform/qt/qt_convert.h"

#include <algorithm>
#include <cmath>

namespace mubo::qt {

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
