// Where the keyboard focus goes when the program changes what is shown: a
// panel takes it to its first control and gives it back when it closes, and
// the final list that takes the other's place takes its focus too.

#include "tests/form/playlists_fixture.h"

using namespace mubo;
using namespace mubo::test;

namespace {

// A form without a focused control gives the word "nothing", so a failed comparison prints a
// readable name and no null pointer is followed.
std::string focusedName(const Form1& f) { return f.focused() ? f.focused()->name() : "nothing"; }

} // namespace

TEST(PanelFocus, APanelTakesTheFocusToItsFirstControlAndGivesItBack)
{
    // The pointers to members name the controls without a form, so the table can be built once and
    // applied with s.form.*c.opener to the fresh form of each round.
    struct Case {
        const char* panel;
        MenuItem Form1::*opener;
        const char* first;
        CommandButton Form1::*closer;
    };
    const Case cases[] = {
        {"preferences", &Form1::Preferences, "Check3", &Form1::Command16},
        {"drive selection", &Form1::sodf, "List7", &Form1::Command18},
        {"copy", &Form1::cop, "Drive2", &Form1::Command7},
        {"help", &Form1::mubo, "Command19", &Form1::Command19},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "case " << &c - std::begin(cases));
        Playlists s({"/m/Band - Live - Intro.mp3"});
        s.tick("BAND");
        s.user.click(s.form.List1, 0);
        // This has to hold before the panel opens: the last check of the round expects the focus
        // back on List1, which proves something only if List1 had it.
        ASSERT_EQ(focusedName(s.form), "List1");
        s.user.click(s.form.*c.opener);
        EXPECT_EQ(focusedName(s.form), c.first) << c.panel;
        s.user.click(s.form.*c.closer);
        EXPECT_EQ(focusedName(s.form), "List1") << c.panel;
    }
}

TEST(PanelFocus, TheFirstStartBeginsOnTheWelcomeThenThePreferencesThenTheArtists)
{
    Scenario s;
    s.drive(DriveType::Fixed).file("Band - Live - Intro.mp3");
    s.start();
    EXPECT_EQ(focusedName(s.form), "Command00");
    s.user.click(s.form.Command00);
    EXPECT_EQ(focusedName(s.form), "Check3");
    s.user.tick(s.form.List5, 0);
    s.user.click(s.form.Command5);
    ASSERT_FALSE(s.form.Frame1.visible());
    EXPECT_EQ(focusedName(s.form), "List2");
}

TEST(PanelFocus, AFocusThatCannotComeBackGoesToTheArtists)
{
    Playlists s({"/m/Band - Live - Intro.mp3"});
    s.user.focus(s.form.List6); // hidden: it cannot be focused
    s.user.click(s.form.Picture2);
    s.user.focus(s.form.Command8);
    s.user.click(s.form.sodf);
    // Command8 held the focus when the panel opened. Hidden now, it can't take it back, so closing
    // the panel has to choose another control.
    s.form.Command8.setVisible(false);
    s.user.click(s.form.Command18);
    EXPECT_EQ(focusedName(s.form), "List2");
}

TEST(FinalListFocus, TheListShownInTheOthersPlaceTakesItsFocus)
{
    Playlists s;
    fill(s.form.List4, {"a", "b", "c"});
    focusEntry(s.user, s.form.List4, 0);
    s.user.focus(s.form.List4);
    // The two keys go to the focused List4 and leave List6 showing in its place, which is the swap
    // the focus has to follow.
    type(s.user, s.form.List4, 'q');
    type(s.user, s.form.List4, 'w');
    ASSERT_TRUE(s.form.List6.visible());
    EXPECT_EQ(focusedName(s.form), "List6") << "the next key goes on in the list shown";
    s.user.click(s.form.sort); // shows List4 again
    ASSERT_TRUE(s.form.List4.visible());
    EXPECT_EQ(focusedName(s.form), "List4");

    s.user.focus(s.form.List1);
    // The same key reaches List4 while List1 has the focus, so this swap must not pull the focus
    // away from where the user is.
    type(s.user, s.form.List4, 'w');
    EXPECT_EQ(focusedName(s.form), "List1") << "a list that had no focus takes none";
}
