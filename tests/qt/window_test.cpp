/*
 * Plays the user on the real window: mouse and key events go to Qt's widgets, the form behind them
 * reacts, and the checks compare the form's values with what the widgets show or paint. Each test
 * builds a QtRun of its own, so no folder, setting or window state passes from one to the next.
 * Drives and files have to be in place before the program starts, and most tests begin from the
 * same stored song list. After an action, settle() has to run before a check, since queued events
 * and the redraw carry a change between form and widget.
 */
#include "platform/qt/control_widgets.h"
#include "platform/qt/list_box_view.h"
#include "tests/qt/qt_fixture.h"

#include <QAction>
#include <QCheckBox>
#include <QRadioButton>
#include <QComboBox>
#include <QFontInfo>
#include <QLabel>
#include <QMainWindow>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QSlider>

using namespace mubo;
using namespace mubo::test;
using mubo::qt::ListBoxView;

namespace {

// The colour painted at a point of a widget.
QColor pixelOf(QWidget* w, QPoint p) { return w->grab().toImage().pixelColor(p); }

// Two artists, and a song whose title has no "." and so no display text.
std::string bandsSongList()
{
    // The first two records spell the artist "Band " and "band". The tests expect both under the
    // one row BAND, so four records give two artists.
    return songRecord("/m/Band - Live - Intro.mp3", "Band ", " Live ", " Intro.mp3") +
           songRecord("/m/Band - Live - Outro.mp3", "band", " Live ", " Outro.mp3") +
           songRecord("/m/Zed - One - Alpha.mp3", "Zed ", " One ", " Alpha.mp3") +
           songRecord("/m/Zed - One - Beta", "Zed ", " One ", " Beta");
}

// A normal start that loads the song list, with distinct colours per list.
void startWithArtists(QtRun& run)
{
    // The drive and both files come before start(), which already expects to find the settings and
    // the songs and returns once the main window is on screen.
    run.drive();
    run.writeFile("mubo.ini", SettingsFile().distinctColours().bytes());
    run.writeFile("mubo.kel", bandsSongList());
    run.start();
}

// A click where a check box or option button takes it: on its indicator.
void clickButton(QtRun& run, const char* name)
{
    // Eight pixels from the left edge, at half height, lies on the indicator and not on the
    // caption. A disabled button gets the click as well and has to refuse it by itself.
    QWidget* w = run.widget(name);
    QTest::mouseClick(w, Qt::LeftButton, {}, QPoint(8, w->height() / 2));
    run.settle();
}

// The point is in the viewport's coordinates, so a click that uses it has to be sent to
// view->viewport(), not to the view.
QPoint rowCentre(const ListBoxView* view, int row) { return view->visualRect(view->model()->index(row, 0)).center(); }

QPoint boxOf(const ListBoxView* view, int row)
{
    // Across, the middle of the tick box: its margin plus half its size. Down, the middle of the
    // row.
    return QPoint(ListBoxView::kBoxMargin + ListBoxView::kBoxSize / 2, rowCentre(view, row).y());
}

} // namespace

