#pragma once

#include <functional>

namespace mubo {

// The event loop the program runs in.
class Host {
public:
    virtual ~Host() = default;
    // Runs long work to its end while the window keeps repainting; no user input
    // and no timer tick is handled meanwhile. progress runs now and then on the
    // user-interface thread, and once more at the end.
    virtual void runBlocking(const std::function<void()>& work, const std::function<void()>& progress) = 0;
    // Ends the program once every window is unloaded.
    virtual void quit() = 0;
    // Size of the screen's work area in twips, for a maximized window.
    virtual double screenWidth() = 0;
    virtual double screenHeight() = 0;
};

} // namespace mubo
