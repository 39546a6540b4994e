// The window's Open on Qt's own file dialog, as the user answers it.

#include "platform/qt/list_box_view.h"
#include "tests/qt/dialog_user.h"
#include "tests/qt/qt_fixture.h"

#include <QElapsedTimer>
#include <QFileDialog>
#include <QLineEdit>
#include <QListView>
#include <QMessageBox>

using namespace mubo;
using namespace mubo::test;

namespace {

void clickWidget(QtRun& run, const char* name)
{
    QWidget* w = run.widget(name);
    ASSERT_TRUE(w->isVisible()) << name;
    QTest::mouseClick(w, Qt::LeftButton, {}, w->rect().center());
    run.settle();
}

// The names the dialog lists in the folder it shows; empty while it is still reading the folder.
QStringList namesShown(const QFileDialog* dialog)
{
    const auto* view = dialog->findChild<QListView*>("listView");
    if (!view) return {};
    QStringList out;
    const QModelIndex folder = view->rootIndex();
    for (int i = 0; i < view->model()->rowCount(folder); ++i) out << view->model()->index(i, 0, folder).data().toString();
    out.sort();
    return out;
}

} // namespace

TEST(QtPlaylists, TheOpenDialogOffersM3uAndM3u8PlaylistsAndOpensTheChosenOne)
{
    QtRun run(RunDialogs::Qt);
    run.drive();
    run.writeFile("mubo.ini", SettingsFile().blackOnWhite().bytes());
    run.writeFile("mubo.kel", songRecord("/m/Band - Intro.mp3", "Band", "Don't know!", " Intro.mp3"));
    run.writeFile("mix.m3u8", "#EXTM3U\n/m/Band - Intro.mp3\n");
    run.writeFile("old.m3u", "");
    run.writeFile("notes.txt", "");
    run.start();

    QStringList filters, shown, messages;
    QElapsedTimer waiting;
    bool answered = false;
    // Acts at every tick until the dialog has closed: on a busy machine the
    // dialog may still be reading the folder when the first answer arrives.
    User choosing([&] {
        if (auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget())) {
            messages << box->text(); // none is expected; closed so that the test ends
            static_cast<QDialog*>(box)->accept();
            return false;
        }
        auto* dialog = qobject_cast<QFileDialog*>(QApplication::activeModalWidget());
        if (!dialog) return answered;
        if (!waiting.isValid()) waiting.start();
        const bool patient = waiting.elapsed() < kPatienceMs;
        if (!answered) shown = namesShown(dialog);
        const bool offered = shown.contains("mix.m3u8") && shown.contains("old.m3u");
        if (!offered && patient) return false; // still reading the folder
        if (!answered) filters = dialog->nameFilters();
        answered = true;
        if (!offered || !patient) {
            dialog->reject();
            return false;
        }
        dialog->findChild<QLineEdit*>("fileNameEdit")->setText("mix.m3u8");
        static_cast<QDialog*>(dialog)->accept(); // the Open button
        return false;
    });
    clickWidget(run, "Picture3");
    clickWidget(run, "Command3");

    EXPECT_TRUE(messages.isEmpty()) << messages.join("\n").toStdString();
    EXPECT_EQ(filters.join(";;").toStdString(), "Playlists (*.m3u *.m3u8)");
    EXPECT_EQ(shown.join(", ").toStdString(), "mix.m3u8, old.m3u") << "the data files and other files are not offered";
    const auto* list4 = run.widget<qt::ListBoxView>("List4");
    ASSERT_EQ(list4->model()->rowCount(), 1);
    EXPECT_EQ(list4->model()->index(0, 0).data().toString(), " Intro");
    EXPECT_TRUE(list4->isVisible());
}