// Without a settings file or song list the program takes its first-run path. The test calls
// program.start() itself, because QtRun::start() waits for the main window and would miss the
// splash.
TEST(QtWindow, FirstRunShowsTheSplashThenWelcomeOverPreferences)
{
    QtRun run;
    const std::string drive = run.drive();
    run.program.start();
    run.settle();
    EXPECT_TRUE(run.splashWindow()->isVisible());
    EXPECT_FALSE(run.mainWindow()->isVisible());
    EXPECT_EQ(run.splashWindow()->size(), QSize(194, 141));

    // Nothing is clicked here: the splash gives way to the main window by itself while the wait
    // runs the event loop.
    ASSERT_TRUE(QTest::qWaitFor([&] { return run.mainWindow()->isVisible(); }, kPatienceMs));
    run.settle();
    EXPECT_FALSE(run.splashWindow()->isVisible());

    auto* welcome = run.widget<qt::FramePanel>("Frame2");
    auto* settings = run.widget<qt::FramePanel>("Frame1");
    EXPECT_TRUE(welcome->isVisible());
    EXPECT_EQ(welcome->caption(), "A Warm Welcome to Mubo!");
    EXPECT_TRUE(settings->isVisible());
    EXPECT_EQ(settings->caption(), "Settings");
    for (const char* name : {"List1", "List2", "List4", "List6"}) EXPECT_FALSE(run.widget(name)->isVisible()) << name;
    auto* menuBar = static_cast<QMainWindow*>(run.mainWindow())->menuBar();
    EXPECT_TRUE(menuBar->isVisible());
    // A QMenu is a popup and stays hidden until opened, so whether the bar shows its title is
    // asked of its menuAction().
    for (const char* name : {"Function", "View", "Settings", "help"})
        EXPECT_FALSE(menuBar->findChild<QMenu*>(name)->menuAction()->isVisible()) << name;
    EXPECT_EQ(rowsOf(run.widget<ListBoxView>("List5")), (std::vector<std::string>{drive + ": Hard Drive"}));
    EXPECT_EQ(run.widget<QPushButton>("Command00")->text(), "Yeah, Yeah.....");
    EXPECT_EQ(run.mainWindow()->windowTitle().toStdString(), Form1::kBanner);
}

TEST(QtWindow, TheMainAreaIsBlackAndThePicturesAreDrawn)
{
    QtRun run;
    startWithArtists(run);
    QWidget* area = static_cast<QMainWindow*>(run.mainWindow())->centralWidget();
    EXPECT_EQ(pixelOf(area, QPoint(2, 2)), QColor(0, 0, 0));
    auto* arrow = run.widget<qt::PictureButtonWidget>("Picture2");
    EXPECT_EQ(arrow->picture(), Picture::DownArrow);
    // grab() renders the widget, so these pixels test the painting itself, where picture() above
    // tells no more than which picture is set.
    const QImage shown = arrow->grab().toImage();
    EXPECT_EQ(shown.pixelColor(54, 8), QColor(255, 255, 0)) << "the down arrow's yellow triangle";
    EXPECT_EQ(shown.pixelColor(2, 2), QColor(0, 0, 0));
}

TEST(QtWindow, SecondRunListsTheArtistsInTheStoredColours)
{
    QtRun run;
    startWithArtists(run);
    EXPECT_FALSE(run.splashWindow()->isVisible());

    auto* artists = run.widget<ListBoxView>("List2");
    ASSERT_TRUE(artists->isVisible());
    EXPECT_EQ(rowsOf(artists), (std::vector<std::string>{"BAND", "ZED"}));
    // QFontInfo tells the font that was really matched. The QFont alone would still give the
    // family that was asked for.
    EXPECT_EQ(QFontInfo(artists->font()).family(), "Liberation Serif") << "in place of Times New Roman";
    EXPECT_EQ(QFontInfo(artists->font()).pointSize(), 12);
    struct Case {
        const char* list;
        QColor text, back;
    };
    const Case cases[] = {
        {"List2", QColor(255, 255, 0), QColor(0, 0, 64)},
        {"List1", QColor(255, 255, 255), QColor(0, 128, 0)},
        {"List4", QColor(255, 0, 0), QColor(0, 0, 128)},
    };
    for (const Case& c : cases) {
        auto* view = run.widget<ListBoxView>(c.list);
        EXPECT_EQ(view->palette().color(QPalette::Text), c.text) << c.list;
        EXPECT_EQ(view->palette().color(QPalette::Base), c.back) << c.list;
        // Three pixels in from the bottom right corner there is no row, as the lists hold two
        // entries at most, so the pixel shows the plain background. The palette check alone would
        // not prove that the background is painted.
        const QPoint belowTheRows(view->viewport()->width() - 3, view->viewport()->height() - 3);
        EXPECT_EQ(view->viewport()->grab().toImage().pixelColor(belowTheRows), c.back) << c.list;
    }
}

