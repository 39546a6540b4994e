// The Qt dialogs, answered by a timer that acts as the user once the dialog is up.

#include "platform/controls.h"
#include "platform/qt/qt_dialogs.h"
#include "tests/qt/dialog_user.h"

#include <QAbstractButton>
#include <QApplication>
#include <QFileDialog>
#include <QInputDialog>
#include <QLineEdit>
#include <QMenu>
#include <QMessageBox>
#include <QPushButton>
#include <QTest>

#include <gtest/gtest.h>

using namespace mubo;
using mubo::test::User;

namespace {

QAbstractButton* buttonOf(QMessageBox* box, QMessageBox::StandardButton which) { return box->button(which); }

} // namespace

TEST(QtDialogs, AYesNoMessageGivesTheAnswerClicked)
{
    QtDialogs dialogs;
    QString text, title;
    // The user has to exist before the call to message, which blocks until the box is closed. The
    // timer fires inside the box's own event loop and tries again every 10 ms until the box is up.
    User user([&] {
        auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        if (!box) return false;
        text = box->text();
        title = box->windowTitle();
        // The click closes the box, so text and title are read before it.
        buttonOf(box, QMessageBox::Yes)->click();
        return true;
    });
    EXPECT_EQ(dialogs.message("Overwrite ?", Buttons::YesNo, "mubo"), Answer::Yes);
    EXPECT_EQ(text, "Overwrite ?");
    EXPECT_EQ(title, "mubo");
}

TEST(QtDialogs, EnterGivesYesOrTheDefaultNo)
{
    const std::pair<Buttons, Answer> cases[] = {{Buttons::YesNo, Answer::Yes}, {Buttons::YesNoDefaultNo, Answer::No}};
    for (const auto& [buttons, enter] : cases) {
        QtDialogs dialogs;
        bool noIsDefault = false;
        User pressingEnter([&] {
            auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
            if (!box) return false;
            // The first half rules out a box without a No button, where two null pointers would
            // compare equal.
            noIsDefault = box->button(QMessageBox::No) && box->defaultButton() == box->button(QMessageBox::No);
            // The key goes to the box and not to a button, so the box itself decides which button
            // answers.
            QTest::keyClick(box, Qt::Key_Return);
            return true;
        });
        EXPECT_EQ(dialogs.message("Delete ?", buttons, "mubo"), enter);
        // Traced for the two cases: YesNo expects Yes and No must not be the default;
        // YesNoDefaultNo expects No and it must be.
        EXPECT_EQ(noIsDefault, enter == Answer::No);
    }
}

TEST(QtDialogs, MessageLinesEndWithoutCarriageReturns)
{
    QtDialogs dialogs;
    QString text;
    User user([&] {
        auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        if (!box) return false;
        text = box->text();
        // This closes the box without a click on any button, and the answer has to be Ok even so.
        box->accept();
        return true;
    });
    EXPECT_EQ(dialogs.message("one\r\n\r\ntwo", Buttons::Ok, "mubo"), Answer::Ok);
    EXPECT_EQ(text, "one\n\ntwo");
}

TEST(QtDialogs, TheInputBoxGivesTheTypedTextOrNothing)
{
    QtDialogs dialogs;
    User typing([&] {
        auto* input = qobject_cast<QInputDialog*>(QApplication::activeModalWidget());
        if (!input) return false;
        EXPECT_EQ(input->textValue(), "Old Name");
        // The two escaped bytes are one letter in UTF-8, and the result is expected as the same
        // bytes. The escape ends at the r because that is no hexadecimal digit.
        input->setTextValue(QString::fromUtf8("Bj\xC3\xB6rk - Post"));
        input->accept();
        return true;
    });
    EXPECT_EQ(dialogs.inputBox("New name?", "Rename", "Old Name"), std::optional<std::string>("Bj\xC3\xB6rk - Post"));

    // The first user is still alive here, but its timer stopped when it returned true, so it does
    // not touch the second dialog.
    User cancelling([&] {
        auto* input = qobject_cast<QInputDialog*>(QApplication::activeModalWidget());
        if (!input) return false;
        input->reject();
        return true;
    });
    // Cancelling gives no value at all, which keeps it apart from an empty text that was
    // confirmed.
    EXPECT_EQ(dialogs.inputBox("New name?", "Rename", "Old Name"), std::nullopt);
}

// Without a filter list a file name pattern says which files are listed; a
// filter list given says it alone.
TEST(QtDialogs, TheFiltersAreTheListGivenOrTheFileNamePattern)
{
    struct Case {
        const char* filter;
        QStringList filters;
    };
    // With no filter the pattern from fileName serves as both label and pattern. In the second
    // case the part before the bar is what the dialog lists, and the *.m3u pattern adds nothing to
    // it.
    const Case cases[] = {
        {"", {"*.m3u (*.m3u)"}},
        {"Playlists (*.m3u *.m3u8)|*.m3u;*.m3u8", {"Playlists (*.m3u *.m3u8)"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.filter);
        QtDialogs dialogs;
        QStringList filters;
        User cancelling([&] {
            auto* dialog = qobject_cast<QFileDialog*>(QApplication::activeModalWidget());
            if (!dialog) return false;
            filters = dialog->nameFilters();
            dialog->reject();
            return true;
        });
        FileDialogRequest request;
        request.title = "Open your play list file";
        request.fileName = "*.m3u";
        request.filter = c.filter;
        request.initialFolder = "/tmp";
        EXPECT_EQ(dialogs.fileDialog(request), std::nullopt);
        // Joined into one text so that a failure prints both lists in full.
        EXPECT_EQ(filters.join(";;").toStdString(), c.filters.join(";;").toStdString());
    }
}

TEST(QtDialogs, APopupRunsTheChosenItemBeforeItReturns)
{
    MenuItem pop3{"pop3", "Pop3"};
    MenuItem sel{"sel", "&Select all"};
    MenuItem hidden{"hidden", "&Hidden"};
    MenuItem des{"des", "&Deselect All"};
    hidden.setVisible(false);
    pop3.add(sel).add(hidden).add(des);
    bool selectedAll = false, deselected = false;
    sel.click.connect([&] { selectedAll = true; });
    des.click.connect([&] { deselected = true; });

    QStringList shown;
    User choosing([&] {
        // A menu is a popup and not a modal dialog, so it has to be looked up in another way than
        // the boxes above.
        auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
        if (!menu) return false;
        for (QAction* a : menu->actions()) shown << a->text();
        // The last entry is "Deselect All", which shows that the item left out does not shift a
        // choice onto the wrong handler.
        menu->actions().back()->trigger();
        // Triggering an action from code does not close the menu, and popup would go on waiting
        // without this.
        menu->close();
        return true;
    });
    QtDialogs dialogs;
    dialogs.popup(pop3);
    EXPECT_TRUE(deselected) << "the click ran before popup returned";
    EXPECT_FALSE(selectedAll);
    EXPECT_EQ(shown, (QStringList{"&Select all", "&Deselect All"})) << "hidden items are left out";
}
