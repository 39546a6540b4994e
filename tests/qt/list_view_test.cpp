// The list box's Qt face: every press, key and scroll goes to the model's
// user functions, and the view shows only what the model holds.

#include "platform/qt/list_box_view.h"
#include "platform/qt/qt_front.h"
#include "platform/qt/qt_host.h"
#include "platform/window.h"
#include "tests/qt/blocking_work.h"

#include <QApplication>
#include <QScrollBar>
#include <QTest>
#include <QWheelEvent>

#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace mubo;
using mubo::qt::ListBoxView;

namespace {

// Two lists side by side, of which Songs has its events counted or recorded, so that a test can
// check both what was raised and what was not.
class ListsWindow : public Window {
public:
    ListsWindow() : Window("Lists")
    {
        for (ListBox* l : {&Songs, &Artists}) {
            l->setFont(Font{"Times New Roman", 12});
            add(*l);
        }
        // At 15 twips to the pixel each list is 200 pixels wide and 100 high, so a hundred entries
        // need scrolling while three do not fill it.
        Songs.move(0, 0, 3000, 1500);
        Artists.move(3000, 0, 3000, 1500);
        Songs.setTabIndex(0);
        Artists.setTabIndex(1);
        setInnerSize(6000, 1500);
        Songs.click.connect([this] { ++clicks; });
        Songs.dblClick.connect([this] { ++doubleClicks; });
        Songs.keyPress.connect([this](int& c) { keys.push_back(c); });
        // Stores the top entry as it stands when the event is raised, so a handler called before
        // the model had moved would record the old value.
        Songs.scroll.connect([this] { scrolls.push_back(Songs.topIndex()); });
        Songs.mouseDown.connect([this](MouseButton b, double x, double y) { presses.push_back({b, x, y}); });
    }
    ListBox Songs{"Songs", ListStyle::MultiSimple, false};
    ListBox Artists{"Artists", ListStyle::CheckBox, true};

    struct Press {
        MouseButton button;
        double x, y;
    };
    int clicks = 0, doubleClicks = 0;
    std::vector<int> keys;
    std::vector<int> scrolls;
    std::vector<Press> presses;
};

// Holds the window attached to a real front. The widget is looked up after the attach that makes
// it, and the window must be exposed before a test sends it presses.
class ListViewTest : public ::testing::Test {
protected:
    ListViewTest()
    {
        top = front.attach(window, WindowLook::Main);
        songs = top->findChild<ListBoxView*>("Songs");
        window.load();
        window.show();
        settle();
        EXPECT_TRUE(QTest::qWaitForWindowExposed(top, test::kPatienceMs));
    }

    void settle()
    {
        // Events handled in one round may post more for the next. The sync afterwards brings the
        // widgets level with the model, so expectations on the view belong after a settle.
        for (int i = 0; i < 3; ++i) QCoreApplication::processEvents();
        front.syncNow();
    }
    void fill(int n)
    {
        for (int i = 0; i < n; ++i) window.Songs.addItem(" Song " + std::to_string(i));
        settle();
    }
    // The point is in viewport coordinates, and the row has to be scrolled into view for a press
    // there to reach it.
    QPoint rowCentre(int row) const { return songs->visualRect(songs->model()->index(row, 0)).center(); }

    QtHost host;
    ListsWindow window;
    QtFront front{host};
    QWidget* top = nullptr;
    ListBoxView* songs = nullptr;
};

} // namespace

TEST_F(ListViewTest, AClickTogglesTheEntryAndFocusesIt)
{
    fill(3);
    QTest::mouseClick(songs->viewport(), Qt::LeftButton, {}, rowCentre(1));
    settle();
    EXPECT_TRUE(window.Songs.selected(1));
    EXPECT_EQ(window.Songs.listIndex(), 1);
    EXPECT_EQ(window.focused(), &window.Songs);
    EXPECT_EQ(window.clicks, 1);
    EXPECT_TRUE(songs->snapshot().flags[1] & qt::ListSnapshot::Selected);
    // 60 pixels right of the centre is past the short text but still inside the 200 pixel row, so
    // the pixel shows the plain highlight colour.
    EXPECT_EQ(songs->viewport()->grab().toImage().pixelColor(rowCentre(1).x() + 60, rowCentre(1).y()),
              QColor(0, 0, 128))
        << "a selected entry is highlighted";

    // A second, separate click on the same entry turns it off again, with no modifier key held.
    QTest::mouseClick(songs->viewport(), Qt::LeftButton, {}, rowCentre(1));
    settle();
    EXPECT_FALSE(window.Songs.selected(1));
}

