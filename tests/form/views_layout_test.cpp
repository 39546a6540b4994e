/*
 * Checks how Form1 places its controls when the window is resized and when the user changes
 * between the large and the compact view. Each test starts the program with an empty song list,
 * clicks Compact or Large or sets the inner size, and reads back positions in twips. The compact
 * view freezes the layout, so later resizes move nothing. Starting compact needs a default
 * playlist, and with an external player Compact only minimizes the window.
 */
#include "tests/support/scenario.h"

#include <gtest/gtest.h>

using namespace mubo;
using namespace mubo::test;

namespace {

const std::string kNoDefault =
    "I could not find any default file to play. Please make one by making a playlist and saving it as default!";

// Covers the common case of an empty library; tests that need path.kel or default.m3u build a
// Scenario themselves, as those files must exist before the start.
struct Started : Scenario {
    explicit Started(bool compactStart = false) { startOnEmptyLibrary(compactStart); }
};

} // namespace

TEST(Layout, DoublingTheWidthDoublesLeftsAndWidthsOnly)
{
    Started s;
    Form1& f = s.form;
    f.setState(WindowState::Normal); // a maximised window takes no size
    const Twips before = f.List1.geometry(), frameChild = f.Check3.geometry();
    // Only the width is doubled, from 11724; the height stays 7980, so tops and heights must not
    // change.
    f.setInnerSize(11724 * 2, 7980);
    EXPECT_FLOAT_EQ(f.List1.left(), before.left * 2);
    EXPECT_FLOAT_EQ(f.List1.width(), before.width * 2);
    EXPECT_FLOAT_EQ(f.List1.top(), before.top);
    EXPECT_FLOAT_EQ(f.List1.height(), before.height);
    EXPECT_FLOAT_EQ(f.Check3.left(), frameChild.left * 2) << "a frame's child keeps its place inside the frame";
    // Back at the first size everything returns to its place, since positions are worked out from
    // the table and not from the last ones. The tolerance allows for rounding.
    f.setInnerSize(11724, 7980);
    EXPECT_NEAR(f.List1.left(), before.left, 0.01) << "a resize never changes the table";
}

TEST(Views, CompactShrinksToThePlayerAndFreezesTheLayout)
{
    Started s;
    Form1& f = s.form;
    s.user.click(f.Compact);
    // The second click must change nothing: shrinking again from the compact size would give other
    // numbers below.
    s.user.click(f.Compact);
    // The player's width and a fortieth of it, by twice its height.
    EXPECT_NEAR(f.outerWidth(), 9396.85, 0.01);
    EXPECT_NEAR(f.outerHeight(), 3378.05, 0.01);
    EXPECT_EQ(f.MediaPlayer1.left(), 0);
    EXPECT_EQ(f.MediaPlayer1.top(), 0);
    EXPECT_TRUE(f.MediaPlayer1.visible());
    const Twips list = f.List1.geometry();
    // With the layout frozen, a new window size leaves the hidden lists where they were.
    f.setInnerSize(5000, 5000);
    EXPECT_EQ(f.List1.geometry(), list);
}

TEST(Views, CompactWithTheExternalPlayerOnlyMinimizes)
{
    Scenario s;
    s.writeFile("path.kel", "\"/opt/winamp/winamp.exe\"\r\n");
    s.writeFile("mubo.kel", "");
    s.writeFile("mubo.ini", SettingsFile().externalPlayer().bytes());
    s.start();
    ASSERT_TRUE(s.form.winampSetting);
    s.user.click(s.form.Compact);
    EXPECT_EQ(s.form.state(), WindowState::Minimized);
    EXPECT_FALSE(s.form.layoutFreeze);
}

TEST(Views, LargeReloadsWithoutSearchingAndPutsThePlayerBack)
{
    Started s;
    Form1& f = s.form;
    // No song file stands behind this row, so it can only survive if Large reloads the window
    // without rebuilding the lists.
    f.List4.addItem(" Intro");
    s.user.click(f.Compact);
    s.user.click(f.large);
    EXPECT_FALSE(f.MediaPlayer1.visible());
    // Where start-up first found it: at its design place, before the window was maximised.
    EXPECT_EQ(f.MediaPlayer1.left(), 3840);
    EXPECT_EQ(f.MediaPlayer1.top(), 1200);
    EXPECT_EQ(f.List4.count(), 1) << "the lists keep what they showed";
    EXPECT_FALSE(f.reloadFlag);
    EXPECT_FALSE(f.compactStartGuard);
}

TEST(Views, CompactStartWithoutADefaultPlaylistStaysInTheLargeView)
{
    Started s(/*compactStart=*/true);
    EXPECT_TRUE(s.form.Check5.ticked());
    // Only the last message is compared, as others may come before it.
    EXPECT_EQ(s.dialogs.texts().back(), kNoDefault);
    EXPECT_TRUE(s.form.MediaPlayer1.visible());
    EXPECT_FALSE(s.form.layoutFreeze);
}

TEST(Views, CompactStartPlaysTheDefaultPlaylist)
{
    Scenario s;
    s.writeFile("default.m3u", "/music/a.mp3\r\n");
    s.writeFile("mubo.kel", "");
    s.writeFile("mubo.ini", SettingsFile().compactStart().bytes());
    s.start();
    // The order matters: the player is stopped before the playlist is opened, and activated only
    // after that.
    EXPECT_EQ(s.player.calls, (std::vector<std::string>{"deactivate", "B on", "stop", "open " + s.appPath("default.m3u"),
                                                        "activate", "A on", "B on"}));
    EXPECT_TRUE(s.form.layoutFreeze);
}
