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
        if (handler_ && !quiet_) handler_(args...);
    }

    // While one lives, raising the event does nothing: for a procedure that
    // changes the control and then does the handler's work itself, with what
    // it already holds.
    class Quiet {
    public:
        explicit Quiet(Event& event) : event_(event), was_(event.quiet_) { event_.quiet_ = true; }
        ~Quiet() { event_.quiet_ = was_; }
        Quiet(const Quiet&) = delete;
        Quiet& operator=(const Quiet&) = delete;

    private:
        Event& event_;
        bool was_;
    };

private:
    std::function<void(Args...)> handler_;
    bool quiet_ = false;
};

} // namespace mubo
