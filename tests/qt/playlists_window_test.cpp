/*
 * Drives the main window with mouse presses and shortcut keys, and checks which of List4 and List6
 * shows the final list, what rows they hold and what Save writes. Each test has its own QtRun,
 * whose files must be written before it starts. Dialogs are scripted: files, answers and popup
 * choices are queued before the action that asks for them. After an action the run is settled, so
 * that the widgets have caught up with the form before they are read.
 */
#include "platform/qt/list_box_view.h"
#include "tests/qt/qt_fixture.h"

using namespace mubo;
using namespace mubo::test;
using mubo::qt::ListBoxView;

namespace {

QPoint rowCentre(const ListBoxView* view, int row) { return view->visualRect(view->model()->index(row, 0)).center(); }

// A click on the button or picture of that name, as the user gives it.
void click(QtRun& run, const char* name)
{
    QWidget* w = run.widget(name);
    // A hidden button could not be clicked by a user. A failure here leaves only this function, so
    // the calling test goes on and may report more.
    ASSERT_TRUE(w->isVisible()) << name;
    QTest::mouseClick(w, Qt::LeftButton, {}, w->rect().center());
    run.settle();
}

void startWithFinalList(QtRun& run, std::initializer_list<const char*> texts)
{
    run.drive();
    run.writeFile("mubo.ini", SettingsFile().blackOnWhite().bytes());
    run.writeFile("mubo.kel", songRecord("/m/Band - Intro.mp3", "Band", "Don't know!", " Intro.mp3"));
    run.start();
    // The entries go straight into the list, so names such as "a" need no song behind them. Only "
    // Intro" matches the record written above, which matters to tests that open or save a
    // playlist.
    for (const char* t : texts) run.form.List4.addItem(t);
    run.settle();
}

// The help's Ok, as the user clicks it; the final list it shows is List4, holding the rows.
void closeTheHelpShowingList4(QtRun& run, const std::vector<std::string>& rows)
{
    click(run, "Command19");
    auto* list4 = run.widget<ListBoxView>("List4");
    ASSERT_TRUE(list4->isVisible());
    EXPECT_FALSE(run.widget("List6")->isVisible());
    EXPECT_EQ(rowsOf(list4), rows);
}

} // namespace

TEST(QtPlaylists, KeysMoveAnEntryOfTheFinalListAndShowList6)
{
    QtRun run;
    startWithFinalList(run, {"a", "b", "c", "d"});
    run.activate();
    auto* list4 = run.widget<ListBoxView>("List4");
    auto* list6 = run.widget<ListBoxView>("List6");
    QTest::mouseClick(list4->viewport(), Qt::LeftButton, {}, rowCentre(list4, 0));
    run.settle();
    // The keys below act on the list the user is in, so the click must really have given it the
    // focus.
    ASSERT_EQ(QApplication::focusWidget(), list4);
    // Q picks up the focused entry and W puts it down where the focus has moved to. Two Downs take
    // "a" from row 0 to row 2, giving b, c, a, d.
    QTest::keyClick(list4, Qt::Key_Q);
    QTest::keyClick(list4, Qt::Key_Down);
    QTest::keyClick(list4, Qt::Key_Down);
    QTest::keyClick(list4, Qt::Key_W);
    run.settle();
    EXPECT_TRUE(list6->isVisible());
    EXPECT_FALSE(list4->isVisible());
    EXPECT_EQ(rowsOf(list6), (std::vector<std::string>{"b", "c", "a", "d"}));
    // The move is made in List6 alone, and the hidden List4 keeps the order it had.
    EXPECT_EQ(rowsOf(list4), (std::vector<std::string>{"a", "b", "c", "d"}));
    EXPECT_EQ(list6->geometry().topLeft(), list4->geometry().topLeft()) << "in List4's place";
}

TEST(QtPlaylists, ARightPressOnTheFinalListAsksForItsPopup)
{
    QtRun run;
    startWithFinalList(run, {"a", "b"});
    auto* list4 = run.widget<ListBoxView>("List4");
    QTest::mouseClick(list4->viewport(), Qt::RightButton, {}, rowCentre(list4, 1));
    run.settle();
    EXPECT_EQ(run.dialogs.popups, (std::vector<std::string>{"pop"}));
    // The right press asks for the popup without selecting the row under it.
    EXPECT_EQ(run.form.List4.selCount(), 0);
    QTest::mouseClick(list4->viewport(), Qt::LeftButton, {}, rowCentre(list4, 1));
    run.settle();
    // Still the one popup from before: a left press on the same row asks for none.
    EXPECT_EQ(run.dialogs.popups.size(), 1u);
}

