/*
 * Checks how the host keeps the user interface alive during long work: the work goes to another
 * thread, while progress calls, exceptions and the end of the wait come back to the calling
 * thread. Timer ticks are held back until the blocked handler has ended. The remaining tests cover
 * the screen size and a quit asked for before the event loop runs.
 */
#include "platform/qt/qt_front.h"
#include "platform/qt/qt_host.h"
#include "platform/window.h"
#include "tests/support/patience.h"

#include <QApplication>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <stdexcept>
#include <thread>

using namespace mubo;
using namespace std::chrono_literals;

namespace {

class TimerWindow : public Window {
public:
    TimerWindow() : Window("Timed") { add(Timer1); }
    Timer Timer1{"Timer1"};
};

} // namespace

TEST(QtHost, WorkRunsOnAnotherThreadWhileProgressRunsHere)
{
    QtHost host;
    const auto ui = std::this_thread::get_id();
    std::thread::id worker;
    // Atomic because the worker reads it while the user-interface thread counts it up. The
    // worker's wait is bounded, so a host that never calls progress fails the test instead of
    // hanging it.
    std::atomic<int> progressCalls = 0;
    bool busyDuringProgress = false;
    host.runBlocking(
        [&] {
            worker = std::this_thread::get_id();
            // Until the progress has run twice meanwhile, as it does every 50 ms.
            for (int waited = 0; progressCalls < 2 && waited < test::kPatienceMs; waited += 5)
                std::this_thread::sleep_for(5ms);
        },
        [&] {
            EXPECT_EQ(std::this_thread::get_id(), ui);
            busyDuringProgress = busyDuringProgress || host.busy();
            ++progressCalls;
        });
    EXPECT_NE(worker, ui);
    EXPECT_TRUE(busyDuringProgress);
    EXPECT_GE(progressCalls.load(), 3) << "every 50 ms, and once at the end";
    EXPECT_FALSE(host.busy());
}

TEST(QtHost, ProgressRunsOnceAtTheEndOfQuickWork)
{
    QtHost host;
    int progressCalls = 0;
    host.runBlocking([] {}, [&] { ++progressCalls; });
    EXPECT_EQ(progressCalls, 1);
}

TEST(QtHost, AnExceptionOfTheWorkIsThrownAgainHere)
{
    QtHost host;
    // An exception leaving a thread's function would end the process, so the host has to carry it
    // over to the caller, and must no longer be busy afterwards.
    EXPECT_THROW(host.runBlocking([] { throw std::runtime_error("unreadable"); }, [] {}), std::runtime_error);
    EXPECT_FALSE(host.busy());
}

TEST(QtHost, ATimerTickDuringBlockingWorkWaitsForTheHandlerToEnd)
{
    QtHost host;
    TimerWindow window;
    QtFront front(host);
    front.attach(window, WindowLook::Splash);
    bool handlerDone = false;
    int ticksWhileBusy = 0, ticksAfter = 0;
    window.Timer1.tick.connect([&] {
        // handlerDone covers the gap after runBlocking returns, when the host is no longer busy
        // but the handler has not ended.
        if (host.busy() || !handlerDone) ++ticksWhileBusy;
        else ++ticksAfter;
        window.Timer1.setInterval(0); // one tick is enough
    });
    window.Timer1.setInterval(20);
    // Brings the new interval to the running timer before the work blocks. The 200 ms of work then
    // span ten intervals of 20 ms.
    front.syncNow();

    // A handler that blocks for longer than the timer's interval, then ends.
    host.runBlocking([] { std::this_thread::sleep_for(200ms); }, [] {});
    handlerDone = true;
    EXPECT_EQ(ticksAfter, 0) << "not before the handler has ended";

    EXPECT_TRUE(QTest::qWaitFor([&] { return ticksAfter == 1; }, test::kPatienceMs));
    EXPECT_EQ(ticksWhileBusy, 0);
}

TEST(QtHost, TheScreenIsMeasuredInTwips)
{
    QtHost host;
    EXPECT_GT(host.screenWidth(), 0);
    // At 1440 twips to the inch and 96 pixels to the inch, a pixel is 15 twips: 1024 pixels give
    // 15360, so a whole number of pixels leaves no remainder.
    EXPECT_EQ(static_cast<int>(host.screenWidth()) % 15, 0);
    EXPECT_EQ(static_cast<int>(host.screenHeight()) % 15, 0);
}

TEST(QtHost, QuitBeforeTheEventLoopRunsStillEndsIt)
{
    QtHost host;
    bool failsafe = false;
    QTimer failsafeTimer;
    failsafeTimer.setSingleShot(true);
    // Qt forgets a plain quit() made before exec(). If the host's request were lost too, this
    // timer would end the loop after 3 seconds and the flag would fail the test.
    QObject::connect(&failsafeTimer, &QTimer::timeout, [&] {
        failsafe = true;
        QApplication::quit();
    });
    failsafeTimer.start(3000);
    host.quit();
    QApplication::exec();
    EXPECT_FALSE(failsafe);
    EXPECT_TRUE(host.quitRequested());
}
