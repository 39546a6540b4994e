/*
 * Drives the colour editor through simulated clicks and slider moves, then calls rebuildSettings
 * directly. An editor scenario starts on a prepared mubo.ini, opens the editor through the
 * preferences, picks a list (Option1 for List2, Option2 for List1, Option3 for List4) and a part
 * of it (Check1 for text, Check2 for background), and only then moves sliders. Results are read
 * from the list colours and, after closing, from the twelve lines of mubo.ini.
 */
#include "tests/form/prefs_helpers.h"

#include <gtest/gtest.h>

#include <filesystem>

using namespace mubo;
using namespace mubo::test;
using namespace mubo::test::prefs;

namespace {

// Compared entry by entry with List1, so the empty strings and the runs of spaces are part of the
// expected result.
const std::vector<std::string> kScratchSamples = {
    "   ",
    "This is the Scratch Playlist",
    "",
    "",
    "1) Please Select one  of  the  lists",
    "   Artist, scratch or the final list",
    "",
    "",
    "2) Please    choose    Foreground  or",
    "   background  and  adjust the slider",
    "   bars to change the required colour",
};

// The order is that of the last six lines of mubo.ini: List2, List1, List4, text before
// background. Swapping two members here would make the comparisons with ColourScheme literals fail
// or mislead.
ColourScheme coloursOf(const Form1& f)
{
    return {f.List2.foreColour(), f.List2.backColour(), f.List1.foreColour(),
            f.List1.backColour(), f.List4.foreColour(), f.List4.backColour()};
}


} // namespace

TEST(ColourEditor, EnteringShowsTheSampleLinesOnTheLists)
{
    Scenario s;
    s.drive(DriveType::Fixed);
    startWith(s);

    openColourEditor(s);

    EXPECT_EQ(entries(s.form.List2), (std::vector<std::string>{" ", "This is the Artist Playlist"}));
    EXPECT_EQ(entries(s.form.List1), kScratchSamples);
    EXPECT_EQ(entries(s.form.List4), (std::vector<std::string>{"   ", "This is the Final Playlist"}));
    EXPECT_EQ(s.form.List1.selCount(), 0);
    EXPECT_FALSE(s.form.List2.anyTicked());
    // Only the last message is checked, so messages raised earlier during the start do not matter.
    EXPECT_EQ(s.dialogs.messages.back(), (Message{kEditorWelcome, Buttons::Ok, "mubo"}));
}

TEST(ColourEditor, TakesTheFocusToItsFirstControlAndGivesItBackOnClosing)
{
    // Both ways of closing must return the focus to List1, so each gets its own scenario with the
    // focus placed there before the editor opens.
    for (CommandButton Form1::*closer : {&Form1::accept, &Form1::cancel}) {
        Scenario s;
        s.drive(DriveType::Fixed);
        startWith(s);
        s.user.focus(s.form.List1);
        openColourEditor(s);
        SCOPED_TRACE((s.form.*closer).name());
        ASSERT_NE(s.form.focused(), nullptr);
        EXPECT_EQ(s.form.focused()->name(), "Check1") << "not the hidden preferences' Accept";
        s.user.click(s.form.*closer);
        ASSERT_NE(s.form.focused(), nullptr);
        EXPECT_EQ(s.form.focused()->name(), "List1");
    }
}

// Red sits in the lowest byte, then green, then blue: sliders at 1, 2, 3 give 1 + 2 * 256 + 3 *
// 65536 = 197121.
TEST(ColourEditor, TheSlidersComposeRedGreenAndBlue)
{
    struct Case {
        int r, g, b;
        Colour expected;
    } cases[] = {{255, 255, 255, 16777215}, {255, 0, 0, 255}, {0, 0, 255, 16711680}, {1, 2, 3, 197121}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "case " << &c - std::begin(cases));
        Scenario s;
        s.drive(DriveType::Fixed);
        startWith(s);
        openColourEditor(s);
        // The list and its text have to be chosen before the sliders move, because a choice alone
        // recolours nothing.
        s.user.click(s.form.Option3);
        s.user.click(s.form.Check1);

        s.user.slide(s.form.Slider1, c.r);
        s.user.slide(s.form.Slider2, c.g);
        s.user.slide(s.form.Slider3, c.b);
        EXPECT_EQ(s.form.List4.foreColour(), c.expected);
        EXPECT_EQ(s.form.List4.backColour(), 0u);

        s.user.click(s.form.accept);
        // The colour under test is the eleventh line, List4's text. The twelfth, its background,
        // is the one colour written in quotes.
        EXPECT_EQ(s.readFile("mubo.ini"),
                  lines({"0", "#TRUE#", "#FALSE#", "\"\"", "0", "0", "16777215", "0", "16777215", "0",
                         std::to_string(c.expected), "\"0\""}));
    }
}

