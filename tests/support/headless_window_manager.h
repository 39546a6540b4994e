#pragma once

#include "platform/host.h"
#include "platform/window.h"

#include <unordered_map>

namespace mubo {

// The window manager of a run without a screen, answering as a real one
// does: a maximised window gets the screen's work area as its outer size, a
// normal one gets back its last normal size, a minimised one keeps its size.
// Sizes asked for while the window is not normal are not granted.
class HeadlessWindowManager : public WindowManager {
public:
    explicit HeadlessWindowManager(Host& host) : host_(host) {}

    // The window's present size is its normal size.
    void manage(Window& w);
    // What the system does when the user restores a minimised window: it
    // comes back in the state it had before.
    void restore(Window& w);

    void showWindow(Window&) override {}
    void changeState(Window& w) override;
    void resizeOuter(Window& w, double width, double height) override;
    void resizeInner(Window& w, double width, double height) override;

private:
    struct Managed {
        WindowState state = WindowState::Normal;       // as last answered
        WindowState beforeMinimized = WindowState::Normal;
        double normalWidth = 0, normalHeight = 0;      // inner size
    };
    void answerState(Window& w, Managed& m, WindowState s);

    Host& host_;
    std::unordered_map<const Window*, Managed> windows_;
};

} // namespace mubo
