/*
 * Works the file operations of the song list with real mouse and key events, then reads the disk
 * to see what became of the song. Both tests begin with one stored song, tick its artist so that
 * the song appears in List1, and click its row before giving a command. Copying goes on through a
 * panel with scripted dialogs, while deleting meets a real question box that is answered from a
 * callback.
 */
#include "platform/qt/control_widgets.h"
#include "platform/qt/list_box_view.h"
#include "tests/qt/dialog_user.h"
#include "tests/qt/qt_fixture.h"

#include <QApplication>
#include <QComboBox>
#include <QMessageBox>
#include <QPushButton>

#include <filesystem>

using namespace mubo;
using namespace mubo::test;
using mubo::qt::ListBoxView;

namespace {

// The point is in viewport coordinates, so clicks using it go to view->viewport(), not to the view
// itself. The row must exist, because an invalid index has an empty rectangle.
QPoint rowCentre(const ListBoxView* view, int row) { return view->visualRect(view->model()->index(row, 0)).center(); }

QPoint boxOf(const ListBoxView* view, int row)
{
    return QPoint(ListBoxView::kBoxMargin + ListBoxView::kBoxSize / 2, rowCentre(view, row).y());
}

void doubleClickRow(QtRun& run, qt::FolderListView* folders, int row)
{
    // The double click goes to the native window, which finds the widget under the point by
    // itself, so the row's centre is first mapped from the viewport to the main window. The window
    // must already be shown, or windowHandle() is null.
    const QPoint at =
        folders->viewport()->mapTo(run.mainWindow(), folders->visualItemRect(folders->item(row)).center());
    QTest::mouseDClick(run.mainWindow()->windowHandle(), Qt::LeftButton, {}, at);
    run.settle();
}

// The song "Band - One.mp3" on the drive music, stored in the song list, and
// the window started on it and active.
void startOnOneSong(QtRun& run, const std::string& music)
{
    // All three files are written before start(), which reads the settings and the song list. The
    // song is plain text, since the tests only compare its bytes.
    writeBytes(music + "/Band - One.mp3", "the song");
    run.writeFile("mubo.ini", SettingsFile().distinctColours().bytes());
    run.writeFile("mubo.kel", songRecord(music + "/Band - One.mp3", "Band", "Don't know!", " One.mp3"));
    run.start();
    run.activate();
}

} // namespace

TEST(QtFileops, TheCopyPanelOpensFromThePopupAndCopiesIntoTheFolderDoubleClicked)
{
    QtRun run;
    // This first drive only takes the first place: music becomes the second one, which the two
    // Down presses in Drive2 reach.
    run.drive();
    const std::string music = run.drive();
    std::filesystem::create_directories(music + "/Dest");
    startOnOneSong(run, music);

    auto* artists = run.widget<ListBoxView>("List2");
    QTest::mouseClick(artists->viewport(), Qt::LeftButton, {}, boxOf(artists, 0));
    run.settle();
    auto* scratch = run.widget<ListBoxView>("List1");
    QTest::mouseClick(scratch->viewport(), Qt::LeftButton, {}, rowCentre(scratch, 0));
    // The choice is queued before the right click, because the popup is answered while that click
    // is handled.
    run.dialogs.popupChoices = {"cop"};
    QTest::mouseClick(scratch->viewport(), Qt::RightButton, {}, rowCentre(scratch, 0));
    run.settle();
    ASSERT_EQ(run.dialogs.popups, std::vector<std::string>{"popy"});
    EXPECT_TRUE(run.widget("Frame4")->isVisible());
    EXPECT_FALSE(scratch->isVisible());
    EXPECT_FALSE(artists->isVisible());

    auto* drives = run.widget<QComboBox>("Drive2");
    auto* folders = run.widget<qt::FolderListView>("Dir2");
    ASSERT_TRUE(drives->isVisible());
    ASSERT_TRUE(folders->isVisible());
    drives->setFocus();
    QTest::keyClick(drives, Qt::Key_Down);
    QTest::keyClick(drives, Qt::Key_Down);
    run.settle();
    ASSERT_EQ(run.form.Dir2.path(), music);
    // Dest is the only folder made inside music, so it is looked for in the last row. The text is
    // trimmed because only the name matters, and checking it stops the test before a wrong folder
    // is opened.
    const int dest = folders->count() - 1;
    ASSERT_EQ(folders->item(dest)->text().trimmed(), "Dest");
    doubleClickRow(run, folders, dest);
    EXPECT_EQ(run.form.Dir2.path(), music + "/Dest");

    auto* start = run.widget<QPushButton>("Command6");
    EXPECT_EQ(start->text(), "Start Copying");
    QTest::mouseClick(start, Qt::LeftButton);
    run.settle();
    EXPECT_EQ(readBytes(music + "/Dest/Band - One.mp3"), "the song");
    EXPECT_FALSE(run.widget("Frame4")->isVisible());
    EXPECT_TRUE(scratch->isVisible());
    EXPECT_TRUE(run.widget("List4")->isVisible());
    EXPECT_TRUE(run.dialogs.messages.empty());
}

// The real question box: Enter, the key a hurried user presses, keeps the files.
TEST(QtFileops, EnterOnADeleteQuestionKeepsTheFiles)
{
    for (const char* command : {"Command10", "Command15"}) {
        SCOPED_TRACE(command);
        // Each command gets a window, a drive and a song of its own, so the first pass cannot
        // affect the second.
        QtRun run(RunDialogs::Qt);
        const std::string music = run.drive();
        startOnOneSong(run, music);
        auto* artists = run.widget<ListBoxView>("List2");
        QTest::mouseClick(artists->viewport(), Qt::LeftButton, {}, boxOf(artists, 0));
        auto* scratch = run.widget<ListBoxView>("List1");
        QTest::mouseClick(scratch->viewport(), Qt::LeftButton, {}, rowCentre(scratch, 0));
        QTest::mouseClick(run.widget("Picture2"), Qt::LeftButton);
        run.settle();

        std::vector<std::string> asked;
        bool noIsDefault = false;
        // This must stand before the button is clicked: the question runs its own event loop, so
        // the click returns only after Enter has closed the box.
        User pressingEnter([&] {
            auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
            if (!box) return false;
            asked.push_back(box->text().toStdString());
            // The No button is checked for first, because without one a box with no default button
            // would compare null with null and pass.
            noIsDefault = box->button(QMessageBox::No) && box->defaultButton() == box->button(QMessageBox::No);
            QTest::keyClick(box, Qt::Key_Return);
            return false; // and Enter again on any question that follows
        });
        auto* button = run.widget<QPushButton>(command);
        ASSERT_TRUE(button->isVisible());
        QTest::mouseClick(button, Qt::LeftButton);
        run.settle();

        ASSERT_EQ(asked.size(), 1u);
        // rfind from position 0 can match only at the start, so this tests the beginning of the
        // question and leaves its ending free.
        EXPECT_EQ(asked[0].rfind("You are gonna have to say goodbye to ", 0), 0u) << asked[0];
        EXPECT_TRUE(noIsDefault);
        EXPECT_EQ(readBytes(music + "/Band - One.mp3"), "the song");
        EXPECT_EQ(run.form.List1.texts(), std::vector<std::string>{" One"});
    }
}