TEST(ColourEditor, EachOptionColoursItsOwnListAndBothChecksColourBoth)
{
    Scenario s;
    s.drive(DriveType::Fixed);
    startWith(s);
    openColourEditor(s);
    Form1& f = s.form;

    s.user.click(f.Option1);
    s.user.click(f.Check2);
    s.user.slide(f.Slider2, 128);
    // Check2 stays ticked from the first half, so with Check1 added the next move paints List1's
    // text and background alike. Slider2 still stands at 128, which makes both rgb(64, 128, 0),
    // while List2 keeps rgb(0, 128, 0).
    s.user.click(f.Option2);
    s.user.click(f.Check1);
    s.user.slide(f.Slider1, 64);

    EXPECT_EQ(coloursOf(f), (ColourScheme{16777215, rgb(0, 128, 0), rgb(64, 128, 0), rgb(64, 128, 0), 16777215, 0}));
    EXPECT_EQ(f.List6.foreColour(), 16777215u); // never touched
}

TEST(ColourEditor, WithoutAChosenListSlidersChangeNothingUntilTheyMoveAgain)
{
    Scenario s;
    s.drive(DriveType::Fixed);
    startWith(s);
    openColourEditor(s);
    Form1& f = s.form;
    const ColourScheme before = coloursOf(f);

    s.user.click(f.Check1);
    s.user.slide(f.Slider1, 200);
    EXPECT_EQ(coloursOf(f), before);
    s.user.click(f.Option2);
    EXPECT_EQ(coloursOf(f), before);

    // A move applies all three sliders, so the 200 set while no list was chosen now arrives
    // together with the new 10.
    s.user.slide(f.Slider3, 10);
    EXPECT_EQ(f.List1.foreColour(), rgb(200, 0, 10));
}

TEST(ColourEditor, AMousePressOverASliderRecolours)
{
    Scenario s;
    s.drive(DriveType::Fixed);
    startWith(s);
    openColourEditor(s);
    // Moved before anything is chosen, so the red of 255 stays pending until the press on Slider2,
    // which applies it without moving that slider.
    s.user.slide(s.form.Slider1, 255);
    s.user.click(s.form.Option1);
    s.user.click(s.form.Check2);

    s.user.press(s.form.Slider2, MouseButton::Left);

    EXPECT_EQ(s.form.List2.backColour(), 255u);
}

TEST(ColourEditor, RestoreRightAfterTheStartStoresWhiteOnBlack)
{
    Scenario s;
    s.drive(DriveType::Fixed);
    // Six distinct colours that are not the defaults, so falling back to the stored scheme could
    // not pass for white on black.
    startWith(s, SettingsFile().colours({"255", "65280", "16711680", "65535", "4194304", "8"}));
    ASSERT_EQ(s.form.List2.foreColour(), 255u);
    openColourEditor(s);
    s.user.click(s.form.Option1);
    s.user.click(s.form.Check1);
    s.user.slide(s.form.Slider2, 99);

    // In the editor this button does not return to the stored colours: the 255 loaded for List2
    // and the edit just made both give way to white on black, in the file and on the lists.
    s.user.click(s.form.cancel);

    EXPECT_EQ(s.readFile("mubo.ini"), lines({"0", "#TRUE#", "#FALSE#", "\"\"", "0", "0", "16777215", "0", "16777215",
                                             "0", "16777215", "\"0\""}));
    EXPECT_FALSE(s.hasFile("mubo2.ini"));
    EXPECT_EQ(coloursOf(s.form), (ColourScheme{16777215, 0, 16777215, 0, 16777215, 0}));
    EXPECT_FALSE(s.form.cancel.visible());
    EXPECT_TRUE(s.form.Function.visible());
}

TEST(ColourEditor, AcceptedColoursShowAtTheNextStart)
{
    Scenario s;
    s.drive(DriveType::Fixed);
    startWith(s);
    openColourEditor(s);
    s.user.click(s.form.Option2);
    s.user.click(s.form.Check2);
    s.user.slide(s.form.Slider3, 64);
    s.user.click(s.form.Option3);
    s.user.click(s.form.Check2); // text only now
    s.user.click(s.form.Check1);
    s.user.slide(s.form.Slider1, 255);

    s.user.click(s.form.accept);
    // List1's background is 64 * 65536 = 4194304. Slider3 is still at 64 when Slider1 moves, so
    // List4's text becomes 4194304 + 255 = 4194559.
    const ColourScheme accepted{16777215, 0, 16777215, rgb(0, 0, 64), rgb(255, 0, 64), 0};
    EXPECT_EQ(coloursOf(s.form), accepted);
    EXPECT_EQ(s.readFile("mubo.ini"), lines({"0", "#TRUE#", "#FALSE#", "\"\"", "0", "0", "16777215", "0", "16777215",
                                             "4194304", "4194559", "\"0\""}));

    Scenario next;
    startAgainLike(next, s);
    EXPECT_EQ(coloursOf(next.form), accepted);
    EXPECT_EQ(next.form.colourScheme, accepted);
}

