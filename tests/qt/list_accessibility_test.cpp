// What assistive technology learns of a list: each entry's role and states
// (checkable and checked, selectable and selected, focused). The events that
// tell of changes reach only a real accessibility bus: the screen-reader test
// (tests/app/accessibility_check.py) listens for them.

#include "platform/qt/list_box_view.h"
#include "tests/qt/artists_fixture.h"

#include <QAccessible>
#include <QAccessibleInterface>

using namespace mubo;
using namespace mubo::test;
using mubo::qt::ListBoxView;

namespace {

// Gives null when the list has no accessible face, no table or no such row, so callers can report
// it. The entries stand in column 0.
QAccessibleInterface* rowOf(QWidget* list, int row)
{
    QAccessibleInterface* face = QAccessible::queryAccessibleInterface(list);
    QAccessibleTableInterface* table = face ? face->tableInterface() : nullptr;
    return table ? table->cellAt(row, 0) : nullptr;
}

QAccessible::State stateOf(QWidget* list, int row)
{
    QAccessibleInterface* face = rowOf(list, row);
    // EXPECT and not ASSERT, because ASSERT returns without a value and cannot be used here. The
    // empty state returned for a missing row has every flag off, so an EXPECT_FALSE on it would
    // pass, but the failure recorded here still fails the test.
    EXPECT_NE(face, nullptr) << "no row " << row;
    return face ? face->state() : QAccessible::State();
}

} // namespace

TEST(QtListAccessibility, EntriesTellTheirTicksSelectionAndFocus)
{
    QtRun run;
    startWithArtists(run);
    ListBoxView* artists = focusList(run, "List2");
    // No entry is focused at first, so the first Down lands on row 0 and the second on BAND in row
    // 1.
    QTest::keyClick(artists, Qt::Key_Down);
    QTest::keyClick(artists, Qt::Key_Down);
    QTest::keyClick(artists, Qt::Key_Space); // ticks BAND
    run.settle();
    ASSERT_TRUE(run.form.List2.ticked(1));
    const QAccessible::State band = stateOf(artists, 1);
    EXPECT_TRUE(band.checkable);
    EXPECT_TRUE(band.checked);
    EXPECT_TRUE(band.focused);
    EXPECT_TRUE(band.selected) << "in a check-box list the focused entry is the selected one";
    EXPECT_FALSE(stateOf(artists, 0).checked);
    EXPECT_TRUE(stateOf(artists, 0).checkable);
    EXPECT_EQ(rowOf(artists, 1)->role(), QAccessible::ListItem);
    EXPECT_EQ(rowOf(artists, 1)->text(QAccessible::Name).toStdString(), "BAND");

    ListBoxView* songs = focusList(run, "List1");
    // Two songs are needed: one to be selected and one to show that its neighbour stays
    // unselected.
    ASSERT_EQ(run.form.List1.count(), 2);
    QTest::keyClick(songs, Qt::Key_Down);
    QTest::keyClick(songs, Qt::Key_Down);
    QTest::keyClick(songs, Qt::Key_Z); // selects the songs of the focused text
    run.settle();
    ASSERT_TRUE(run.form.List1.selected(1));
    // Unlike in the artist list, selection here is separate from the focus and can cover several
    // entries, hence multiSelectable.
    const QAccessible::State outro = stateOf(songs, 1);
    EXPECT_TRUE(outro.selected);
    EXPECT_TRUE(outro.focused);
    EXPECT_TRUE(outro.multiSelectable);
    EXPECT_FALSE(outro.checkable) << "the playlists have no boxes";
    EXPECT_FALSE(stateOf(songs, 0).selected);
    QAccessibleTableInterface* table = QAccessible::queryAccessibleInterface(songs)->tableInterface();
    // The table reports the selection by a way of its own, which has to agree with the states of
    // the single rows.
    EXPECT_EQ(table->selectedRows(), QList<int>{1}) << "the list tells its selection";
}

TEST(QtListAccessibility, ASelectionMadeFromOutsideTheModelIsUndone)
{
    QtRun run;
    startWithArtists(run);
    auto* artists = run.widget<ListBoxView>("List2");
    // Goes straight to Qt's selection model, past the form's List2. The form decides what is
    // selected, so after settling the view must be back in line with it, and List2 must still have
    // no current entry.
    artists->selectionModel()->select(artists->model()->index(1, 0), QItemSelectionModel::ClearAndSelect);
    run.settle();
    EXPECT_FALSE(stateOf(artists, 1).selected);
    EXPECT_EQ(run.form.List2.listIndex(), -1);
}

TEST(QtListAccessibility, OptionButtonsAreRadioButtonsThatTellWhichIsChosen)
{
    QtRun run;
    run.start();
    run.form.Option5.setValue(true);
    run.settle();
    for (const char* name : {"Option1", "Option2", "Option3", "Option4", "Option5"}) {
        QAccessibleInterface* face = QAccessible::queryAccessibleInterface(run.widget(name));
        ASSERT_NE(face, nullptr) << name;
        EXPECT_EQ(face->role(), QAccessible::RadioButton) << name;
        EXPECT_TRUE(face->state().checkable) << name;
        // Compares both ways: Option5 must be checked and each of the other four must not, so a
        // choice left behind on another button fails too.
        EXPECT_EQ(face->state().checked, std::string(name) == "Option5") << name;
        EXPECT_FALSE(face->text(QAccessible::Name).isEmpty()) << name;
    }
    QAccessibleInterface* scratch = QAccessible::queryAccessibleInterface(run.widget("Option2"));
    // Presses the button through its accessible action, with no mouse or key event. The choice
    // must reach the form's Option2 as well as the state read back from the same interface.
    scratch->actionInterface()->doAction(QAccessibleActionInterface::pressAction());
    run.settle();
    EXPECT_TRUE(run.form.Option2.value()) << "pressing it from assistive technology chooses it";
    EXPECT_TRUE(scratch->state().checked);
}
