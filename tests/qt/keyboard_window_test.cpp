// The real window from the keyboard alone: a letter reaches an artist or a
// folder, the menu key opens a list's popup at its focused entry, and the
// focus stays where the user works.

#include "platform/qt/list_box_view.h"
#include "platform/qt/qt_dialogs.h"
#include "tests/qt/artists_fixture.h"
#include "tests/qt/dialog_user.h"

#include <QAccessible>
#include <QMenu>

using namespace mubo;
using namespace mubo::test;
using mubo::qt::ListBoxView;

TEST(QtKeyboard, ALetterInTheArtistListReachesTheArtistAndSpaceTicksIt)
{
    QtRun run;
    startWithArtists(run);
    ListBoxView* artists = focusList(run, "List2");
    // The same letter pressed again goes on to the next entry that begins with it: two presses end
    // on BEATLES in row 2, past BAND in row 1.
    QTest::keyClick(artists, Qt::Key_B);
    QTest::keyClick(artists, Qt::Key_B);
    run.settle();
    EXPECT_EQ(run.form.List2.currentText(), "BEATLES");
    EXPECT_EQ(artists->snapshot().focusRow, 2);
    QTest::keyClick(artists, Qt::Key_Space);
    run.settle();
    EXPECT_TRUE(run.form.List2.ticked(2));
    // Ticking the artist is what brings the songs into List1, here a single one.
    EXPECT_EQ(run.form.List1.count(), 1);
}

TEST(QtKeyboard, TheMenuKeyAndShiftF10OpenTheFocusedListsPopup)
{
    QtRun run;
    startWithArtists(run);
    run.form.List4.addItem("a");
    run.settle();
    QTest::keyClick(focusList(run, "List2"), Qt::Key_Menu);
    QTest::keyClick(focusList(run, "List4"), Qt::Key_F10, Qt::ShiftModifier);
    QTest::keyClick(focusList(run, "List1"), Qt::Key_F10); // F10 alone is no menu key
    run.settle();
    // The whole vector is compared, so it also proves the order and that F10 alone opened no third
    // popup.
    EXPECT_EQ(run.dialogs.popups, (std::vector<std::string>{"pop3", "pop"}));
}

TEST(QtKeyboard, APopupAskedForByKeyOpensAtThePlaceGiven)
{
    QWidget owner;
    owner.resize(300, 300);
    owner.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&owner, kPatienceMs));
    MenuItem menu("pop3", "Pop3"), item("sel", "&Select all");
    menu.add(item);
    QPoint shownAt;
    // popup() returns only when the menu is closed, so this has to be ready beforehand. It returns
    // false until a popup is on screen, to be called again, and true once it has noted the place
    // and closed it.
    User closing([&] {
        QWidget* popup = QApplication::activePopupWidget();
        if (!popup) return false;
        shownAt = popup->pos();
        popup->close();
        return true;
    });
    QtDialogs dialogs;
    // popup() takes no position. The place reaches it through this object, which therefore has to
    // be alive during the call.
    const qt::PopupPlace place(owner.mapToGlobal(QPoint(40, 60)));
    dialogs.popup(menu);
    EXPECT_EQ(shownAt, owner.mapToGlobal(QPoint(40, 60)));
}

TEST(QtKeyboard, ALetterInAFolderListMarksTheFolderBeginningWithIt)
{
    QtRun run;
    const std::string root = run.drive();
    for (const char* f : {"Alpha", "Beta", "Gamma"}) std::filesystem::create_directories(root + "/" + f);
    startWithArtists(run);
    run.form.Frame4.setVisible(true);
    ASSERT_TRUE(run.form.Dir2.setPath(root));
    run.settle();
    QWidget* folders = run.widget("Dir2");
    run.focus(folders);
    QTest::keyClick(folders, Qt::Key_G);
    run.settle();
    // rows() holds full paths, while the accessible name checked below is the folder's own name.
    EXPECT_EQ(run.form.Dir2.rows()[static_cast<std::size_t>(run.form.Dir2.markedRow())], root + "/Gamma");
    QAccessibleInterface* marked = QAccessible::queryAccessibleInterface(folders)->focusChild();
    ASSERT_NE(marked, nullptr) << "a screen reader is told which folder is marked";
    EXPECT_EQ(marked->text(QAccessible::Name).toStdString(), "Gamma");
    // Up moves the mark from Gamma to Beta in the row above, and Return opens the marked folder,
    // so the path goes from the root to Beta.
    QTest::keyClick(folders, Qt::Key_Up);
    QTest::keyClick(folders, Qt::Key_Return);
    EXPECT_EQ(run.form.Dir2.path(), root + "/Beta");
}