TEST(ColourEditor, TheSlidersAreFoundUnchangedTheNextTimeTheEditorOpens)
{
    Scenario s;
    s.drive(DriveType::Fixed);
    startWith(s);
    openColourEditor(s);
    Form1& f = s.form;
    EXPECT_EQ(f.Slider1.value() + f.Slider2.value() + f.Slider3.value(), 0); // nothing chosen at the first opening
    s.user.click(f.Option2);
    s.user.click(f.Check2);
    for (auto [slider, value] : {std::pair{&f.Slider1, 10}, {&f.Slider2, 20}, {&f.Slider3, 30}})
        s.user.slide(*slider, value);
    s.user.click(f.Option1); // the artists' background (black) would be edited next
    s.user.click(f.accept);

    // Option1 is now chosen, yet the sliders must keep 10, 20, 30 instead of taking up List2's
    // black, and List2 must not be painted with them. The third opening shows that reopening does
    // not drift.
    for (int opening = 2; opening <= 3; ++opening) {
        openColourEditor(s);
        EXPECT_EQ(std::vector<int>({f.Slider1.value(), f.Slider2.value(), f.Slider3.value()}),
                  std::vector<int>({10, 20, 30}))
            << "opening " << opening;
        EXPECT_EQ(coloursOf(f), (ColourScheme{16777215, 0, 16777215, rgb(10, 20, 30), 16777215, 0}));
        s.user.click(f.accept);
    }
}

TEST(ColourEditor, WithBothChecksTickedTheSlidersStayAndNoColourChanges)
{
    Scenario s;
    s.drive(DriveType::Fixed);
    startWith(s);
    openColourEditor(s);
    Form1& f = s.form;
    s.user.click(f.Option3);
    s.user.click(f.Check2);
    s.user.slide(f.Slider1, 40);
    // Ticked after the last move, so List4 keeps white text on a background of 40. Opening the
    // editor again must not level the two.
    s.user.click(f.Check1);
    s.user.click(f.accept);
    const ColourScheme before = coloursOf(f);

    openColourEditor(s);

    EXPECT_EQ(f.Slider1.value(), 40);
    EXPECT_EQ(coloursOf(f), before);
    EXPECT_EQ(f.List4.foreColour(), 16777215u);
    EXPECT_EQ(f.List4.backColour(), 40u);
}

TEST(SettingsRebuild, TheExampleFileComesBackByteForByte)
{
    Scenario s;
    const std::string example = fixtureBytes("settings_example/mubo.ini");
    s.writeFile("mubo.ini", example);
    // Nothing calls start() in the rebuild tests, so the folder is set by hand before
    // rebuildSettings needs it.
    s.form.appFolder = s.fs.current;

    s.form.rebuildSettings({16777215, 0, 16777215, 0, 16777215, 0});

    EXPECT_EQ(s.readFile("mubo.ini"), example);
    EXPECT_FALSE(s.hasFile("mubo2.ini"));
}

TEST(SettingsRebuild, WithoutASettingsFileTheSixFieldsAreWrittenEmpty)
{
    Scenario s;
    s.form.appFolder = s.fs.current;
    // A stale mubo2.ini must neither leak into the result nor survive the rebuild.
    s.writeFile("mubo2.ini", "left over\r\n");

    s.form.rebuildSettings({255, 65280, 16711680, 0, 1, 2});

    // With nothing to copy, the quoted fourth field still gets its pair of quotes and the sixth
    // comes out as 0. The six colours follow in the order passed.
    EXPECT_EQ(s.readFile("mubo.ini"), lines({"", "", "", "\"\"", "", "0", "255", "65280", "16711680", "0", "1", "\"2\""}));
    EXPECT_FALSE(s.hasFile("mubo2.ini"));
}

TEST(SettingsRebuild, WhenTheTwinCannotBeWrittenTheOldSettingsAreKeptAndTheUserIsTold)
{
    Scenario s;
    s.form.appFolder = s.fs.current;
    const std::string sixFields = SettingsFile().sixFields().bytes();
    s.writeFile("mubo.ini", sixFields);
    // A directory of that name makes opening the file for writing fail, which forces the error
    // path.
    std::filesystem::create_directories(s.appPath("mubo2.ini")); // stands where the twin would go

    s.form.rebuildSettings({16777215, 0, 16777215, 0, 16777215, 0});

    EXPECT_EQ(s.readFile("mubo.ini"), sixFields);
    EXPECT_EQ(s.dialogs.texts(), std::vector<std::string>{"Mubo could not save " + s.appPath("mubo2.ini") +
                                                          "! Please check that its folder can be written to."});
}