TEST(QtWindow, TickingAnArtistsBoxFillsTheScratchPlaylist)
{
    QtRun run;
    startWithArtists(run);
    auto* artists = run.widget<ListBoxView>("List2");
    auto* scratch = run.widget<ListBoxView>("List1");

    // A click on the box, left of the name, ticks the row. BAND covers both spellings, so both
    // songs arrive in List1, their titles without ".mp3" but with the leading space of the record.
    QTest::mouseClick(artists->viewport(), Qt::LeftButton, {}, boxOf(artists, 0));
    run.settle();

    EXPECT_TRUE(run.form.List2.ticked(0));
    EXPECT_EQ(run.form.focused(), &run.form.List2);
    EXPECT_EQ(entries(run.form.List1), (std::vector<std::string>{" Intro", " Outro"}));
    EXPECT_EQ(rowsOf(scratch), (std::vector<std::string>{" Intro", " Outro"}));
    const QImage painted = artists->viewport()->grab().toImage();
    // Four pixels left of the box's centre lies on a stroke of the tick mark, which is black.
    EXPECT_EQ(painted.pixelColor(boxOf(artists, 0) + QPoint(-4, 0)), QColor(0, 0, 0)) << "the tick mark";

    // The same click again takes the tick away, and the artist's songs leave the scratch playlist
    // with it.
    QTest::mouseClick(artists->viewport(), Qt::LeftButton, {}, boxOf(artists, 0));
    run.settle();
    EXPECT_FALSE(run.form.List2.ticked(0));
    EXPECT_TRUE(rowsOf(scratch).empty());
}

TEST(QtWindow, AClickOnAnArtistsNameSelectsWithoutTicking)
{
    QtRun run;
    startWithArtists(run);
    auto* artists = run.widget<ListBoxView>("List2");
    // The centre of the row lies well to the right of the box, so the click selects the artist and
    // leaves List1 empty.
    QTest::mouseClick(artists->viewport(), Qt::LeftButton, {}, rowCentre(artists, 1));
    run.settle();
    EXPECT_EQ(run.form.List2.listIndex(), 1);
    EXPECT_FALSE(run.form.List2.anyTicked());
    EXPECT_EQ(run.form.List1.count(), 0);
    EXPECT_EQ(artists->snapshot().focusRow, 1);
    // The flags of a row are bits that can be set together, so Selected is masked out and not
    // compared.
    EXPECT_TRUE(artists->snapshot().flags[1] & qt::ListSnapshot::Selected);
}

TEST(QtWindow, HoverLightsAGroupButtonAndTheBareWindowRestoresIt)
{
    QtRun run;
    startWithArtists(run);
    // The click on Picture1 brings the group buttons into view; Command13 could not be hovered
    // over before that.
    QTest::mouseClick(run.widget("Picture1"), Qt::LeftButton, {}, QPoint(5, 5));
    run.settle();
    auto* selectAll = run.widget<QPushButton>("Command13");
    ASSERT_TRUE(selectAll->isVisible());

    QTest::mouseMove(selectAll, QPoint(10, 5));
    run.settle();
    EXPECT_EQ(run.form.Command13.backColour(), rgb(255, 255, 192));
    // The pixel lies four from the right edge at half height, clear of the caption, so it shows
    // the button's background.
    EXPECT_EQ(pixelOf(selectAll, QPoint(selectAll->width() - 4, selectAll->height() / 2)), QColor(255, 255, 192));

    QWidget* area = static_cast<QMainWindow*>(run.mainWindow())->centralWidget();
    // The colour goes back when the pointer moves over the bare area, so the test moves to a spot
    // near the top right corner.
    QTest::mouseMove(area, QPoint(area->width() - 5, 5));
    run.settle();
    EXPECT_EQ(run.form.Command13.backColour(), rgb(128, 128, 128));
    EXPECT_EQ(pixelOf(selectAll, QPoint(selectAll->width() - 4, selectAll->height() / 2)), QColor(128, 128, 128));
}

