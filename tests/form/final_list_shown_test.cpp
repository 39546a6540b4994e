// List4 and List6 stand at one place and one of them shows: whatever shows
// one of them hides the other, so the box on view is the one the commands use.

#include "tests/form/playlists_fixture.h"

using namespace mubo;
using namespace mubo::test;

namespace {

struct Shown : Playlists {
    Shown() : Playlists{"/m/Alpha - One.mp3", "/m/Beta - Two.mp3"} {}

    // List6 in use with the entries given, as after the move key.
    void useList6(const Texts& texts)
    {
        fill(form.List4, texts);
        user.focus(form.List4);
        type(user, form.List4, 'w');
        ASSERT_TRUE(form.List6.visible());
    }
    void popupChoice(ListBox& list, const std::string& item)
    {
        dialogs.popupChoices.push_back(item);
        user.press(list, MouseButton::Right);
    }
};

void expectShownAlone(const Shown& s, const ListBox& shown)
{
    const ListBox& other = &shown == &s.form.List4 ? s.form.List6 : s.form.List4;
    EXPECT_TRUE(shown.visible()) << shown.name();
    EXPECT_FALSE(other.visible()) << other.name();
}

} // namespace

TEST(FinalListShown, ARedisplayWhileList6HoldsEntriesShowsList6InsteadOfList4)
{
    Shown s;
    fill(s.form.List4, {" Two", " One"});
    s.popupChoice(s.form.List4, "sort"); // List4 sorted and shown, List6 keeps the old order
    ASSERT_EQ(s.form.List6.count(), 2);
    s.user.click(s.form.Scan); // only loads the song list, and displays it again
    expectShownAlone(s, s.form.List6);
    EXPECT_EQ(entries(s.form.activeFinalList()), (Texts{" Two", " One"}));
}

TEST(FinalListShown, TheColourEditorShowsItsSamplesInList4AloneAfterTheHelpClosedOverThePreferences)
{
    Shown s;
    s.useList6({" One"});
    s.user.click(s.form.mubo); // the help remembers List6
    s.dialogs.answers.push_back(Answer::Yes);
    s.user.click(s.form.Preferences);
    s.user.click(s.form.Command19); // the help closes below the preferences panel, showing List6
    s.user.click(s.form.Check6);
    s.user.click(s.form.Command5);
    ASSERT_TRUE(s.form.colourEditing);
    expectShownAlone(s, s.form.List4);
    EXPECT_EQ(s.form.activeFinalList().text(1), "This is the Final Playlist");
}

TEST(FinalListShown, ClosingTheCopyPanelShowsList4AloneAfterTheHelpClosedOverIt)
{
    Shown s;
    s.useList6({" One"});
    s.popupChoice(s.form.List1, "cop");
    ASSERT_TRUE(s.form.Frame4.visible());
    s.user.click(s.form.mubo);
    s.user.click(s.form.Command19); // shows List6 below the copy panel
    s.user.click(s.form.Command7);
    expectShownAlone(s, s.form.List4);
}

TEST(FinalListShown, CancellingThePreferencesOpenedOverTheHelpShowsList4Alone)
{
    Shown s;
    s.useList6({" One"});
    s.user.click(s.form.mubo);
    s.dialogs.answers.push_back(Answer::Yes);
    s.user.click(s.form.Preferences);
    s.user.click(s.form.Command19);
    s.user.click(s.form.Command16);
    expectShownAlone(s, s.form.List4);
}

// ---- commands beside a panel that covers both boxes ---------------------------

namespace {

struct Beside : Shown {
    // A shuffle shows List6 with both boxes alike; then the rows are selected
    // and the final buttons opened, which stay showing beside a panel.
    void shuffledAndSelected(const Texts& texts, std::initializer_list<int> rows)
    {
        fill(form.List4, texts);
        popupChoice(form.List4, "Shuffle");
        ASSERT_TRUE(form.List6.visible());
        select(user, form.List6, rows);
        user.click(form.Picture3);
    }
    std::string playlist(const std::string& name) const { return joinPath(root.path(), name); }
};

struct Panel {
    const char* name;
    void (*open)(Beside&);
};
const Panel kPanels[] = {
    {"drive panel", [](Beside& s) { s.user.click(s.form.sodf); }},
    {"copy panel", [](Beside& s) { s.user.click(s.form.cop); }},
    {"preferences",
     [](Beside& s) {
         s.dialogs.answers.push_back(Answer::Yes); // enter although the final playlist is not saved
         s.user.click(s.form.Preferences);
     }},
};

} // namespace

TEST(FinalListShown, RemoveBesideAPanelRemovesTheRowsSelectedInTheListItCovers)
{
    for (const Panel& p : kPanels) {
        SCOPED_TRACE(p.name);
        Beside s;
        s.shuffledAndSelected({"a", "b", "c", "d"}, {0, 2}); // List6: a, c, b, d
        p.open(s);
        ASSERT_FALSE(s.form.List4.visible() || s.form.List6.visible());
        ASSERT_TRUE(s.form.Command12.visible());
        s.user.click(s.form.Command12);
        EXPECT_EQ(entries(s.form.List6), (Texts{"c", "d"}));
        EXPECT_EQ(entries(s.form.List4), (Texts{"c", "d"})) << "rebuilt from List6";
    }
}

TEST(FinalListShown, RemoveAllBesideTheDrivePanelEmptiesTheListItCoversAndOkayShowsNoneOfIt)
{
    Beside s;
    s.shuffledAndSelected({"a", "b"}, {});
    s.user.click(s.form.sodf);
    s.user.click(s.form.Command11);
    EXPECT_EQ(s.form.List6.count(), 0);
    EXPECT_EQ(s.form.List4.count(), 0);
    s.user.click(s.form.Command17); // Okay, with no drive ticked
    expectShownAlone(s, s.form.List4);
    EXPECT_EQ(s.form.activeFinalList().count(), 0);
}

TEST(FinalListShown, APlaylistOpenedBesideTheDrivePanelIsShownAfterOkay)
{
    Beside s;
    s.shuffledAndSelected({" One", " Two"}, {});
    s.user.click(s.form.sodf);
    writeBytes(s.playlist("p.m3u"), crlf({"/m/Beta - Two.mp3"}));
    s.dialogs.files.push_back(s.playlist("p.m3u"));
    s.user.click(s.form.open);
    EXPECT_EQ(entries(s.form.List6), Texts{" Two"});
    s.user.click(s.form.Command17);
    expectShownAlone(s, s.form.List6);
    EXPECT_EQ(entries(s.form.List6), Texts{" Two"});
}

TEST(FinalListShown, SaveBesideAPanelWritesTheOrderOfTheListItCovers)
{
    for (const Panel& p : kPanels) {
        SCOPED_TRACE(p.name);
        Beside s;
        fill(s.form.List4, {" One", " Two"});
        s.user.focus(s.form.List4);
        focusEntry(s.user, s.form.List4, 0);
        type(s.user, s.form.List4, 'q');
        focusEntry(s.user, s.form.List4, 1);
        type(s.user, s.form.List4, 'w'); // List6: Two, One; List4 keeps One, Two
        ASSERT_EQ(entries(s.form.List6), (Texts{" Two", " One"}));
        p.open(s);
        s.dialogs.answers.push_back(Answer::No);
        s.dialogs.files.push_back(s.playlist("moved.m3u"));
        s.user.click(s.form.save);
        EXPECT_EQ(readBytes(s.playlist("moved.m3u")), crlf({"/m/Beta - Two.mp3", "/m/Alpha - One.mp3"}));
    }
}
