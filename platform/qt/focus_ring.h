#pragma once

// The keyboard focus drawn so that it stands out whatever a control's own
// colours are: a solid ring in black or white, whichever contrasts more with
// the colour it is drawn on (at least 4.5:1 for any colour).

#include <QColor>
#include <QRect>

class QPainter;

namespace mubo::qt {

constexpr int kFocusRingWidth = 2;

// The relative luminance of a colour (0 for black, 1 for white).
double luminance(const QColor& c);
// How far apart two colours are: 1 (the same) to 21 (black and white).
double contrast(const QColor& a, const QColor& b);
// Black or white, whichever stands out more on the colour.
QColor focusInk(const QColor& onColour);
// A ring kFocusRingWidth pixels wide just inside the rectangle.
void paintFocusRing(QPainter& p, const QRect& r, const QColor& onColour);

} // namespace mubo::qt
