// The keyboard focus can be seen on every kind of control, on the window's
// own colours: a ring that contrasts at least 3:1 with what it is drawn on.

#include "platform/focus_ink.h"
#include "platform/qt/focus_ring.h"
#include "platform/qt/list_box_view.h"
#include "tests/qt/qt_fixture.h"

using namespace mubo;
using namespace mubo::test;

namespace {

double contrastOf(const QColor& a, const QColor& b)
{
    return mubo::contrast(rgb(a.red(), a.green(), a.blue()), rgb(b.red(), b.green(), b.blue()));
}

QImage grabOf(QWidget* w)
{
    w->repaint();
    return w->grab().toImage();
}

} // namespace

TEST(QtFocusRing, BlackOrWhiteWhicheverStandsOutMore)
{
    struct Case {
        QColor on;
        QColor ink;
    };
    const Case cases[] = {
        {QColor(0, 0, 0), Qt::white},       {QColor(128, 0, 0), Qt::white},     {QColor(128, 64, 0), Qt::white},
        {QColor(0, 128, 0), Qt::white},     {QColor(128, 128, 128), Qt::black}, {QColor(224, 224, 224), Qt::black},
        {QColor(255, 255, 128), Qt::black}, {QColor(0, 0, 128), Qt::white},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(qt::focusInk(c.on), c.ink) << c.on.name().toStdString();
        EXPECT_GE(contrastOf(qt::focusInk(c.on), c.on), 3.0) << c.on.name().toStdString();
    }
    EXPECT_NEAR(contrastOf(QColor(Qt::black), QColor(Qt::white)), 21.0, 0.01);
    EXPECT_NEAR(contrastOf(QColor(10, 20, 30), QColor(10, 20, 30)), 1.0, 1e-9);
}

TEST(QtFocusRing, EveryKindOfControlDrawsTheRingWhileItHasTheFocus)
{
    QtRun run;
    run.startOnSongList(songRecord("/m/Band - Intro.mp3", "Band", "Don't know!", " Intro.mp3"));
    run.form.Picture3.userClick(); // the dark-red and brown buttons
    run.settle();
    struct Case {
        const char* control;
        QPoint at; // a point of the ring
    };
    const Case cases[] = {
        {"Picture2", {0, 0}},
        {"Command3", {3, 3}},
        {"Command11", {3, 3}},
    };
    for (const Case& c : cases) {
        QWidget* w = run.widget(c.control);
        run.focus(run.widget("List1"));
        const QColor before = grabOf(w).pixelColor(c.at);
        run.focus(w);
        const QColor focused = grabOf(w).pixelColor(c.at);
        EXPECT_EQ(focused, QColor(Qt::white)) << c.control;
        EXPECT_GE(contrastOf(focused, before), 3.0) << c.control;
    }

    // A list on a panel has no focus frame of its own: the ring stands round its rows.
    run.form.Frame1.setVisible(true);
    run.settle();
    auto* drives = run.widget<qt::ListBoxView>("List5");
    run.focus(drives);
    EXPECT_EQ(grabOf(drives->viewport()).pixelColor(0, 0), QColor(Qt::black)) << "black on the white list";
    auto* option = run.widget("Option4");
    run.focus(option);
    const QImage face = grabOf(option);
    int ringPixels = 0;
    for (int x = 0; x < face.width(); ++x) ringPixels += face.pixelColor(x, face.height() / 2) == QColor(Qt::black);
    EXPECT_GE(ringPixels, 2) << "the ring crosses the middle line of the option button";
}
