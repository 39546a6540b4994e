/*
 * Draws the keyboard focus as a ring in an ink chosen for the colour beneath it. A widget with its
 * own paintEvent calls paintFocusRing() last. For other widgets ringWhileFocused() installs an
 * event filter that lets the widget paint and then draws the ring over the result.
 */
#include "platform/qt/focus_ring.h"

#include "platform/focus_ink.h"
#include "platform/qt/qt_convert.h"

#include <QEvent>
#include <QPainter>
#include <QWidget>

namespace mubo::qt {

namespace {
// Alpha is dropped: the contrast is judged as if the colour were opaque.
Colour modelColour(const QColor& c) { return rgb(c.red(), c.green(), c.blue()); }
} // namespace

QColor focusInk(const QColor& onColour) { return toQColor(mubo::focusInk(modelColour(onColour))); }

void paintFocusRing(QPainter& p, const QRect& r, const QColor& onColour)
{
    const QColor ink = focusInk(onColour);
    const int w = kFocusRingWidth;
    p.fillRect(QRect(r.left(), r.top(), r.width(), w), ink);
    // bottom() is the last row inside: for 20 rows from 0 it is 19, so the bar fills 18 and 19.
    p.fillRect(QRect(r.left(), r.bottom() - w + 1, r.width(), w), ink);
    p.fillRect(QRect(r.left(), r.top(), w, r.height()), ink);
    p.fillRect(QRect(r.right() - w + 1, r.top(), w, r.height()), ink);
}

} // namespace mubo::qt

namespace mubo::qt {

namespace {

// A child of the widget it watches, so it is deleted with it.
class FocusRingPainter : public QObject {
public:
    FocusRingPainter(QWidget* widget, std::function<QColor()> background)
        : QObject(widget), widget_(widget), background_(std::move(background))
    {
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (watched != widget_ || event->type() != QEvent::Paint || !widget_->hasFocus()) return false;
        // The widget paints itself first; the ring goes over what it drew.
        static_cast<QObject*>(widget_)->event(event);
        // event() was called directly, past the event filters, so this filter is not entered
        // twice.
        QPainter p(widget_);
        // The colour is asked for at each paint, so it may change.
        const QColor back = background_ ? background_() : widget_->palette().color(widget_->backgroundRole());
        paintFocusRing(p, widget_->rect(), back);
        // Delivered again, the event would paint over the ring.
        return true;
    }

private:
    QWidget* widget_;
    std::function<QColor()> background_;
};

} // namespace

void ringWhileFocused(QWidget* widget, std::function<QColor()> background)
{
    widget->installEventFilter(new FocusRingPainter(widget, std::move(background)));
}

} // namespace mubo::qt
