#include "platform/window.h"

#include <algorithm>

namespace mubo {

void Window::setCaption(std::string c)
{
    if (caption_ == c) return;
    caption_ = std::move(c);
    changed();
}

void Window::setState(WindowState s)
{
    if (state_ == s) return;
    state_ = s;
    changed();
    if (manager_) manager_->changeState(*this);
}

void Window::answerState(WindowState s)
{
    if (state_ == s) return;
    state_ = s;
    changed();
}

void Window::show()
{
    if (shown_) return;
    shown_ = true;
    changed();
    if (manager_) manager_->showWindow(*this);
}

void Window::setInnerSize(double w, double h)
{
    if (manager_) manager_->resizeInner(*this, w, h);
    else answerInnerSize(w, h);
}

void Window::setOuterSize(double w, double h)
{
    if (manager_) manager_->resizeOuter(*this, w, h);
    else answerInnerSize(w - frameWidth_, h - frameHeight_);
}

void Window::answerInnerSize(double w, double h)
{
    // Updated even when the inner size is unchanged, because the frame size may have changed since
    // the last answer.
    outerWidth_ = w + frameWidth_;
    outerHeight_ = h + frameHeight_;
    if (w == innerWidth_ && h == innerHeight_) return;
    innerWidth_ = w;
    innerHeight_ = h;
    resize();
}

Control* Window::find(const std::string& name) const
{
    auto it = std::find_if(controls_.begin(), controls_.end(), [&](Control* c) { return c->name() == name; });
    return it == controls_.end() ? nullptr : *it;
}

void Window::userFocus(Control* c)
{
    if (c == focused_ || (c && !c->canTakeFocus())) return;
    Control* old = focused_;
    // Stored before the events run, so their handlers already see the new focus; null just clears
    // it.
    focused_ = c;
    if (old) old->lostFocus();
    if (c) c->gotFocus();
}

std::vector<Control*> Window::tabStops(const Control* within) const
{
    const auto inside = [within](const Control* c) {
        for (const Control* f = c->container(); f; f = f->container())
            if (f == within) return true;
        return within == nullptr;
    };
    std::vector<Control*> stops;
    for (Control* c : controls_)
        if (c->canTakeFocus() && inside(c)) stops.push_back(c);
    std::stable_sort(stops.begin(), stops.end(), [](Control* a, Control* b) { return a->tabIndex() < b->tabIndex(); });
    return stops;
}

void Window::userTab()
{
    const std::vector<Control*> stops = tabStops(nullptr);
    if (stops.empty()) return;
    auto it = std::find(stops.begin(), stops.end(), focused_);
    userFocus(it == stops.end() || it + 1 == stops.end() ? stops.front() : *(it + 1));
}

void Window::userBackTab()
{
    const std::vector<Control*> stops = tabStops(nullptr);
    if (stops.empty()) return;
    auto it = std::find(stops.begin(), stops.end(), focused_);
    userFocus(it == stops.end() || it == stops.begin() ? stops.back() : *(it - 1));
}

void Window::setFocus(Control& c)
{
    if (!c.canTakeFocus() || &c == focused_) return;
    userFocus(&c);
    changed();
}

Control* Window::firstTabStop(const Control* within) const
{
    const std::vector<Control*> stops = tabStops(within);
    return stops.empty() ? nullptr : stops.front();
}

void Window::load()
{
    loaded_ = true;
    onLoad();
}

void Window::unload()
{
    if (!loaded_) return;
    // Cleared first, so a nested unload from the observer or a handler returns at once.
    loaded_ = false;
    shown_ = false;
    changed();
    if (manager_) manager_->showWindow(*this);
    onUnload();
}

} // namespace mubo
