/*
 * Runs slow work and short waits inside nested event loops, so the calling thread blocks its
 * caller yet still handles paint and timer events. Both paths share the busy flag, raised before
 * their loop starts, and emit idle once it is down again. Screen sizes are given in twips.
 */
#include "platform/qt/qt_host.h"

#include "platform/qt/qt_convert.h"

#include <QCoreApplication>
#include <QEventLoop>
#include <QGuiApplication>
#include <QScreen>
#include <QTimer>

#include <exception>
#include <thread>
#include <utility>

namespace mubo {

namespace {
constexpr int kProgressIntervalMs = 50;
constexpr int kAnswerPollMs = 5;
} // namespace

QtHost::QtHost(QObject* parent) : QObject(parent) {}

void QtHost::runBlocking(const std::function<void()>& work, const std::function<void()>& progress)
{
    busy_ = true;
    QEventLoop loop;
    QTimer ticker;
    ticker.setInterval(kProgressIntervalMs);
    connect(&ticker, &QTimer::timeout, &loop, [&progress] {
        if (progress) progress();
    });
    // Needs no lock: the worker writes it before it ends, and this thread reads it only after
    // join.
    std::exception_ptr failure;
    std::thread worker([&] {
        try {
            work();
        } catch (...) {
            failure = std::current_exception();
        }
        // Queued, so the loop ends even if the work is done before it starts.
        QMetaObject::invokeMethod(&loop, &QEventLoop::quit, Qt::QueuedConnection);
    });
    ticker.start();
    loop.exec(QEventLoop::ExcludeUserInputEvents);
    ticker.stop();
    worker.join();
    busy_ = false;
    // Shows the final state, as work shorter than one 50 ms interval may see no tick.
    if (progress) progress();
    emit idle();
    // Thrown last, so a failure too leaves busy cleared and idle emitted.
    if (failure) std::rethrow_exception(failure);
}

bool QtHost::waitUntil(const std::function<bool()>& done, int timeoutMs)
{
    if (done()) return true;
    // Keeps the earlier value, so a wait inside blocking work neither clears busy nor emits idle.
    const bool wasBusy = std::exchange(busy_, true);
    QEventLoop loop;
    QTimer poll;
    poll.setInterval(kAnswerPollMs);
    connect(&poll, &QTimer::timeout, &loop, [&] {
        if (done()) loop.quit();
    });
    // With the loop as context, a late timeout is dropped once the loop is gone.
    QTimer::singleShot(timeoutMs, &loop, &QEventLoop::quit);
    poll.start();
    loop.exec(QEventLoop::ExcludeUserInputEvents);
    busy_ = wasBusy;
    if (!busy_) emit idle();
    // Asked afresh, so an answer arriving right at the timeout still counts.
    return done();
}

void QtHost::quit()
{
    quitRequested_ = true;
    QCoreApplication::quit();
    // Before the event loop runs, quit() alone would be forgotten.
    QTimer::singleShot(0, QCoreApplication::instance(), &QCoreApplication::quit);
}

double QtHost::screenWidth()
{
    const QScreen* screen = QGuiApplication::primaryScreen();
    return screen ? screen->availableGeometry().width() * qt::kTwipsPerPixel : 0;
}

double QtHost::screenHeight()
{
    const QScreen* screen = QGuiApplication::primaryScreen();
    return screen ? screen->availableGeometry().height() * qt::kTwipsPerPixel : 0;
}

} // namespace mubo
