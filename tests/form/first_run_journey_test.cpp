/*
 * Plays two program starts over the same simulated drives: the first scenario sets up the program
 * by clicks and checks the files it writes, and the second takes over the file-system state and
 * must work from those files without further input.
 */
#include "tests/support/scenario.h"

#include <gtest/gtest.h>

using namespace mubo;
using namespace mubo::test;

// A new user's first steps: the welcome, the preferences, a first search, and
// the next start-up that searches again by itself.
TEST(FirstRunJourney, WelcomePreferencesFirstSearchAndTheNextStart)
{
    Scenario s;
    TestDrive& music = s.drive(DriveType::Fixed);
    music.file("Band - Live - Intro.mp3").file("Albums/Other Band - Outro.MP3");
    // This drive is left unticked, so its song must appear neither in the song list nor among the
    // artists.
    s.drive(DriveType::Removable).file("Stick - Song.mp3");

    s.start();
    s.user.click(s.form.Command00);
    ASSERT_TRUE(s.form.Frame1.visible());
    s.user.tick(s.form.List5, 0);
    EXPECT_TRUE(s.form.Option5.value());
    s.user.click(s.form.Command5);

    EXPECT_EQ(s.readFile("mubo.ini"), SettingsFile().searchAtStart(music.letter() + ":").bytes());
    EXPECT_FALSE(s.hasFile("mubo2.ini"));
    // Four lines a song: path, artist, middle part and title with its extension. A name with one
    // hyphen gets "Don't know!" as its middle part.
    EXPECT_EQ(s.readFile("mubo.kel"),
              crlf({"\"" + music.path("Band - Live - Intro.mp3") + "\"", "\"Band\"", "\" Live \"", "\" Intro.mp3\"",
                    "\"" + music.path("Albums/Other Band - Outro.MP3") + "\"", "\"Other Band\"", "\"Don't know!\"",
                    "\" Outro.MP3\""}));
    EXPECT_FALSE(s.form.Frame1.visible());
    for (MenuItem* m : s.form.menuBar()) EXPECT_TRUE(m->visible()) << m->name();
    ASSERT_EQ(s.form.List2.count(), 2);
    EXPECT_EQ(s.form.List2.text(0), "BAND");
    EXPECT_EQ(s.form.List2.text(1), "OTHER BAND");
    EXPECT_EQ(s.form.caption(), Form1::kBanner);
    EXPECT_TRUE(s.dialogs.messages.empty());

    s.user.tick(s.form.List2, 1);
    EXPECT_EQ(s.form.List1.count(), 1);
    EXPECT_EQ(s.form.List1.text(0), " Outro");

    // The next start finds the settings: no splash, and a new search of the chosen drive.
    music.file("New - Song.mp3");
    Scenario next;
    // Without both assignments the new scenario would not see the first one's drives and settings.
    next.fs.current = s.fs.current;
    next.fs.table = s.fs.table;
    next.start();
    EXPECT_FALSE(next.splash.shown());
    EXPECT_TRUE(next.form.Option5.value());
    // The two artists from before and the one of the file just added.
    EXPECT_EQ(next.form.List2.count(), 3);
    EXPECT_EQ(next.form.caption(), Form1::kBanner);
    EXPECT_TRUE(next.dialogs.messages.empty());
}
