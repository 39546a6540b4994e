#include "platform/qt/focus_ring.h"

#include <QEvent>
#include <QPainter>
#include <QWidget>

#include <algorithm>
#include <cmath>

namespace mubo::qt {

namespace {
double linear(int channel)
{
    const double c = channel / 255.0;
    return c <= 0.04045 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4);
}
} // namespace

double luminance(const QColor& c)
{
    return 0.2126 * linear(c.red()) + 0.7152 * linear(c.green()) + 0.0722 * linear(c.blue());
}

double contrast(const QColor& a, const QColor& b)
{
    const double la = luminance(a), lb = luminance(b);
    return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

QColor focusInk(const QColor& onColour)
{
    return contrast(onColour, Qt::white) >= contrast(onColour, Qt::black) ? QColor(Qt::white) : QColor(Qt::black);
}

void paintFocusRing(QPainter& p, const QRect& r, const QColor& onColour)
{
    const QColor ink = focusInk(onColour);
    const int w = kFocusRingWidth;
    p.fillRect(QRect(r.left(), r.top(), r.width(), w), ink);
    p.fillRect(QRect(r.left(), r.bottom() - w + 1, r.width(), w), ink);
    p.fillRect(QRect(r.left(), r.top(), w, r.height()), ink);
    p.fillRect(QRect(r.right() - w + 1, r.top(), w, r.height()), ink);
}

} // namespace mubo::qt

namespace mubo::qt {

namespace {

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
        QPainter p(widget_);
        const QColor back = background_ ? background_() : widget_->palette().color(widget_->backgroundRole());
        paintFocusRing(p, widget_->rect(), back);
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
