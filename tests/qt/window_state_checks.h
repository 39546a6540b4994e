#pragma once

// Checks of the real window's state and size against the model, shared by
// the offscreen tests and the tests under a real window manager.

#include "platform/qt/qt_convert.h"
#include "tests/qt/qt_fixture.h"

#include <QLayout>
#include <QMainWindow>

#include <functional>

namespace mubo::test {

constexpr double kDesignWidth = 11724, kDesignHeight = 7980;

inline QWidget* innerArea(const QtRun& run) { return static_cast<QMainWindow*>(run.mainWindow())->centralWidget(); }

// A normal start on an empty song list with a default playlist.
inline void startWithDefaultPlaylist(QtRun& run, bool compactStart, bool externalPlayer = false)
{
    run.drive();
    run.writeFile("mubo.kel", "");
    run.writeFile("default.m3u", "/music/a.mp3\r\n");
    if (externalPlayer) run.writeFile("path.kel", "\"" + run.fs.current + "/winamp.exe\"\r\n");
    run.writeFile("mubo.ini", SettingsFile().externalPlayer(externalPlayer).compactStart(compactStart).bytes());
    if (!externalPlayer) {
        run.start();
        return;
    }
    run.program.start(); // ends minimised, so the window is never drawn
    ASSERT_TRUE(QTest::qWaitFor([&run] { return run.mainWindow()->isVisible(); }, kPatienceMs));
    run.settle();
}

// The width a design width takes in the layout spread over an inner width.
inline double spreadWidth(double design, double innerWidth)
{
    return static_cast<float>(innerWidth) * static_cast<float>(design / kDesignWidth);
}

// The real window's inner area has the size the model says, to the pixel.
inline void expectInnerSizeAsModel(const QtRun& run)
{
    EXPECT_EQ(innerArea(run)->width(), qt::toPixels(run.form.innerWidth()));
    EXPECT_EQ(innerArea(run)->height(), qt::toPixels(run.form.innerHeight()));
}

// A design-sized window whose lists stand at their design places, and the
// maximised window with the lists spread over it.
inline void checkFirstInnerSizeIsTheDesignSize(QtRun& run)
{
    run.mainWindow()->layout()->activate(); // places the inner area as a show would
    EXPECT_EQ(innerArea(run)->size(), QSize(782, 532)) << "before the window is shown";
    run.drive();
    run.writeFile("mubo.kel", "");
    run.writeFile("mubo.ini", SettingsFile().bytes());
    run.start();
    run.form.setState(WindowState::Normal);
    run.settle();
    EXPECT_EQ(run.form.innerWidth(), kDesignWidth);
    EXPECT_EQ(run.form.innerHeight(), kDesignHeight);
    expectInnerSizeAsModel(run);
}

inline void checkCompactStartShrinksToThePlayerOfTheSpreadLayout(QtRun& run)
{
    startWithDefaultPlaylist(run, /*compactStart=*/true);
    Form1& f = run.form;
    ASSERT_EQ(f.state(), WindowState::Normal);
    ASSERT_TRUE(f.layoutFreeze);
    const double screenWidth = run.host.screenWidth();
    // The player has the size the maximised window's layout gave it.
    const double maximisedInner = f.MediaPlayer1.width() * kDesignWidth / 3732;
    EXPECT_GT(maximisedInner, kDesignWidth + 15) << "the layout was spread over a maximised window";
    EXPECT_LE(maximisedInner, screenWidth + 1);
    const double w = f.MediaPlayer1.width(), h = f.MediaPlayer1.height();
    EXPECT_NEAR(f.outerWidth(), w + w / 40, 0.01);
    EXPECT_NEAR(f.outerHeight(), 2 * h, 0.01);
    const QSize outer = run.mainWindow()->frameGeometry().size();
    EXPECT_NEAR(outer.width(), (w + w / 40) / 15, 1);
    EXPECT_NEAR(outer.height(), 2 * h / 15, 1);
    expectInnerSizeAsModel(run);
    QWidget* player = run.widget("MediaPlayer1");
    EXPECT_TRUE(player->isVisible());
    EXPECT_EQ(player->pos(), QPoint(0, 0));
}

inline void checkLargeAfterACompactStartSpreadsTheLists(QtRun& run)
{
    startWithDefaultPlaylist(run, /*compactStart=*/true);
    run.form.large.userClick();
    run.settle();
    ASSERT_EQ(run.form.state(), WindowState::Maximized);
    EXPECT_TRUE(run.mainWindow()->isMaximized());
    expectInnerSizeAsModel(run);
    const int areaWidth = innerArea(run)->width();
    EXPECT_GT(areaWidth, 782);
    const QRect artists = run.widget("List2")->geometry(), finals = run.widget("List4")->geometry();
    EXPECT_NEAR(artists.width(), areaWidth * 3372.0 / kDesignWidth, 2);
    EXPECT_NEAR(finals.left(), areaWidth * 7800.0 / kDesignWidth, 2);
    EXPECT_TRUE(run.widget("List2")->isVisible());
    EXPECT_FALSE(run.widget("MediaPlayer1")->isVisible());
}

// Restoring is the system's doing: the window comes back as it was before it
// was minimised. restore does what the system does when the user asks.
inline void checkTheExternalPlayersCompactStartRestoresToTheLargeView(QtRun& run,
                                                                      const std::function<void(QWidget*)>& restore)
{
    startWithDefaultPlaylist(run, /*compactStart=*/true, /*externalPlayer=*/true);
    ASSERT_EQ(run.form.state(), WindowState::Minimized);
    QWidget* top = run.mainWindow();
    restore(top);
    ASSERT_TRUE(QTest::qWaitFor([&] { return run.form.state() == WindowState::Maximized; }, kPatienceMs));
    // The window manager's resize may follow its change of state.
    EXPECT_TRUE(QTest::qWaitFor([&] { return top->isMaximized() && innerArea(run)->width() > 782; }, kPatienceMs));
    run.settle();
    EXPECT_TRUE(top->isMaximized());
    expectInnerSizeAsModel(run);
    const int areaWidth = innerArea(run)->width();
    EXPECT_GT(areaWidth, 782);
    EXPECT_NEAR(run.widget("List2")->width(), areaWidth * 3372.0 / kDesignWidth, 2);
    EXPECT_FALSE(run.form.layoutFreeze);
}

} // namespace mubo::test
