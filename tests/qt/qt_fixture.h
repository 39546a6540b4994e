#pragma once

// The real window on test doubles: a drive table of temporary folders,
// scripted dialogs, a recording player and launcher, and the real Qt host and
// front end, in a temporary application folder.

#include "platform/qt/list_box_view.h"
#include "platform/qt/qt_dialogs.h"
#include "platform/qt/qt_front.h"
#include "platform/qt/qt_host.h"
#include "shell/program.h"
#include "tests/support/patience.h"
#include "tests/support/scenario.h"
#include "tests/support/song_files.h"

#include <QApplication>
#include <QTest>
#include <QWidget>

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

namespace mubo::test {

// The texts a list view shows, top row first.
inline std::vector<std::string> rowsOf(const qt::ListBoxView* view)
{
    std::vector<std::string> out;
    for (int i = 0; i < view->model()->rowCount(); ++i)
        out.push_back(view->model()->index(i, 0).data().toString().toStdString());
    return out;
}

// Which dialogs the window asks: the scripted ones, or Qt's own, which a
// test answers as the user does.
enum class RunDialogs { Scripted, Qt };

class QtRun {
public:
    explicit QtRun(RunDialogs used = RunDialogs::Scripted) : qtDialogsUsed(used == RunDialogs::Qt)
    {
        std::filesystem::create_directories(root.path() + "/app");
        fs.current = root.path() + "/app";
        front.attach(program.form, WindowLook::Main);
        front.attach(program.splash, WindowLook::Splash);
    }

    TempDir root;
    TestFileSystem fs;
    ScriptedDialogs dialogs;
    const bool qtDialogsUsed;
    QtDialogs qtDialogs;
    RecordingPlayer player;
    RecordingLauncher launcher;
    QtHost host;
    Platform platform{fs, qtDialogsUsed ? static_cast<Dialogs&>(qtDialogs) : dialogs, player, launcher, host};
    Program program{platform};
    Form1& form = program.form;
    QtFront front{host};

    // A fixed drive (a temporary folder) at the end of the drive table.
    std::string drive(DriveType type = DriveType::Fixed)
    {
        const std::string path = root.path() + "/drive" + std::to_string(fs.table.size());
        std::filesystem::create_directories(path);
        fs.table.push_back(Drive{path, type, true});
        return path;
    }
    void writeFile(const std::string& name, const std::string& bytes) const { writeBytes(fs.current + "/" + name, bytes); }
    std::string readFile(const std::string& name) const { return readBytes(fs.current + "/" + name); }

    // Starts the program and waits until the main window is on screen.
    void start()
    {
        program.start();
        ASSERT_TRUE(QTest::qWaitFor([this] { return mainWindow()->isVisible(); }, kPatienceMs));
        ASSERT_TRUE(QTest::qWaitForWindowExposed(mainWindow(), kPatienceMs));
        settle();
    }

    // Lets queued work and the coalesced redraw run.
    void settle()
    {
        for (int i = 0; i < 3; ++i) QCoreApplication::processEvents();
        front.syncNow();
    }

    QWidget* mainWindow() const { return front.topLevel(program.form); }
    QWidget* splashWindow() const { return front.topLevel(program.splash); }

    template <class W = QWidget>
    W* widget(const char* name) const
    {
        W* w = mainWindow()->findChild<W*>(name);
        EXPECT_NE(w, nullptr) << "no widget " << name;
        return w;
    }

    // Starts on a stored song list ("mubo.kel" holding the records), loaded
    // without a search, and makes the window active.
    void startOnSongList(const std::string& records);

    // Gives the widget the keyboard focus, as Tab does, and waits for it.
    void focus(QWidget* w)
    {
        w->setFocus(Qt::TabFocusReason);
        EXPECT_TRUE(QTest::qWaitFor([w] { return w->hasFocus(); }, kPatienceMs)) << w->objectName().toStdString();
        settle();
    }

    // The window is active, so that keyboard focus reaches its widgets.
    void activate()
    {
        mainWindow()->activateWindow();
        QApplication::setActiveWindow(mainWindow());
        ASSERT_TRUE(QTest::qWaitForWindowActive(mainWindow(), kPatienceMs));
    }
};

inline void QtRun::startOnSongList(const std::string& records)
{
    drive();
    writeFile("mubo.ini", SettingsFile().blackOnWhite().bytes());
    writeFile("mubo.kel", records);
    start();
    activate();
}

} // namespace mubo::test
