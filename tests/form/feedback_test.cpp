/*
 * Drives Form1 through a simulated user and checks what it shows in return: opened button groups,
 * hover colours, focus frames and count tooltips. Every test builds its own Started scenario,
 * which finishes the start before the first action, so no colour or focus carries over between
 * tests. Within a test the order matters, because later checks rely on the state that earlier
 * actions left.
 */
#include "tests/support/scenario.h"

#include <gtest/gtest.h>

using namespace mubo;
using namespace mubo::test;

namespace {

// A normal start on an empty song list.
struct Started : Scenario {
    Started() { startOnEmptyLibrary(); }
};

// Keeps the order of the controls, so one comparison with a vector of equal flags covers a whole
// group and a mismatch shows the position of the wrong button.
std::vector<bool> shown(std::initializer_list<Control*> controls)
{
    std::vector<bool> out;
    for (Control* c : controls) out.push_back(c->visible());
    return out;
}

} // namespace

TEST(PictureButtons, EachArrowOpensAndClosesItsGroup)
{
    Started s;
    Form1& f = s.form;
    struct Group {
        PictureButton& open;
        PictureButton& close;
        // The arrays behind these lists live as long as groups, which is brace-initialised in the
        // test body. A Group copied out of that scope would point at dead storage.
        std::initializer_list<Control*> buttons;
    } groups[] = {
        {f.Picture1, f.Picture4, {&f.Command13, &f.Command14}},
        {f.Picture2, f.Picture5, {&f.Command8, &f.Command1, &f.Command9, &f.Command15, &f.Command10, &f.Command2}},
        {f.Picture3, f.Picture6, {&f.Command11, &f.Command12, &f.Command3, &f.Command4}},
    };
    for (Group& g : groups) {
        // The form is shared by all rounds, so from the second round on this also shows that the
        // earlier groups left this one closed.
        EXPECT_TRUE(g.open.visible());
        EXPECT_FALSE(g.close.visible());
        s.user.click(g.open);
        EXPECT_FALSE(g.open.visible()) << g.open.name();
        EXPECT_TRUE(g.close.visible()) << g.open.name();
        EXPECT_EQ(shown(g.buttons), std::vector<bool>(g.buttons.size(), true)) << g.open.name();
        s.user.click(g.close);
        EXPECT_TRUE(g.open.visible()) << g.close.name();
        EXPECT_FALSE(g.close.visible()) << g.close.name();
        EXPECT_EQ(shown(g.buttons), std::vector<bool>(g.buttons.size(), false)) << g.close.name();
    }
}

TEST(Hover, AButtonLightsUpAndTheOthersOfItsGroupTakeTheNormalColour)
{
    Started s;
    Form1& f = s.form;
    s.user.hover(f.Command13);
    EXPECT_EQ(f.Command13.backColour(), 12648447u);
    s.user.hover(f.Command14);
    EXPECT_EQ(f.Command14.backColour(), 12648447u);
    // Nothing hovers over Command13 again: lighting Command14 is what takes its highlight away.
    EXPECT_EQ(f.Command13.backColour(), 8421504u);

    s.user.hover(f.Command10);
    EXPECT_EQ(f.Command10.backColour(), 12648384u);
    EXPECT_EQ(f.Command14.backColour(), 12648447u) << "other groups are not touched";
    s.user.hover(f.Command11);
    EXPECT_EQ(f.Command11.backColour(), 8438015u);
    EXPECT_EQ(f.Command10.backColour(), 12648384u);
}

TEST(Hover, TheBareWindowRestoresEveryGroupAndTheFinalButtonsTurnBrownForGood)
{
    Started s;
    Form1& f = s.form;
    EXPECT_EQ(f.Command3.backColour(), rgb(128, 0, 0));
    s.user.hover(f.Command3);
    EXPECT_EQ(f.Command3.backColour(), 8438015u);
    EXPECT_EQ(f.Command4.backColour(), 16512u) << "the first restore gives the group's normal colour";
    s.user.hoverWindow();
    // Command3 started as rgb(128, 0, 0) but gets 16512 like its neighbours, so the restore uses
    // one colour per group and not the colour each button began with.
    for (CommandButton* b : {&f.Command3, &f.Command4, &f.Command12, &f.Command11}) EXPECT_EQ(b->backColour(), 16512u);
    for (CommandButton* b : {&f.Command13, &f.Command14}) EXPECT_EQ(b->backColour(), 8421504u);
    for (CommandButton* b : {&f.Command8, &f.Command1, &f.Command9, &f.Command15, &f.Command10, &f.Command2})
        EXPECT_EQ(b->backColour(), 32768u);
}

TEST(FocusFrames, TabbingFromTheArtistsToTheScratchListMovesTheYellowFrame)
{
    Started s;
    Form1& f = s.form;
    s.user.focus(f.List2);
    EXPECT_EQ(f.Shape1.borderColour(), rgb(255, 255, 0));
    EXPECT_EQ(f.Shape1.borderWidth(), 4);
    s.user.tab();
    EXPECT_EQ(f.focused(), &f.List1) << "the hidden tree is passed over";
    EXPECT_EQ(f.Shape1.borderColour(), rgb(255, 0, 0));
    EXPECT_EQ(f.Shape1.borderWidth(), 3);
    EXPECT_EQ(f.Shape2.borderColour(), rgb(255, 255, 0));
    EXPECT_EQ(f.Shape2.borderWidth(), 4);
}

TEST(FocusFrames, BothFinalListsShareTheThirdFrame)
{
    Started s;
    Form1& f = s.form;
    // Swaps the two lists by hand, so that List6 and not List4 takes the focus that Shape3 reacts
    // to.
    f.List4.setVisible(false);
    f.List6.setVisible(true);
    s.user.focus(f.List6);
    EXPECT_EQ(f.Shape3.borderWidth(), 4);
    s.user.focus(f.List2);
    EXPECT_EQ(f.Shape3.borderColour(), rgb(255, 0, 0));
}

TEST(CountTooltips, ScrollingAndClickingShowTheCounts)
{
    Started s;
    Form1& f = s.form;
    EXPECT_EQ(f.List1.tooltip(), "Selecting and right Clicking a File plays it!");
    s.user.scroll(f.List2, 0);
    EXPECT_EQ(f.List2.tooltip(), "Total Number of artists : 0");
    f.List1.addItem(" Intro");
    f.List1.addItem(" Outro");
    // The count is taken when the list scrolls: the two items added above give 2 here.
    s.user.scroll(f.List1, 1);
    EXPECT_EQ(f.List1.tooltip(), "Total Number of songs : 2");
    f.List4.addItem(" Intro");
    s.user.click(f.List4, 0);
    EXPECT_EQ(f.List4.tooltip(), "Total Number of songs : 1");
    EXPECT_EQ(f.List6.tooltip(), "") << "a list never clicked keeps its design tooltip";
}
