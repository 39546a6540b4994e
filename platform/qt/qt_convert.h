#pragma once

// Conversions between the model's values and Qt's: text bytes, colours,
// fonts, and twips to pixels.

#include "platform/controls.h"
#include "platform/text.h"

#include <QColor>
#include <QFont>
#include <QRect>
#include <QString>

#include <string>
#include <string_view>

namespace mubo::qt {

constexpr double kTwipsPerPixel = 15.0;

// The model keeps text as the bytes the file system gave: shown as UTF-8,
// or as Latin-1 where the bytes are no valid UTF-8.
QString toQString(std::string_view bytes);
// Text typed by the user, as the bytes the model keeps.
std::string toBytes(const QString& text);

QColor toQColor(Colour c);
// The family a design font is drawn in: the design's own where it is
// installed, else the free stand-in installed beside the program. Naming the
// stand-in itself spares Qt a search through fontconfig's fallbacks for a
// family that is not there.
QString fontFamily(const std::string& designName);
QFont toQFont(const Font& f);

// A rectangle in twips as whole pixels; both edges are rounded, so controls
// that touch in twips touch on screen too.
QRect toPixels(const Twips& g);
int toPixels(double twips);

} // namespace mubo::qt