TEST(QtPlaylists, ASortShowsList4AgainInOrder)
{
    QtRun run;
    startWithFinalList(run, {"b", "A", "c"});
    run.form.shuffleFinalList();
    run.settle();
    // The shuffle leaves List6 as the list shown, so the sort below has to switch back to List4 as
    // well as order it.
    EXPECT_TRUE(run.widget("List6")->isVisible());
    run.form.sortFinalList();
    run.settle();
    auto* list4 = run.widget<ListBoxView>("List4");
    EXPECT_TRUE(list4->isVisible());
    EXPECT_FALSE(run.widget("List6")->isVisible());
    EXPECT_EQ(rowsOf(list4), (std::vector<std::string>{"A", "b", "c"}));
}

TEST(QtPlaylists, APlaylistOpenedAndSavedUnderTheHelpIsTheOneShownAfterIt)
{
    QtRun run;
    startWithFinalList(run, {"built"});
    run.activate();
    QTest::keyClick(run.mainWindow(), Qt::Key_Y, Qt::ControlModifier);
    run.settle();
    ASSERT_TRUE(run.form.Frame2.visible());
    const std::string opened = run.root.path() + "/opened.m3u", saved = run.root.path() + "/saved.m3u";
    writeBytes(opened, "/m/Band - Intro.mp3\r\n");
    // The files are taken in order, the first by Open and the second by Save, so the two shortcuts
    // below may not change places.
    run.dialogs.files = {opened, saved};
    run.dialogs.answers = {Answer::No};
    QTest::keyClick(run.mainWindow(), Qt::Key_O, Qt::ControlModifier);
    run.settle();
    QTest::keyClick(run.mainWindow(), Qt::Key_A, Qt::ControlModifier);
    run.settle();
    // What was opened is written back byte for byte, line ending included, and "built" is gone
    // from the list.
    EXPECT_EQ(readBytes(saved), "/m/Band - Intro.mp3\r\n");
    closeTheHelpShowingList4(run, {" Intro"});
}

TEST(QtPlaylists, LargeUnderTheHelpKeepsTheFinalListItsOkShows)
{
    QtRun run;
    startWithFinalList(run, {" Intro"});
    run.activate();
    QTest::keyClick(run.mainWindow(), Qt::Key_Y, Qt::ControlModifier); // the help
    run.settle();
    // Large is given while the help still covers the lists, and the final list has to come through
    // it unchanged.
    QTest::keyClick(run.mainWindow(), Qt::Key_L, Qt::ControlModifier); // View > Large
    run.settle();
    closeTheHelpShowingList4(run, {" Intro"});
}

TEST(QtPlaylists, OpenAndSaveUnderTheDrivePanelOfferNoPictureButtonBesideIt)
{
    QtRun run;
    startWithFinalList(run, {});
    run.activate();
    QTest::keyClick(run.mainWindow(), Qt::Key_E, Qt::ControlModifier);
    run.settle();
    ASSERT_TRUE(run.widget("Frame5")->isVisible());
    const std::string opened = run.root.path() + "/opened.m3u";
    writeBytes(opened, "/m/Band - Intro.mp3\r\n");
    run.dialogs.files = {opened};
    QTest::keyClick(run.mainWindow(), Qt::Key_O, Qt::ControlModifier);
    run.settle();
    // Opening a playlist must not bring these buttons back while the drive panel is up, even
    // though the playlist itself is taken in.
    for (const char* name : {"Picture1", "Picture2", "Picture3", "Picture7"})
        EXPECT_FALSE(run.widget(name)->isVisible()) << name;
    run.dialogs.answers = {Answer::No};
    run.dialogs.files = {std::nullopt}; // a cancelled Save closes the final group, and shows no opener here either
    QTest::keyClick(run.mainWindow(), Qt::Key_A, Qt::ControlModifier);
    run.settle();
    EXPECT_FALSE(run.widget("Picture3")->isVisible());
    click(run, "Command18");
    // Closing the panel brings back the openers that were held back, and the playlist opened under
    // it is still in List4 after the cancelled Save.
    for (const char* name : {"Picture1", "Picture2", "Picture3"}) EXPECT_TRUE(run.widget(name)->isVisible()) << name;
    EXPECT_EQ(rowsOf(run.widget<ListBoxView>("List4")), (std::vector<std::string>{" Intro"}));
}

