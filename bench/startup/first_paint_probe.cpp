// Linked into a program to time its start: prints when the first window has
// been painted ("first-paint NS", CLOCK_MONOTONIC), and, with
// MUBO_BENCH_WAIT_FOR_PLAYER set, when the player's face has come ("player-ready NS");
// then ends the program.

#include <QApplication>
#include <QCoreApplication>
#include <QEvent>
#include <QTimer>
#include <QWidget>

#include <cstdio>
#include <ctime>

namespace {

long long monotonicNs()
{
    timespec now{};
    clock_gettime(CLOCK_MONOTONIC, &now);
    return now.tv_sec * 1000000000LL + now.tv_nsec;
}

void say(const char* what)
{
    std::printf("%s %lld\n", what, monotonicNs());
    std::fflush(stdout);
}

bool playerShown()
{
    for (QWidget* w : QApplication::allWidgets())
        if (w->objectName() == QLatin1String("playerTransport") || w->objectName() == QLatin1String("playerStatus"))
            return true;
    return false;
}

// Asked again until it takes: the first paint may come in an event loop of the
// program's start, before the application's own loop runs.
void end()
{
    auto* again = new QTimer(qApp);
    QObject::connect(again, &QTimer::timeout, qApp, [] { QCoreApplication::exit(0); });
    again->start(5);
}

void waitForThePlayerThenEnd()
{
    auto* poll = new QTimer(qApp);
    QObject::connect(poll, &QTimer::timeout, qApp, [poll] {
        if (!playerShown()) return;
        say("player-ready");
        poll->stop();
        end();
    });
    poll->start(1);
}

class FirstPaint : public QObject {
protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() != QEvent::Paint || !watched->isWidgetType()) return false;
        qApp->removeEventFilter(this);
        // Once the whole window has been painted and handed to the screen.
        QMetaObject::invokeMethod(
            qApp,
            [] {
                say("first-paint");
                if (qEnvironmentVariableIsSet("MUBO_BENCH_WAIT_FOR_PLAYER"))
                    waitForThePlayerThenEnd();
                else
                    end();
            },
            Qt::QueuedConnection);
        return false;
    }
};

void watchTheFirstPaint()
{
    qApp->installEventFilter(new FirstPaint);
}

} // namespace

Q_COREAPP_STARTUP_FUNCTION(watchTheFirstPaint)
