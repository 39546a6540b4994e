// A full list box (32,767 entries) filled through the model and painted once
// by the Qt front end, offscreen. Goal: under 50 ms from the first entry to
// the painted list. For comparison, a plain Qt list view over a string list
// with Qt's own delegate, which measures the text of every row.

#include "platform/controls.h"
#include "platform/qt/list_box_view.h"
#include "platform/qt/qt_front.h"
#include "platform/qt/qt_host.h"
#include "platform/window.h"

#include <QApplication>
#include <QImage>
#include <QListView>
#include <QStringListModel>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <string>
#include <vector>

namespace {

using Clock = std::chrono::steady_clock;

double msSince(Clock::time_point start)
{
    return std::chrono::duration<double, std::milli>(Clock::now() - start).count();
}

class BenchWindow : public mubo::Window {
public:
    BenchWindow() : Window("Bench")
    {
        setBackColour(mubo::rgb(0, 0, 0));
        List1.move(3600, 2160, 4092, 3720);
        List1.setFont(mubo::Font{"Times New Roman", 12});
        List1.setForeColour(mubo::rgb(255, 255, 255));
        List1.setBackColour(mubo::rgb(0, 0, 0));
        add(List1);
    }
    mubo::ListBox List1{"List1", mubo::ListStyle::MultiSimple, false};
};

// Milliseconds per phase: fill builds the entries, sync hands them to the widget, paint renders
// it. They are timed one after another, so their sum is the time from the first entry to the
// painted list.
struct Round {
    double fill, sync, paint;
    double total() const { return fill + sync + paint; }
};

Round fillAndPaint(BenchWindow& window, mubo::QtFront& front, mubo::qt::ListBoxView& view)
{
    window.List1.clear();
    // Brings the view to the emptied list before the clock starts, so that dropping the previous
    // round's entries is not charged to this one.
    front.syncNow();
    Round r{};
    auto start = Clock::now();
    for (int i = 0; i < mubo::ListBox::kMaxEntries; ++i)
        window.List1.addItem(" Song number " + std::to_string(i) + " of the scratch playlist");
    r.fill = msSince(start);
    start = Clock::now();
    // Called directly because main never enters the event loop.
    front.syncNow();
    r.sync = msSince(start);
    start = Clock::now();
    // grab() renders the widget at once into a pixmap, so the paint is finished when the clock is
    // read.
    const QImage painted = view.grab().toImage();
    r.paint = msSince(start);
    if (painted.isNull()) std::puts("nothing painted");
    return r;
}

// Builds a new view and model on each call, so unlike fillAndPaint it has nothing to clear first.
Round plainListView()
{
    QListView view;
    // The size of List1 in pixels, at 15 model units each: 4092 / 15 = 272.8, rounded to 273, and
    // 3720 / 15 = 248.
    view.resize(273, 248);
    QStringListModel model;
    view.setModel(&model);
    Round r{};
    auto start = Clock::now();
    QStringList texts;
    for (int i = 0; i < mubo::ListBox::kMaxEntries; ++i)
        texts << QString(" Song number %1 of the scratch playlist").arg(i);
    r.fill = msSince(start);
    start = Clock::now();
    model.setStringList(texts);
    // Qt would otherwise put the layout off until the view is painted; forcing it here counts the
    // measuring of rows under sync, not paint.
    view.doItemsLayout();
    r.sync = msSince(start);
    start = Clock::now();
    const QImage painted = view.grab().toImage();
    r.paint = msSince(start);
    if (painted.isNull()) std::puts("nothing painted");
    return r;
}

Round median(std::vector<Round> rounds)
{
    // Ordering whole rounds by total keeps the three phases of the result from one and the same
    // run, so they add up to its total. Seven rounds give the fourth, three the second; the vector
    // must not be empty.
    std::sort(rounds.begin(), rounds.end(), [](const Round& a, const Round& b) { return a.total() < b.total(); });
    return rounds[rounds.size() / 2];
}

void report(const char* what, const Round& r)
{
    std::printf("%-34s fill %7.1f ms   sync %7.1f ms   paint %7.1f ms   total %7.1f ms\n", what, r.fill, r.sync,
                r.paint, r.total());
}

} // namespace

int main(int argc, char** argv)
{
    // Must come before QApplication, whose constructor loads the platform plugin. A platform
    // already chosen in the environment is kept.
    if (!qEnvironmentVariableIsSet("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    mubo::QtHost host;
    BenchWindow window; // outlives the front end that draws it
    mubo::QtFront front(host);
    QWidget* top = front.attach(window, mubo::WindowLook::Main);
    // Found by the control's name and type; without such a child the exit code is 1, while 2 means
    // the goal was missed.
    auto* view = top->findChild<mubo::qt::ListBoxView*>("List1");
    if (!view) return 1;

    constexpr int kRounds = 7;
    std::vector<Round> uniform;
    for (int i = 0; i < kRounds; ++i) uniform.push_back(fillAndPaint(window, front, *view));
    std::vector<Round> plain;
    for (int i = 0; i < 3; ++i) plain.push_back(plainListView());

    std::printf("32,767 entries, median of the rounds (goal: uniform rows under 50 ms in total)\n");
    report("uniform rows (the program's view)", median(uniform));
    report("plain QListView, rows measured", median(plain));
    // Only the program's own view decides the result; the plain list is there for comparison.
    const bool met = median(uniform).total() < 50;
    std::printf("Qt list of 32,767 entries filled and painted\t%.1f ms\t< 50 ms\t%s\n", median(uniform).total(),
                met ? "met" : "NOT MET");
    return met ? 0 : 2;
}
