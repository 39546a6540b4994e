#include "platform/qt/qt_convert.h"

#include <QFontDatabase>
#include <QSet>
#include <QStringList>

#include <algorithm>
#include <cmath>
#include <unordered_map>

namespace mubo::qt {

namespace {

// The free fonts installed beside the program, with the metrics of the
// design's fonts. Only Latin text is meant to look like the design;
// characters of other scripts come from fontconfig's fallback (the CJK and
// wide-coverage fonts installed with the program), glyph by glyph, so Latin
// metrics stay.
QString standInFor(const QString& designName)
{
    if (designName == QLatin1String("Times New Roman")) return QStringLiteral("Liberation Serif");
    if (designName == QLatin1String("Comic Sans MS")) return QStringLiteral("Comic Neue");
    if (designName == QLatin1String("MS Sans Serif")) return QStringLiteral("Liberation Sans");
    return {};
}

// Looked up in the list of installed families, without asking fontconfig
// for its aliases of each name as QFontDatabase::hasFamily does (about a
// million instructions a name, on the way to the first frame).
bool installed(const QString& family)
{
    static const QSet<QString> families = [] {
        QSet<QString> names;
        for (const QString& listed : QFontDatabase::families()) {
            const qsizetype foundry = listed.indexOf(QLatin1String(" ["));
            names.insert((foundry < 0 ? listed : listed.left(foundry)).toCaseFolded());
        }
        return names;
    }();
    return families.contains(family.toCaseFolded());
}

} // namespace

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

QString fontFamily(const std::string& designName)
{
    // Asked once per name: the answer stands while the program runs.
    static std::unordered_map<std::string, QString> chosen;
    const auto known = chosen.find(designName);
    if (known != chosen.end()) return known->second;
    QString family = QString::fromStdString(designName);
    const QString standIn = standInFor(family);
    if (!standIn.isEmpty() && !installed(family) && installed(standIn)) family = standIn;
    return chosen.emplace(designName, family).first->second;
}

QFont toQFont(const Font& f)
{
    QFont font(fontFamily(f.name));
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


} // namespace mubo::qt
