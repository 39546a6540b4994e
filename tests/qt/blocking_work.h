#pragma once

// Blocking work on the host that lasts until something has happened, rather
// than for a fixed time that a loaded machine may not keep to.

#include "platform/qt/qt_host.h"
#include "tests/support/patience.h"

#include <atomic>
#include <chrono>
#include <functional>
#include <thread>

namespace mubo::test {

// Runs progress at every progress call of the work, then asks done, both on
// this thread; the work ends once done has said true, or when the patience
// runs out.
inline void blockUntil(QtHost& host, const std::function<bool()>& done, const std::function<void()>& progress = {})
{
    std::atomic<bool> over{false};
    host.runBlocking(
        [&] {
            const auto cutOff = std::chrono::steady_clock::now() + std::chrono::milliseconds(kPatienceMs);
            while (!over && std::chrono::steady_clock::now() < cutOff)
                std::this_thread::sleep_for(std::chrono::milliseconds(5));
        },
        [&] {
            if (progress) progress();
            if (done()) over = true;
        });
}

} // namespace mubo::test
