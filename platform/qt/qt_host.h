#pragma once

#include "platform/host.h"

#include <QObject>

namespace mubo {

// The Qt event loop as the program's host.
class QtHost : public QObject, public Host {
    Q_OBJECT
public:
    explicit QtHost(QObject* parent = nullptr);

    // The work runs on a thread of its own while this thread keeps the
    // windows painted and handles no user input; an exception of the work is
    // thrown again here.
    void runBlocking(const std::function<void()>& work, const std::function<void()>& progress) override;
    // Also ends a program whose event loop has not started yet.
    void quit() override;
    bool quitRequested() const { return quitRequested_; }
    double screenWidth() override;
    double screenHeight() override;

    bool busy() const { return busy_; }

    // Lets the window system answer a change of a window: handles events,
    // but no user input and no tick of the program's timers, until done
    // gives true or the time is up. True when done.
    bool waitUntil(const std::function<bool()>& done, int timeoutMs);

signals:
    // Blocking work has ended; what waited for it may run now.
    void idle();

private:
    bool busy_ = false;
    bool quitRequested_ = false;
};

} // namespace mubo