TEST(QtWindow, FocusFramesFollowTheKeyboardFocus)
{
    QtRun run;
    startWithArtists(run);
    // Keyboard focus reaches a widget only in an active window, and the frames follow the focus.
    run.activate();
    auto* frame1 = run.widget<qt::ShapeWidget>("Shape1");
    auto* frame2 = run.widget<qt::ShapeWidget>("Shape2");
    auto* artists = run.widget<ListBoxView>("List2");

    artists->setFocus(Qt::TabFocusReason);
    run.settle();
    EXPECT_EQ(run.form.Shape1.borderColour(), rgb(255, 255, 0));
    EXPECT_EQ(run.form.Shape1.borderWidth(), 4);
    EXPECT_EQ(frame1->borderColour(), QColor(255, 255, 0));
    // The frame's line is 4 pixels wide and is drawn around the list: a list whose left edge is at
    // 10 has a frame that starts at 6.
    EXPECT_EQ(frame1->geometry(), artists->geometry().adjusted(-4, -4, 4, 4)) << "just outside the list";

    QTest::keyClick(artists, Qt::Key_Tab);
    run.settle();
    EXPECT_EQ(QApplication::focusWidget(), run.widget("List1")) << "the tab order goes from List2 to List1";
    // Shape1 belongs to List2 and Shape2 to List1. Losing the focus turns a frame from yellow, 4
    // wide, to red, 3 wide.
    EXPECT_EQ(run.form.Shape1.borderColour(), rgb(255, 0, 0));
    EXPECT_EQ(frame1->borderWidth(), 3);
    EXPECT_EQ(frame2->borderColour(), QColor(255, 255, 0));
    EXPECT_EQ(frame2->borderWidth(), 4);
}

TEST(QtWindow, ClickingTheFinalPlaylistShowsItsCountAsTooltip)
{
    QtRun run;
    startWithArtists(run);
    auto* finalList = run.widget<ListBoxView>("List4");
    EXPECT_EQ(finalList->toolTip(), "");
    // The song goes straight into the form's list. settle() then has to run before rowCentre(),
    // since the view has no row 0 to measure until it has taken over the entry.
    run.form.List4.addItem(" Intro");
    run.settle();
    QTest::mouseClick(finalList->viewport(), Qt::LeftButton, {}, rowCentre(finalList, 0));
    run.settle();
    EXPECT_EQ(finalList->toolTip(), "Total Number of songs : 1");
    EXPECT_EQ(run.widget("List1")->toolTip(), "Selecting and right Clicking a File plays it!");
}

TEST(QtWindow, ARightPressOpensThePopupWithoutSelecting)
{
    QtRun run;
    startWithArtists(run);
    auto* artists = run.widget<ListBoxView>("List2");
    const Control* focusBefore = run.form.focused();
    // If List2 had the focus already, finding the focus unchanged after the click would prove
    // nothing.
    ASSERT_NE(focusBefore, &run.form.List2);
    QTest::mouseClick(artists->viewport(), Qt::RightButton, {}, rowCentre(artists, 0));
    run.settle();
    // The scripted dialogs record the popup's name, so no real menu opens that would wait for an
    // answer. A list index of -1 means that no row is selected.
    EXPECT_EQ(run.dialogs.popups, (std::vector<std::string>{"pop3"}));
    EXPECT_EQ(run.form.List2.listIndex(), -1);
    EXPECT_EQ(run.form.focused(), focusBefore);
}

TEST(QtWindow, MenuShortcutsWorkFromAnywhereInTheWindow)
{
    QtRun run;
    startWithArtists(run);
    run.activate();
    // The focus sits in a list, which takes keys itself, so the shortcut has to work past it.
    run.widget("List2")->setFocus();
    QTest::keyClick(run.widget("List2"), Qt::Key_R, Qt::ControlModifier); // Credits
    run.settle();
    EXPECT_TRUE(run.form.Frame3.visible());
    EXPECT_TRUE(run.widget("Frame3")->isVisible());
}

TEST(QtWindow, TheCloseBoxUnloadsTheWindowAndEndsTheProgram)
{
    QtRun run;
    startWithArtists(run);
    run.mainWindow()->close();
    run.settle();
    // Closing the window must reach all three: the form is unloaded, the program stops running and
    // the host is asked to quit. The window is hidden but not deleted, so it can still be queried.
    EXPECT_FALSE(run.form.loaded());
    EXPECT_FALSE(run.program.running());
    EXPECT_TRUE(run.host.quitRequested());
    EXPECT_FALSE(run.mainWindow()->isVisible());
}

