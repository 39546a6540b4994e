#pragma once

// The user's part in a modal dialog or popup menu, played by a timer once it is up.

#include <QObject>
#include <QTimer>

#include <functional>

namespace mubo::test {

// Runs the user's part as soon as a modal dialog or popup menu is showing:
// act returns false while what it waits for is not up yet.
class User : public QObject {
public:
    explicit User(std::function<bool()> act)
    {
        connect(&timer_, &QTimer::timeout, this, [this, act] {
            if (act()) timer_.stop();
        });
        timer_.start(10);
    }

private:
    QTimer timer_;
};

} // namespace mubo::test