TEST_F(ListViewTest, TheSecondPressOfADoubleClickDoesNotToggleAgain)
{
    fill(3);
    // Through the window, so that Qt itself turns two presses into a double-click.
    QTest::mouseDClick(top->windowHandle(), Qt::LeftButton, {}, songs->viewport()->mapTo(top, rowCentre(2)));
    settle();
    // The first press selects the entry. Had the second toggled it too, it would end up
    // unselected.
    EXPECT_TRUE(window.Songs.selected(2));
    EXPECT_EQ(window.doubleClicks, 1);
}

TEST_F(ListViewTest, APressBelowTheLastEntryOnlyFocusesTheList)
{
    fill(1);
    // With one entry, the point 3 pixels above the viewport's bottom edge lies on no row, so there
    // is nothing to select or to raise a click for.
    QTest::mouseClick(songs->viewport(), Qt::LeftButton, {}, QPoint(10, songs->viewport()->height() - 3));
    settle();
    EXPECT_EQ(window.focused(), &window.Songs);
    EXPECT_EQ(window.clicks, 0);
    EXPECT_EQ(window.Songs.listIndex(), -1);
}

TEST_F(ListViewTest, RightAndMiddlePressesRaiseMouseDownInTwipsWithoutSelecting)
{
    fill(3);
    // The focus starts on the other list, so the last expectation can tell that neither press
    // moved it.
    window.userFocus(&window.Artists);
    const QPoint at = rowCentre(0);
    QTest::mouseClick(songs->viewport(), Qt::MiddleButton, {}, at);
    QTest::mouseClick(songs->viewport(), Qt::RightButton, {}, at);
    settle();
    ASSERT_EQ(window.presses.size(), 2u);
    EXPECT_EQ(window.presses[0].button, MouseButton::Middle);
    EXPECT_EQ(window.presses[1].button, MouseButton::Right);
    // The event's position is measured from the corner of the list itself, not of its viewport, so
    // the frame's offset is added before the change to twips. A point 10 pixels in is reported as
    // 150.
    const QPoint inList = songs->viewport()->mapToParent(at);
    EXPECT_DOUBLE_EQ(window.presses[0].x, inList.x() * 15.0);
    EXPECT_DOUBLE_EQ(window.presses[0].y, inList.y() * 15.0);
    EXPECT_EQ(window.Songs.selCount(), 0);
    EXPECT_EQ(window.clicks, 0);
    EXPECT_EQ(window.focused(), &window.Artists);
}

TEST_F(ListViewTest, KeysGoToTheListsKeyHandlingThenItsKeyPress)
{
    fill(3);
    // The click puts the focus on entry 0, which is what makes the Down below arrive at entry 1.
    QTest::mouseClick(songs->viewport(), Qt::LeftButton, {}, rowCentre(0));
    settle();
    QTest::keyClick(songs, Qt::Key_Down);
    EXPECT_EQ(window.Songs.listIndex(), 1);
    EXPECT_FALSE(window.Songs.selected(1)) << "arrows move the focus rectangle only";
    QTest::keyClick(songs, Qt::Key_Space);
    EXPECT_TRUE(window.Songs.selected(1));
    QTest::keyClick(songs, Qt::Key_Z);
    QTest::keyClick(songs, 'D', Qt::ShiftModifier);
    QTest::keyClick(songs, Qt::Key_Return);
    QTest::keyClick(songs, Qt::Key_Escape);
    // Down is missing because it raises no key press, while Space both toggles the entry and is
    // reported. Letters keep their case, and Return and Escape arrive as 13 and 27.
    EXPECT_EQ(window.keys, (std::vector<int>{' ', 'z', 'D', 13, 27}));
}

TEST_F(ListViewTest, UserScrollingRaisesScrollWithTheNewTopEntry)
{
    fill(100);
    songs->verticalScrollBar()->triggerAction(QAbstractSlider::SliderSingleStepAdd);
    settle();
    EXPECT_EQ(window.Songs.topIndex(), 1);
    // One step of the bar must give exactly one event, so the sync that follows may not raise a
    // second.
    EXPECT_EQ(window.scrolls, (std::vector<int>{1}));
    EXPECT_EQ(songs->firstVisibleRow(), 1);
}

TEST_F(ListViewTest, ScrollingByCodeOrRefillingRaisesNoScroll)
{
    fill(100);
    window.Songs.setTopIndex(50);
    settle();
    EXPECT_EQ(songs->firstVisibleRow(), 50);
    // The list is emptied while scrolled to 50, so the view has to fall back to the top and fill
    // again without taking that for a user's scroll.
    window.Songs.clear();
    fill(100);
    window.Songs.setTopIndex(99); // as far as the list allows
    settle();
    // The top entry stops where the last page is full: with 5 rows visible it would be 95, not 99.
    EXPECT_EQ(songs->firstVisibleRow() + songs->visibleRows(), 100);
    EXPECT_TRUE(window.scrolls.empty());
}

