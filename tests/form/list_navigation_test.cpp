// Reaching entries from the keyboard: a typed letter in the lists whose
// letters are no commands, Space before any entry has the focus, and the
// menu key that opens a list's popup.

#include "tests/form/playlists_fixture.h"

using namespace mubo;
using namespace mubo::test;

namespace {

struct Navigation : Playlists {
    Navigation()
        : Playlists({"/m/ABBA - Gold - Waterloo.mp3", "/m/Band - Live - Intro.mp3", "/m/Beatles - Red - Help.mp3",
                     "/m/Beatles - Red - Yesterday.mp3"})
    {
    }
};

} // namespace

TEST(ListNavigation, ALetterInTheArtistListFocusesTheNextArtistBeginningWithItAndTicksNothing)
{
    Navigation s;
    ASSERT_EQ(entries(s.form.List2), (Texts{"ABBA", "BAND", "BEATLES"}));
    s.user.focus(s.form.List2);
    type(s.user, s.form.List2, 'b');
    EXPECT_EQ(s.form.List2.currentText(), "BAND");
    type(s.user, s.form.List2, 'b');
    EXPECT_EQ(s.form.List2.currentText(), "BEATLES");
    type(s.user, s.form.List2, 'b');
    EXPECT_EQ(s.form.List2.currentText(), "BAND") << "past the last it starts again from the top";
    type(s.user, s.form.List2, 'q');
    EXPECT_EQ(s.form.List2.currentText(), "BAND") << "no artist begins with q";
    EXPECT_FALSE(s.form.List2.anyTicked());
    EXPECT_EQ(s.form.List1.count(), 0);
    s.user.key(s.form.List2, key::Space, ' ');
    EXPECT_EQ(s.ticked(), Texts{"BAND"}) << "Space then ticks the artist reached";
    EXPECT_EQ(entries(s.form.List1), Texts{" Intro"});
}

TEST(ListNavigation, LettersInThePlaylistsAreCommandsAndMoveNoFocus)
{
    Navigation s;
    for (ListBox* list : {&s.form.List1, &s.form.List4, &s.form.List6}) {
        fill(*list, {"alpha", "beta", "gamma"});
        focusEntry(s.user, *list, 0);
        for (char c : {'b', 'g', 'd', 'Z'}) type(s.user, *list, c);
        EXPECT_EQ(list->listIndex(), 0) << list->name();
    }
}

TEST(ListNavigation, SpaceBeforeAnyEntryHasTheFocusReachesTheFirst)
{
    Navigation s;
    s.user.focus(s.form.List2);
    s.user.key(s.form.List2, key::Space, ' ');
    EXPECT_EQ(s.ticked(), Texts{"ABBA"});
    s.tick("BEATLES");
    ASSERT_EQ(entries(s.form.List1), (Texts{" Waterloo", " Help", " Yesterday"}));
    ASSERT_EQ(s.form.List1.listIndex(), -1);
    s.user.focus(s.form.List1);
    s.user.key(s.form.List1, key::Space, ' ');
    EXPECT_EQ(entries(s.form.List4), Texts{" Waterloo"}) << "the first song, not an empty entry";
    EXPECT_EQ(s.form.List1.selCount(), 0);
}

TEST(ListNavigation, TheMenuKeyOpensTheFocusedListsPopup)
{
    Navigation s;
    s.tick("ABBA");
    fill(s.form.List4, {"a"});
    fill(s.form.List6, {"a"});
    const std::pair<ListBox*, const char*> cases[] = {
        {&s.form.List2, "pop3"}, {&s.form.List1, "popy"}, {&s.form.List4, "pop"}, {&s.form.List6, "pop"}};
    for (auto [list, popup] : cases) {
        s.dialogs.popups.clear();
        s.user.focus(*list);
        list->userMenuKey();
        EXPECT_EQ(s.dialogs.popups, Texts{popup}) << list->name();
    }
}

TEST(ListNavigation, ALetterInTheDriveListsAndFolderListsMovesToWhatBeginsWithIt)
{
    Navigation s;
    s.drive();
    TestDrive& d = s.drive();
    d.folder("Alpha").folder("Beta").folder("bravo").folder("Charlie");
    s.user.click(s.form.sodf);
    ASSERT_GE(s.form.List7.count(), 2);
    s.user.focus(s.form.List7);
    // "/home: Hard Drive" here, "D: Hard Drive" on Windows.
    type(s.user, s.form.List7, s.form.List7.text(0)[0]);
    EXPECT_EQ(s.form.List7.listIndex(), 0);
    type(s.user, s.form.List7, s.form.List7.text(1)[0]);
    EXPECT_EQ(s.form.List7.listIndex(), 1);
    EXPECT_FALSE(s.form.List7.anyTicked());
    s.user.click(s.form.Command18);

    FolderList& folders = s.form.Dir2;
    ASSERT_TRUE(folders.setPath(d.root()));
    const auto rowNamed = [&](const std::string& name) {
        for (std::size_t i = 0; i < folders.rows().size(); ++i)
            if (folders.rows()[i] == d.path(name)) return static_cast<int>(i);
        return -2;
    };
    folders.userKey('B', 'b');
    EXPECT_EQ(folders.markedRow(), rowNamed("Beta"));
    folders.userKey('B', 'B');
    EXPECT_EQ(folders.markedRow(), rowNamed("bravo"));
    folders.userKey('C', 'c');
    EXPECT_EQ(folders.markedRow(), rowNamed("Charlie"));
    folders.userKey(key::Up); // the folders stand in byte order: Alpha, Beta, Charlie, bravo
    EXPECT_EQ(folders.markedRow(), rowNamed("Beta"));
    folders.userKey(key::Enter, 13);
    EXPECT_EQ(folders.path(), d.path("Beta")) << "Enter opens the marked folder";
}