TEST(QtWindow, ResizingTheWindowScalesTheControls)
{
    QtRun run;
    startWithArtists(run);
    QWidget* area = static_cast<QMainWindow*>(run.mainWindow())->centralWidget();
    // The state is set to Normal first, so that the window takes the size it is given next; a
    // maximised one has its size set by the screen.
    run.form.setState(WindowState::Normal);
    run.settle();
    run.mainWindow()->resize(700, 500);
    run.settle();
    // The form counts 15 units to a pixel: an area 700 pixels wide has an inner width of 10500.
    EXPECT_DOUBLE_EQ(run.form.innerWidth(), area->width() * 15.0);
    EXPECT_DOUBLE_EQ(run.form.innerHeight(), area->height() * 15.0);
    const QRect artists = run.widget("List2")->geometry();
    // Positions and widths keep their share of the design width, 11724. In an area 700 pixels
    // wide, List2 gets 700 * 3372 / 11724, about 201 pixels, and starts at about 7. The tolerance
    // of 2 allows for rounding.
    EXPECT_NEAR(artists.width(), area->width() * 3372.0 / 11724.0, 2);
    EXPECT_NEAR(artists.left(), area->width() * 120.0 / 11724.0, 2);
}

TEST(QtWindow, TheColourEditorsSliderRecoloursTheChosenList)
{
    QtRun run;
    startWithArtists(run);
    run.activate();
    QMenu* settingsMenu = static_cast<QMainWindow*>(run.mainWindow())->menuBar()->findChild<QMenu*>("Settings");
    settingsMenu->findChild<QAction*>("Preferences")->trigger();
    run.settle();
    // The steps build on one another: Check6 comes before Command5, which opens the colour editor,
    // and the slider shows after that. The assertions between them stop the test where a step
    // fails.
    clickButton(run, "Check6");
    ASSERT_TRUE(run.form.Check6.ticked());
    QTest::mouseClick(run.widget("Command5"), Qt::LeftButton, {}, QPoint(5, 5));
    run.settle();
    ASSERT_TRUE(run.form.colourEditing);
    auto* slider = run.widget<QSlider>("Slider1");
    ASSERT_TRUE(slider->isVisible());
    clickButton(run, "Check1");
    clickButton(run, "Option1");
    ASSERT_TRUE(run.form.Check1.ticked());
    ASSERT_TRUE(run.form.Option1.value());

    // Drag the handle from the left end to the right end.
    slider->setFocus();
    // List2 starts with red already at 255, so without this step the final check would pass with
    // no drag at all. Home also puts the handle at the left end, where the press at x = 4 can grab
    // it.
    QTest::keyClick(slider, Qt::Key_Home);
    run.settle();
    const int y = slider->height() / 2;
    QTest::mousePress(slider, Qt::LeftButton, {}, QPoint(4, y));
    QTest::mouseMove(slider, QPoint(slider->width() / 2, y));
    QTest::mouseMove(slider, QPoint(slider->width() - 2, y));
    QTest::mouseRelease(slider, Qt::LeftButton, {}, QPoint(slider->width() - 2, y));
    run.settle();

    // The release is two pixels short of the edge, but the handle has reached its last position by
    // then, which gives the full 255.
    EXPECT_EQ(run.form.Slider1.value(), 255);
    EXPECT_EQ(red(run.form.List2.foreColour()), 255);
    EXPECT_EQ(run.widget<ListBoxView>("List2")->palette().color(QPalette::Text).red(), 255);
}

TEST(QtWindow, TheShortcutsOfAHiddenMenuDoNothing)
{
    QtRun run;
    run.drive();
    run.start(); // the first run hides every menu
    run.activate();
    run.form.Command00.userClick(); // the welcome closes; the preferences stay
    run.settle();
    // Ctrl+Y would show Frame2, which the click on Command00 has just closed, so a shortcut that
    // still worked would be seen.
    QTest::keyClick(run.mainWindow(), Qt::Key_Y, Qt::ControlModifier);
    run.settle();
    EXPECT_FALSE(run.form.Frame2.visible()) << "What's Mubo! all about is in the hidden help menu";

    // The same key with the menu shown proves that the hidden menu stopped it before, and not a
    // wrong key or a lost focus.
    run.form.help.setVisible(true);
    run.settle();
    QTest::keyClick(run.mainWindow(), Qt::Key_Y, Qt::ControlModifier);
    run.settle();
    EXPECT_TRUE(run.form.Frame2.visible());
}

