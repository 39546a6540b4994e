// The window manager's answers as a headless run sees them: a maximise gives
// the screen's size, a normal state the last normal size, and the layout
// follows each answer before the program's next step.

#include "tests/support/scenario.h"

#include <gtest/gtest.h>

using namespace mubo;
using namespace mubo::test;

namespace {

// The design's inner size in twips. Expected positions are shares of these two numbers, so a
// control 3372 wide in the design takes 3372 / 11724 of whatever inner width the window has.
constexpr double kDesignWidth = 11724, kDesignHeight = 7980;

// A normal start on an empty song list.
void startOn(Scenario& s, const SettingsFile& settings = {})
{
    // Both files are written before start(), so that the program comes up with this song list and
    // these settings.
    s.writeFile("mubo.kel", "");
    s.writeFile("mubo.ini", settings.bytes());
    s.start();
}

// A control's width and left as the layout spreads them over an inner width.
double spread(double designTwips, double innerWidth) { return static_cast<float>(innerWidth) * static_cast<float>(designTwips / kDesignWidth); }

} // namespace

TEST(WindowState, AMaximiseSpreadsTheLayoutOverTheScreenAndNormalGivesTheDesignSizeBack)
{
    Scenario s;
    startOn(s);
    Form1& f = s.form;
    // The default settings start maximised; the rest of the test needs that state to come back
    // from.
    ASSERT_EQ(f.state(), WindowState::Maximized);
    EXPECT_EQ(f.innerWidth(), s.host.screenWidth());
    EXPECT_EQ(f.innerHeight(), s.host.screenHeight());
    EXPECT_NEAR(f.List2.width(), spread(3372, s.host.screenWidth()), 0.01);

    f.setState(WindowState::Normal);
    EXPECT_EQ(f.innerWidth(), kDesignWidth);
    EXPECT_EQ(f.innerHeight(), kDesignHeight);
    EXPECT_NEAR(f.List2.width(), 3372, 0.01);
}

TEST(WindowState, ASizeAskedForWhileMaximisedIsNotGranted)
{
    Scenario s;
    startOn(s);
    s.form.setOuterSize(5000, 5000);
    EXPECT_EQ(s.form.innerWidth(), s.host.screenWidth());
}

TEST(WindowState, CompactStartShrinksToThePlayerOfTheSpreadLayout)
{
    Scenario s;
    s.writeFile("default.m3u", "/music/a.mp3\r\n");
    startOn(s, SettingsFile().compactStart());
    Form1& f = s.form;
    // The compact window is measured from the player as the maximised layout had spread it, not
    // from its design size. On a screen 23448 wide and 15960 high, w is 7464 and h is 1728, so the
    // window is 7464 + 186.6 wide and 3456 high.
    const double w = spread(3732, s.host.screenWidth());
    const double h = static_cast<float>(s.host.screenHeight()) * static_cast<float>(864 / kDesignHeight);
    EXPECT_EQ(f.state(), WindowState::Normal);
    EXPECT_NEAR(f.MediaPlayer1.width(), w, 0.01);
    EXPECT_NEAR(f.outerWidth(), w + w / 40, 0.01);
    EXPECT_NEAR(f.outerHeight(), 2 * h, 0.01);
    EXPECT_EQ(f.MediaPlayer1.left(), 0);
}

TEST(WindowState, LargeAfterACompactStartShowsTheListsSpreadOverTheMaximisedWindow)
{
    Scenario s;
    s.writeFile("default.m3u", "/music/a.mp3\r\n");
    startOn(s, SettingsFile().compactStart());
    Form1& f = s.form;
    s.user.click(f.large);
    EXPECT_EQ(f.state(), WindowState::Maximized);
    EXPECT_EQ(f.innerWidth(), s.host.screenWidth());
    EXPECT_NEAR(f.List2.width(), spread(3372, s.host.screenWidth()), 0.01);
    // List4's left edge is checked beside List2's width, because positions must be spread from the
    // design values again and not from the small window.
    EXPECT_NEAR(f.List4.left(), spread(7800, s.host.screenWidth()), 0.01);
    EXPECT_TRUE(f.List2.visible());
}

TEST(WindowState, TheExternalPlayersCompactStartRestoresToTheLargeView)
{
    Scenario s;
    s.writeFile("default.m3u", "/music/a.mp3\r\n");
    s.writeFile("path.kel", "\"" + s.appPath("winamp.exe") + "\"\r\n");
    startOn(s, SettingsFile().compactStart().externalPlayer());
    Form1& f = s.form;
    ASSERT_EQ(f.state(), WindowState::Minimized);
    s.windowManager.restore(f);
    EXPECT_EQ(f.state(), WindowState::Maximized);
    EXPECT_EQ(f.innerWidth(), s.host.screenWidth());
    EXPECT_NEAR(f.List2.width(), spread(3372, s.host.screenWidth()), 0.01);
    // The flag must be down again once the window is restored.
    EXPECT_FALSE(f.layoutFreeze);
}

TEST(Layout, ADriveListKeepsTheHeightTheSystemGaveIt)
{
    Scenario s;
    startOn(s);
    Form1& f = s.form;
    f.setState(WindowState::Normal);
    f.setInnerSize(kDesignWidth * 2, kDesignHeight * 2);
    // Doubling the window doubles Dir1's height from 1584 to 3168, but a drive list stays at 288.
    // The width check makes sure that only the height is exempt from the layout.
    for (const DriveList* drives : {&f.Drive1, &f.Drive2}) {
        EXPECT_EQ(drives->height(), 288) << drives->name();
        EXPECT_GT(drives->width(), 4000) << drives->name() << " is still sized sideways";
    }
    EXPECT_NEAR(f.Dir1.height(), 1584 * 2, 0.01);
}
