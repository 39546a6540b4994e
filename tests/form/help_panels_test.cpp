/*
 * Checks which boxes and panels show while the help or the credits strip is open and after it
 * closes, and the text of the hotkeys message. Opening the help notes which final list was on view
 * and hides the lists; Command19 closes it and shows the noted box again, so what List4 and List6
 * showed at the opening click decides the outcome.
 */
#include "tests/support/scenario.h"

#include <gtest/gtest.h>

using namespace mubo;
using namespace mubo::test;

namespace {

struct Started : Scenario {
    Started()
    {
        // Start-up's own messages and player calls are cleared, so the tests compare only what
        // their clicks cause.
        startOnEmptyLibrary();
        dialogs.messages.clear();
        player.calls.clear();
    }
};

} // namespace

TEST(Help, OpensOverTheListsAndClosesBackToTheSameFinalList)
{
    for (bool sixthShown : {false, true}) {
        Started s;
        Form1& f = s.form;
        f.List4.setVisible(!sixthShown);
        f.List6.setVisible(sixthShown);
        s.user.click(f.mubo);
        EXPECT_TRUE(f.Frame2.visible());
        EXPECT_TRUE(f.Command19.visible());
        EXPECT_FALSE(f.Command00.visible());
        for (Control* c : std::initializer_list<Control*>{&f.List1, &f.List2, &f.List4, &f.List6, &f.Picture7, &f.Shape1})
            EXPECT_FALSE(c->visible()) << c->name();
        s.user.click(f.Command19);
        EXPECT_FALSE(f.Frame2.visible());
        EXPECT_EQ(f.List4.visible(), !sixthShown);
        EXPECT_EQ(f.List6.visible(), sixthShown);
        EXPECT_TRUE(f.List1.visible() && f.List2.visible() && f.Picture7.visible() && f.Shape3.visible());
        EXPECT_TRUE(f.Command00.visible());
        EXPECT_EQ(s.player.calls, (std::vector<std::string>{"A off", "A on"}));
    }
}

TEST(Help, ASecondOpeningFindsTheFinalListHiddenAndClosesToTheSecondBox)
{
    Started s;
    s.user.click(s.form.mubo);
    // The first click has hidden List4, so the second one finds it not shown and notes List6
    // instead.
    s.user.click(s.form.mubo);
    s.user.click(s.form.Command19);
    EXPECT_TRUE(s.form.List6.visible());
    EXPECT_FALSE(s.form.List4.visible());
}

// Large reloads the window under the open help; the help still knows which box it covered.
TEST(Help, LargeWhileTheHelpIsOpenKeepsTheBoxItClosesTo)
{
    for (bool sixthShown : {false, true}) {
        Started s;
        Form1& f = s.form;
        ListBox& shown = sixthShown ? f.List6 : f.List4;
        // The entry proves that the reload done by Large keeps the contents as well as the
        // visibility.
        shown.addItem(" kept");
        f.List4.setVisible(!sixthShown);
        f.List6.setVisible(sixthShown);
        s.user.click(f.mubo);
        s.user.click(f.large);
        s.user.click(f.Command19);
        EXPECT_TRUE(shown.visible()) << "sixth shown: " << sixthShown;
        EXPECT_FALSE((sixthShown ? f.List4 : f.List6).visible()) << "sixth shown: " << sixthShown;
        EXPECT_EQ(shown.count(), 1);
    }
}

TEST(Credits, TheStripHidesTheGroupButtonsAndTheDownArrows)
{
    Started s;
    Form1& f = s.form;
    // Opens the group buttons first, so that there is something for the strip to hide.
    s.user.click(f.Picture2);
    s.user.click(f.credits);
    EXPECT_TRUE(f.Frame3.visible());
    EXPECT_FALSE(f.Command8.visible());
    EXPECT_FALSE(f.Picture1.visible());
    EXPECT_TRUE(f.Picture5.visible()) << "the up arrows are left as they are";
    EXPECT_TRUE(f.List1.visible());
    s.user.click(f.credit);
    EXPECT_FALSE(f.Frame3.visible());
    EXPECT_TRUE(f.Picture2.visible() && f.Picture5.visible());
    EXPECT_FALSE(f.Command8.visible());
}

TEST(Hotkeys, ElevenLinesEachFollowedByTwoLineBreaks)
{
    Started s;
    s.user.click(s.form.Hotkeys);
    ASSERT_EQ(s.dialogs.messages.size(), 1u);
    const std::string& text = s.dialogs.messages[0].text;
    // rfind from position 0 can match only at the start, so this tests the opening words.
    EXPECT_EQ(text.rfind("The following are the Hotkeys that can be used in this program\r\n\r\n", 0), 0u);
    EXPECT_EQ(text.substr(text.size() - 4), "\r\n\r\n");
    std::size_t breaks = 0;
    // Each step jumps past the four characters found, so breaks are counted without overlap. The
    // heading's own pair is one of the 11.
    for (std::size_t at = text.find("\r\n\r\n"); at != std::string::npos; at = text.find("\r\n\r\n", at + 4)) ++breaks;
    EXPECT_EQ(breaks, 11u);
    EXPECT_NE(text.find("8)  Mubo! also allows drag and drop"), std::string::npos);
    EXPECT_EQ(s.dialogs.messages[0].title, "mubo");
}
