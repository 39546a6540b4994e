#pragma once

#include <functional>
#include <stdexcept>
#include <utility>

namespace mubo {

// One handler per event, connected by the form that owns the control, like a
// toolkit's event procedure. Raising an unconnected event does nothing.
// Connecting a second handler is a wiring fault: it throws instead of
// silently dropping the handler connected first.
template <class... Args>
class Event {
public:
    void connect(std::function<void(Args...)> handler)
    {
        if (handler_) throw std::logic_error("an event handler is already connected");
        handler_ = std::move(handler);
    }
    bool connected() const { return static_cast<bool>(handler_); }
    void operator()(Args... args) const
    {
        if (handler_) handler_(args...);
    }

private:
    std::function<void(Args...)> handler_;
};

} // namespace mubo
