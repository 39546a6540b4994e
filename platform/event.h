#pragma once

#include <functional>
#include <utility>

namespace mubo {

// One handler per event, connected by the form that owns the control, like a
// toolkit's event procedure. Raising an unconnected event does nothing.
template <class... Args>
class Event {
public:
    void connect(std::function<void(Args...)> handler) { handler_ = std::move(handler); }
    bool connected() const { return static_cast<bool>(handler_); }
    void operator()(Args... args) const
    {
        if (handler_) handler_(args...);
    }

private:
    std::function<void(Args...)> handler_;
};

} // namespace mubo