// The final buttons left showing beside the drive panel work on List6 when it
// was the list shown as the panel opened.
TEST(QtPlaylists, RemoveBesideTheDrivePanelRemovesTheRowsSelectedInList6)
{
    QtRun run;
    startWithFinalList(run, {"a", "b", "c", "d"});
    run.activate();
    auto* list4 = run.widget<ListBoxView>("List4");
    // The choice is queued first because the right press below asks for the popup and acts on its
    // answer at once.
    run.dialogs.popupChoices.push_back("Shuffle");
    QTest::mouseClick(list4->viewport(), Qt::RightButton, {}, rowCentre(list4, 0));
    run.settle();
    auto* list6 = run.widget<ListBoxView>("List6");
    ASSERT_TRUE(list6->isVisible());
    // The test depends on this exact result of the shuffle: rows 1 and 3, clicked next, are "c"
    // and "d" only in this order.
    ASSERT_EQ(rowsOf(list6), (std::vector<std::string>{"a", "c", "b", "d"}));
    for (int row : {1, 3}) QTest::mouseClick(list6->viewport(), Qt::LeftButton, {}, rowCentre(list6, row));
    run.settle();
    click(run, "Picture3"); // the final buttons
    QTest::keyClick(run.mainWindow(), Qt::Key_E, Qt::ControlModifier);
    run.settle();
    ASSERT_TRUE(run.widget("Frame5")->isVisible());
    click(run, "Command12"); // Remove
    click(run, "Command18"); // Cancel shows List4, rebuilt from List6
    ASSERT_TRUE(list4->isVisible());
    // With "c" and "d" removed, "a" and "b" remain. Both lists must agree, since List4 would still
    // hold the removed rows if it were shown without being rebuilt.
    EXPECT_EQ(rowsOf(list4), (std::vector<std::string>{"a", "b"}));
    EXPECT_EQ(run.form.List6.texts(), (std::vector<std::string>{"a", "b"}));
}

TEST(QtPlaylists, SaveBesideTheCopyPanelWritesTheOrderTheKeysMade)
{
    QtRun run;
    run.drive();
    run.writeFile("mubo.ini", SettingsFile().blackOnWhite().bytes());
    // Two songs of the same band, so that ticking one entry of List2 is enough to list both in
    // List1.
    run.writeFile("mubo.kel", songRecord("/m/Band - One.mp3", "Band", "Don't know!", " One.mp3") +
                                  songRecord("/m/Band - Two.mp3", "Band", "Don't know!", " Two.mp3"));
    run.start();
    run.activate();
    auto* list2 = run.widget<ListBoxView>("List2");
    auto* list1 = run.widget<ListBoxView>("List1");
    auto* list4 = run.widget<ListBoxView>("List4");
    QTest::mouseClick(list2->viewport(), Qt::LeftButton, {}, rowCentre(list2, 0));
    QTest::keyClick(list2, Qt::Key_Space); // ticks BAND
    run.settle();
    ASSERT_EQ(rowsOf(list1), (std::vector<std::string>{" One", " Two"}));
    for (int row : {0, 1}) { // a double-click: the first press, then the second
        QTest::mouseClick(list1->viewport(), Qt::LeftButton, {}, rowCentre(list1, row));
        QTest::mouseDClick(list1->viewport(), Qt::LeftButton, {}, rowCentre(list1, row));
    }
    run.settle();
    // The order of the double-clicks is the order of the final list, the starting point for the
    // move below.
    ASSERT_EQ(rowsOf(list4), (std::vector<std::string>{" One", " Two"}));
    QTest::mouseClick(list4->viewport(), Qt::LeftButton, {}, rowCentre(list4, 0));
    QTest::keyClick(list4, Qt::Key_Q);
    // One Down between Q and W takes " One" from row 0 to row 1, so List6 has " Two" first while
    // List4 was built the other way round.
    QTest::keyClick(list4, Qt::Key_Down);
    QTest::keyClick(list4, Qt::Key_W);
    run.settle();
    ASSERT_EQ(rowsOf(run.widget<ListBoxView>("List6")), (std::vector<std::string>{" Two", " One"}));
    // This choice from List1's popup opens the copy panel, Frame4, beside which the save is then
    // made.
    run.dialogs.popupChoices.push_back("cop");
    QTest::mouseClick(list1->viewport(), Qt::RightButton, {}, rowCentre(list1, 0));
    run.settle();
    ASSERT_TRUE(run.widget("Frame4")->isVisible());
    const std::string saved = run.root.path() + "/moved.m3u";
    run.dialogs.answers = {Answer::No};
    run.dialogs.files = {saved};
    QTest::keyClick(run.mainWindow(), Qt::Key_A, Qt::ControlModifier);
    run.settle();
    // The path of Two comes first, so Save followed List6. Writing List4's order would have put
    // One first.
    EXPECT_EQ(readBytes(saved), "/m/Band - Two.mp3\r\n/m/Band - One.mp3\r\n");
}