TEST_F(ListViewTest, MovingTheFocusPastTheBottomKeepsItInView)
{
    fill(100);
    QTest::mouseClick(songs->viewport(), Qt::LeftButton, {}, rowCentre(0));
    settle();
    const int rows = songs->visibleRows();
    for (int i = 0; i < rows + 2; ++i) QTest::keyClick(songs, Qt::Key_Down);
    settle();
    EXPECT_EQ(window.Songs.listIndex(), rows + 2);
    // With 5 visible rows, 7 presses of Down reach entry 7, and the list scrolls just far enough
    // to show entries 3 to 7. The top is 3 whatever the number of rows.
    EXPECT_EQ(window.Songs.topIndex(), 3);
    EXPECT_EQ(songs->firstVisibleRow(), 3);
    EXPECT_TRUE(window.scrolls.empty()) << "following the focus is no user scroll";
}

TEST_F(ListViewTest, EntriesShowAsUtf8OrLatin1)
{
    window.Songs.addItem("Bj\xC3\xB6rk");
    // The byte E9 at the end of the text starts a UTF-8 sequence that is not completed, so this
    // entry can only be read as Latin-1.
    window.Songs.addItem("Caf\xE9");
    settle();
    EXPECT_EQ(songs->model()->index(0, 0).data().toString(), QString::fromUtf8("Bj\xC3\xB6rk"));
    EXPECT_EQ(songs->model()->index(1, 0).data().toString(), QString::fromLatin1("Caf\xE9"));
}

TEST_F(ListViewTest, AHiddenListCatchesUpWhenShown)
{
    window.Songs.setVisible(false);
    fill(5);
    // The model already has five entries here, but a hidden list's rows are not copied to the view
    // until it is shown.
    EXPECT_EQ(songs->model()->rowCount(), 0);
    window.Songs.setVisible(true);
    settle();
    EXPECT_EQ(songs->model()->rowCount(), 5);
}

TEST_F(ListViewTest, ChangesMadeDuringBlockingWorkAreDrawnWhenItEnds)
{
    fill(2);
    // -1 means not yet measured, and the blocking work goes on until a real count replaces it.
    int rowsSeenWhileBusy = -1;
    test::blockUntil(host, [&] { return rowsSeenWhileBusy >= 0; }, [&] {
        // The first busy call adds the third entry. A later one finds three in the model and notes
        // how many the view has, which is still two.
        if (host.busy() && window.Songs.count() == 2) window.Songs.addItem(" Found");
        else if (host.busy()) rowsSeenWhileBusy = songs->model()->rowCount();
    });
    EXPECT_EQ(rowsSeenWhileBusy, 2);
    // There is no settle here, as its sync would hide a failure: the view has to catch up through
    // the event loop alone.
    EXPECT_TRUE(QTest::qWaitFor([&] { return songs->model()->rowCount() == 3; }, test::kPatienceMs));
}

TEST_F(ListViewTest, AListStillMovesAndHidesDuringBlockingWork)
{
    fill(2);
    QRect placeWhileBusy;
    bool shownWhileBusy = true;
    int progressCalls = 0;
    test::blockUntil(host, [&] { return progressCalls >= 2; }, [&] {
        if (!host.busy()) return;
        // The first busy call makes the changes and the second looks at the widgets, which leaves
        // time between them for the changes to be applied while the work still runs.
        if (++progressCalls == 1) {
            window.Songs.move(150, 150, 1500, 750);
            window.Artists.setVisible(false);
            return;
        }
        placeWhileBusy = songs->geometry();
        shownWhileBusy = top->findChild<ListBoxView*>("Artists")->isVisible();
    });
    // In twips the list went to 150, 150 with size 1500 by 750. Divided by 15 that is 10, 10 and
    // 100 by 50 pixels.
    EXPECT_EQ(placeWhileBusy, QRect(10, 10, 100, 50));
    EXPECT_FALSE(shownWhileBusy);
}

TEST_F(ListViewTest, TheFocusedEntryHasADottedFrameOnlyWhileTheListHasFocus)
{
    fill(3);
    QTest::mouseClick(songs->viewport(), Qt::LeftButton, {}, rowCentre(0));
    QTest::mouseClick(songs->viewport(), Qt::LeftButton, {}, rowCentre(0)); // focused, not selected
    settle();
    EXPECT_TRUE(songs->snapshot().hasFocus);
    EXPECT_EQ(songs->snapshot().focusRow, 0);
    // Moving the focus to the other list changes no entry of this one, so only the focus flag in
    // the snapshot has to follow.
    window.userFocus(&window.Artists);
    settle();
    EXPECT_FALSE(songs->snapshot().hasFocus);
}