TEST(QtWindow, TheCompactViewShowsThePlayerAloneInASmallWindow)
{
    QtRun run;
    startWithArtists(run);
    QTest::keyClick(run.mainWindow(), Qt::Key_C, Qt::ControlModifier);
    run.settle();
    ASSERT_EQ(run.form.state(), WindowState::Normal);
    QWidget* player = run.widget("MediaPlayer1");
    EXPECT_TRUE(player->isVisible());
    EXPECT_EQ(player->pos(), QPoint(0, 0));
    const QSize outer = run.mainWindow()->frameGeometry().size();
    // Outer sizes are in the form's units too, 15 to a pixel; one pixel is allowed for rounding.
    EXPECT_NEAR(outer.width(), run.form.outerWidth() / 15, 1);
    EXPECT_NEAR(outer.height(), run.form.outerHeight() / 15, 1);
    QWidget* area = static_cast<QMainWindow*>(run.mainWindow())->centralWidget();
    // childAt() returns the topmost visible child at a point, so this checks the stacking order
    // and not just that the player is visible.
    EXPECT_EQ(area->childAt(5, 5), player) << "the player lies above everything else";
}

TEST(QtWindow, APanelOpenedWhileThePlayerShowsLiesAboveIt)
{
    struct Case {
        const char* panel;
        Qt::Key shortcut;
    };
    for (const Case& c : {Case{"Frame2", Qt::Key_Y}, Case{"Frame1", Qt::Key_P}}) {
        SCOPED_TRACE(c.panel);
        // A new program for each panel, so that the first panel is not still open when the second
        // is tried.
        QtRun run;
        startWithArtists(run);
        run.form.MediaPlayer1.setVisible(true); // where every play in the embedded player leaves it
        run.settle();
        QTest::keyClick(run.mainWindow(), c.shortcut, Qt::ControlModifier);
        run.settle();
        QWidget* player = run.widget("MediaPlayer1");
        QWidget* panel = run.widget(c.panel);
        ASSERT_TRUE(player->isVisible());
        ASSERT_TRUE(panel->isVisible());
        // The part that player and panel both cover. Without such an overlap the stacking order
        // could not be seen, hence the assertion that it is not empty.
        const QRect shared = player->geometry() & panel->geometry();
        ASSERT_FALSE(shared.isEmpty()) << "the player's place lies on the panel";
        QWidget* area = static_cast<QMainWindow*>(run.mainWindow())->centralWidget();
        QWidget* atCentre = area->childAt(shared.center());
        // childAt() goes down to the deepest child, so a control inside the panel counts as the
        // panel.
        EXPECT_TRUE(atCentre == panel || panel->isAncestorOf(atCentre)) << "the panel the user opened is not covered";
    }
}

TEST(QtWindow, TheSplashPictureIsStretchedOverTheSplashWindow)
{
    QtRun run;
    run.drive();
    run.program.start();
    run.settle();
    // widget() searches the main window, so the picture is looked up in the splash window
    // directly.
    auto* picture = run.splashWindow()->findChild<qt::ImageWidget*>("Image1");
    ASSERT_NE(picture, nullptr);
    EXPECT_EQ(picture->geometry(), QRect(0, 0, 194, 141));
    EXPECT_TRUE(picture->stretched());
}

