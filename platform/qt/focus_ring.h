#pragma once

// The keyboard focus drawn so that it stands out whatever a control's own
// colours are: a solid ring in black or white, whichever contrasts more with
// the colour it is drawn on (at least 4.5:1 for any colour).

#include <QColor>
#include <QRect>

#include <functional>

class QPainter;
class QWidget;

namespace mubo::qt {

constexpr int kFocusRingWidth = 2;

// Black or white, whichever stands out more on the colour.
QColor focusInk(const QColor& onColour);
// A ring kFocusRingWidth pixels wide just inside the rectangle.
void paintFocusRing(QPainter& p, const QRect& r, const QColor& onColour);

// For a widget that draws its focus in its style's own, faint way: while it
// has the keyboard focus, the ring is drawn over its edge, on the colour
// given (by default the widget's background). Not for scrolling views,
// whose viewport covers them: they draw the ring on the viewport themselves.
void ringWhileFocused(QWidget* widget, std::function<QColor()> background = {});

} // namespace mubo::qt
