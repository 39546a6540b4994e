/*
 * Checks the window title while a song plays. A new stream stores the song's length as text and
 * sets the timer's interval; each tick then rebuilds the title from that text and the player's
 * position. The tests fire the timer by hand, so no time has to pass.
 */
#include "tests/form/playback_fixture.h"

#include <gtest/gtest.h>

using namespace mubo;
using namespace mubo::test;

namespace {

const std::string kBanner = "Mubo! by the Mubo developers.  ";

} // namespace

TEST(Progress, BeforeAnySongTheTitleKeepsTheWindowBannerAndTheTimerIsIdle)
{
    Playback s({"/m/A - One.mp3"}, {" One"});
    EXPECT_EQ(s.form.caption(), Form1::kBanner);
    EXPECT_EQ(s.form.Timer1.interval(), 0);
    s.form.Timer1.fire();
    EXPECT_EQ(s.form.caption(), Form1::kBanner);
}

TEST(Progress, ANewSongShowsItsLengthAndEachTickTheElapsedTime)
{
    Playback s({"/m/A - One.mp3"}, {" One"});
    EXPECT_EQ(Form1::kProgressBanner, kBanner);
    s.player.length = 205.4;
    s.player.newStream();

    EXPECT_EQ(s.form.caption(), kBanner + "Total length of current song 3 : 25");
    // 205.4 seconds count as 205, which is 3 times 60 plus 25.
    EXPECT_EQ(s.form.songLengthText, "3 : 25");
    EXPECT_EQ(s.form.Timer1.interval(), 900);

    s.player.position = 67;
    s.form.Timer1.fire();
    EXPECT_EQ(s.form.caption(), kBanner + "Total length of current song 3 : 25 minutes. Elapsed Time : 1 : 7");

    s.player.length = 44.5;
    s.player.newStream();
    EXPECT_EQ(s.form.caption(), kBanner + "Total length of current song 0 : 44");
    // The position becomes -1, and its sign takes the place of the space after the colon. Cutting
    // off the fraction would give 0 here, just as rounding halves up would turn the 44.5 above
    // into 45.
    s.player.position = -0.6;
    s.form.Timer1.fire();
    EXPECT_EQ(s.form.caption(), kBanner + "Total length of current song 0 : 44 minutes. Elapsed Time : 0 :-1");
    EXPECT_EQ(s.form.Timer1.interval(), 900);
}

TEST(Progress, AScanSetsTheWindowBannerAndTheNextTickReplacesIt)
{
    Playback s({"/m/A - One.mp3"}, {" One"});
    s.player.length = 60;
    s.player.newStream();
    s.user.click(s.form.Scan);
    EXPECT_EQ(s.form.caption(), Form1::kBanner);

    s.player.position = 3;
    s.form.Timer1.fire();
    EXPECT_EQ(s.form.caption(), kBanner + "Total length of current song 1 : 0 minutes. Elapsed Time : 0 : 3");
}