TEST(QtKeyboard, EveryKeyCommandLeavesTheFocusInTheListWorkedIn)
{
    QtRun run;
    startWithArtists(run);
    // The tick fills List1 with the artist's songs, and the loop fills List4, so the keys below
    // have entries to work on.
    run.form.List2.setTicked(0, true);
    for (const char* t : {"a", "b", "c"}) run.form.List4.addItem(t);
    // Buttons that stand after the lists in the tab order, where a hidden list's focus would go.
    run.form.Picture1.userClick();
    run.form.Picture3.userClick();
    run.settle();
    struct Case {
        const char* list;
        Qt::Key key;
        const char* focusAfter;
    };
    // The cases are one sequence on one window, not independent checks: each starts from the
    // entries, selection and visible list that the one before has left. Moving or removing a row
    // can change what later ones do.
    const Case cases[] = {
        {"List1", Qt::Key_Down, "List1"},   {"List1", Qt::Key_Z, "List1"},     {"List1", Qt::Key_C, "List1"},
        {"List1", Qt::Key_V, "List1"},      {"List1", Qt::Key_Return, "List1"}, {"List1", Qt::Key_Space, "List1"},
        {"List1", Qt::Key_Escape, "List1"}, {"List4", Qt::Key_Down, "List4"},  {"List4", Qt::Key_Q, "List4"},
        {"List4", Qt::Key_Down, "List4"},   {"List4", Qt::Key_W, "List6"},     {"List6", Qt::Key_Z, "List6"},
        {"List6", Qt::Key_Return, "List6"}, {"List6", Qt::Key_X, "List6"},     {"List6", Qt::Key_W, "List6"},
    };
    for (const Case& c : cases) {
        auto* list = run.widget<ListBoxView>(c.list);
        // The focus is set only when the list does not have it already, so a case normally goes on
        // with the focus its predecessor left. After W in List4, for example, List6 should have it
        // without help.
        if (!list->hasFocus()) focusList(run, c.list);
        QTest::keyClick(list, c.key);
        run.settle();
        QWidget* now = QApplication::focusWidget();
        EXPECT_EQ(now ? now->objectName().toStdString() : "nothing", c.focusAfter) << c.list << " " << c.key;
        // The form keeps its own record of the focused control, which has to agree with Qt's focus
        // widget.
        EXPECT_EQ(run.form.focused()->name(), c.focusAfter);
    }
    // None of the keys, Return included, may have started an outside program.
    EXPECT_TRUE(run.launcher.launched.empty());
}

TEST(QtKeyboard, APanelOpenedFromTheKeyboardHasTheFocusAndGivesItBack)
{
    QtRun run;
    startWithArtists(run);
    focusList(run, "List1");
    // The shortcut is sent to the main window while List1 has the focus. List1 is thus the place
    // to return to when the panel closes.
    QTest::keyClick(run.mainWindow(), Qt::Key_P, Qt::ControlModifier);
    run.settle();
    ASSERT_TRUE(run.widget("Frame1")->isVisible());
    EXPECT_EQ(QApplication::focusWidget(), run.widget("Check3"));
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    EXPECT_EQ(QApplication::focusWidget(), run.widget("Option4")) << "Tab goes on inside the panel";
    auto* cancel = run.widget("Command16");
    QTest::mouseClick(cancel, Qt::LeftButton, {}, cancel->rect().center());
    run.settle();
    EXPECT_EQ(QApplication::focusWidget(), run.widget("List1"));
}

TEST(QtKeyboard, TheColourEditorTakesTheFocusAndGivesItBack)
{
    QtRun run;
    startWithArtists(run);
    focusList(run, "List1");
    QTest::keyClick(run.mainWindow(), Qt::Key_P, Qt::ControlModifier);
    run.settle();
    // Check6 has to be ticked before Command5 is pressed: with it, accepting the preferences goes
    // on to the colour editor instead of straight back to the lists.
    QTest::keyClick(run.widget("Check6"), Qt::Key_Space);
    QTest::mouseClick(run.widget("Command5"), Qt::LeftButton, {}, QPoint(5, 5));
    run.settle();
    ASSERT_TRUE(run.form.colourEditing);
    EXPECT_EQ(QApplication::focusWidget(), run.widget("Check1")) << "the editor's first control, not the hidden Accept";
    auto* accept = run.widget("accept");
    QTest::mouseClick(accept, Qt::LeftButton, {}, accept->rect().center());
    run.settle();
    // The focus has passed through two panels by now, yet it returns to the list that had it
    // before the first one opened, not to a control of the closed preferences.
    EXPECT_EQ(QApplication::focusWidget(), run.widget("List1"));
}