TEST(QtWindow, TheDriveAndFolderListsOfThePreferencesFollowTheUser)
{
    QtRun run;
    run.drive();
    const std::string music = run.drive();
    // The second drive gets the folder Players with Amp inside, so that each step down has one
    // known subfolder to show.
    std::filesystem::create_directories(music + "/Players/Amp");
    run.start();
    run.activate();
    run.form.Command00.userClick(); // the welcome closes over the preferences
    run.settle();
    clickButton(run, "Check3");
    auto* drives = run.widget<QComboBox>("Drive1");
    auto* folders = run.widget<qt::FolderListView>("Dir1");
    ASSERT_TRUE(drives->isVisible());
    ASSERT_TRUE(folders->isVisible());
    ASSERT_EQ(drives->count(), 2);
    EXPECT_EQ(drives->itemText(1).toStdString(), music + ":");

    drives->setFocus();
    // Two presses end on the second of the two drives whether the box starts with no entry chosen
    // or on the first, as Down does not go past the last one.
    QTest::keyClick(drives, Qt::Key_Down);
    QTest::keyClick(drives, Qt::Key_Down);
    run.settle();
    EXPECT_EQ(run.form.Drive1.drive(), music + ":");
    EXPECT_EQ(run.form.Dir1.path(), music);
    ASSERT_EQ(folders->count(), static_cast<int>(run.form.Dir1.rows().size()));
    // Subfolders are listed below the rows of the path itself, so the only subfolder of the drive
    // is the last row. The text is trimmed because rows may be indented.
    const int players = folders->count() - 1;
    EXPECT_EQ(folders->item(players)->text().trimmed(), "Players");

    // The double click goes to the native window, so Qt itself finds the widget under the pointer.
    // The row's centre therefore has to be mapped from the viewport to the main window.
    const QPoint at = folders->viewport()->mapTo(run.mainWindow(), folders->visualItemRect(folders->item(players)).center());
    QTest::mouseDClick(run.mainWindow()->windowHandle(), Qt::LeftButton, {}, at);
    run.settle();
    EXPECT_EQ(run.form.Dir1.path(), music + "/Players");
    EXPECT_EQ(folders->item(folders->count() - 1)->text().trimmed(), "Amp");
}

// The folder lists are hidden at start-up: they are filled when shown, with
// what their model holds by then.
TEST(QtWindow, AFolderListNobodySeesIsFilledWhenItIsShown)
{
    QtRun run;
    const std::string music = run.drive();
    std::filesystem::create_directories(music + "/Players");
    // With a stored song list the program starts on its lists and not in the preferences, so Dir1
    // stays hidden.
    run.startOnSongList(songRecord(music + "/Band - One.mp3", "Band", "Don't know!", " One.mp3"));
    auto* folders = run.widget<qt::FolderListView>("Dir1");
    ASSERT_FALSE(folders->isVisible());
    EXPECT_EQ(folders->count(), 0) << "filled unseen";

    run.form.Dir1.setPath(music); // while it is still hidden
    run.settle();
    // The form's path has changed, yet the widget stays empty, as filling it waits until it is
    // shown.
    EXPECT_EQ(folders->count(), 0);

    run.form.Preferences.userClick();
    run.settle();
    clickButton(run, "Check3");
    ASSERT_TRUE(folders->isVisible());
    // Now the rows have to match the path set while the list was hidden, not the one it had at the
    // start.
    ASSERT_EQ(folders->count(), static_cast<int>(run.form.Dir1.rows().size()));
    EXPECT_EQ(folders->item(folders->count() - 1)->text().trimmed(), "Players");
    EXPECT_FALSE(folders->item(0)->icon().isNull());
}

TEST(QtWindow, ACheckBoxTakesAClickOnItsCaptionAndADisabledOptionNone)
{
    QtRun run;
    run.drive();
    run.start();
    run.form.Command00.userClick();
    run.settle();
    QWidget* compact = run.widget("Check5");
    // Ten pixels from the right edge is on the caption, far from the indicator that clickButton()
    // uses.
    QTest::mouseClick(compact, Qt::LeftButton, {}, QPoint(compact->width() - 10, compact->height() / 2));
    run.settle();
    EXPECT_TRUE(run.form.Check5.ticked());
    EXPECT_TRUE(run.widget<QCheckBox>("Check5")->isChecked());

    ASSERT_FALSE(run.form.Option4.enabled()) << "nothing to load at the first run";
    clickButton(run, "Option4");
    // Form and widget are both checked, since a Qt button that switched itself on while the form
    // stayed off would leave the two apart.
    EXPECT_FALSE(run.form.Option4.value());
    EXPECT_FALSE(run.widget<QRadioButton>("Option4")->isChecked());
}
